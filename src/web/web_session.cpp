/*
 * Page events are applied to one long-lived session, and its drawing is remade after each change
 * that counts. Opening a recipe replaces the state and replays its run; the other changes edit the
 * present state and redraw. Controls, points and pictures all live in the session, while the drag
 * state is kept beside it and is reset whenever the points are replaced as a whole. Change counts
 * tell the caller how many drawings were made, with -1 for refused input.
 */
#include "web/web_session.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/attributes/attributes.h"
#include "engine/controls/control_table.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/opened_recipe.h"
#include "engine/session/recipe.h"
#include "web/web_recipe.h"

namespace kalido {
namespace {

// x relative to a point's top-left corner, as the window's handlers get it.
int Relative(int window, int corner) {
  // Subtracting in 64 bits and clamping keeps extreme pointer positions from overflowing.
  const std::int64_t d = static_cast<std::int64_t>(window) - corner;
  return d < INT32_MIN ? INT32_MIN : d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "-12" is taken, while "", "+5", "12px" and
  // "3000000000" give nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The mask page's check boxes measure the mask again before they redraw.
bool MeasuresMask(std::string_view name) { return name.starts_with("Mask_"); }

}  // namespace

WebSession::WebSession() = default;

bool WebSession::Redraw() { return session_.Redraw(/*formVisible=*/true); }

std::string WebSession::Open(std::string_view recipe) {
  WebRecipe read = ReadWebRecipe(recipe);
  if (!read.contents) return read.error;
  std::optional<ColorMap> colorMap;
  std::optional<Mask> mask;
  if (read.colorMap) colorMap = *read.colorMap;
  if (read.mask) mask = *read.mask;
  const DrawingSnapshot snapshot =
      SnapshotToOpen(*read.contents, std::move(colorMap), std::move(mask), session_);
  // As the window sets its controls back to a drawing: the page, every control,
  // then the drawing made once from its seed.
  session_.SetPage(snapshot.page);
  session_.controls().SetState(snapshot.controls);
  // A drag begun on the earlier drawing must not carry on with the points of this one.
  drag_ = {};
  // The replay's success is judged by the run counter: if it has not moved, nothing was drawn,
  // though the page and controls have already been replaced.
  const std::uint64_t runsBefore = session_.recordedRuns();
  ReplaySnapshot(snapshot, session_);
  return session_.recordedRuns() == runsBefore ? "this recipe draws nothing" : "";
}

int WebSession::Change(std::string_view name, std::string_view text, std::string& error) {
  const ControlDef* def = FindControl(name);
  if (!def) {
    error = "no control " + std::string(name);
    return -1;
  }
  ControlValues& values = session_.controls();
  switch (def->kind) {
    case ControlKind::Slider: {
      const std::optional<int> position = WholeNumber(text);
      // Leaving the switch by break leads to the shared "bad value" error at the end; accepted
      // input returns from inside its case.
      if (!position) break;
      const int before = values.Position(name);
      const ControlDef* follower = MaxFollowerOf(name);
      const int followerBefore = follower ? values.Position(follower->name) : 0;
      values.SetPosition(name, *position);
      // The stored position is compared, not the requested one, so a request that leaves the
      // slider where it was makes no drawing.
      if (values.Position(name) == before) return 0;
      // A follower pushed down by its new maximum reports its change (and draws)
      // before the slider's own handler draws.
      int drawn = 0;
      // With the slider lowered from 100 to 50, a follower at 80 is pushed down and asks for a
      // redraw of its own, so up to two are counted; a follower at 30 stays and leaves one.
      if (follower && values.Position(follower->name) != followerBefore) drawn += Redraw() ? 1 : 0;
      return drawn + (Redraw() ? 1 : 0);
    }
    case ControlKind::CheckBox: {
      if (text != "0" && text != "1") break;
      const bool checked = text == "1";
      if (values.Checked(name) == checked) return 0;
      values.SetChecked(name, checked);
      // Measured after the box is set, so that the invert attribute read here already has its new
      // value.
      if (MeasuresMask(name)) session_.mask().MeasureMask(ReadAttributes(values).maskInvert);
      return Redraw() ? 1 : 0;
    }
    case ControlKind::RadioButton: {
      // A button is cleared only by checking another of its group, so "0" is refused as a bad
      // value.
      if (text != "1") break;
      if (values.Checked(name)) return 0;
      // Only the button that becomes checked reports.
      for (const ControlDef& other : AllControls())
        if (other.kind == ControlKind::RadioButton && other.group == def->group)
          values.SetChecked(other.name, other.name == name);
      return Redraw() ? 1 : 0;
    }
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
    case ControlKind::SpinBox: {
      // Read as the renderer reads the value, so that the link's recipe sets the same.
      const ControlState before = values.state();
      // The state is copied beforehand because Ok also covers a value equal to the present one,
      // which must not redraw.
      if (values.Set(name, text) != ControlValues::SetResult::Ok) break;
      if (values.state() == before) return 0;
      return Redraw() ? 1 : 0;
    }
  }
  error = "bad value for " + std::string(name) + ": " + std::string(text);
  return -1;
}

int WebSession::ChangePage(int index) {
  // An index out of range changes nothing. The present page's own index is not skipped: its points
  // are set up again and it is redrawn.
  if (index < 0 || index >= kGeneratorPageCount) return 0;
  session_.SetPage(index);
  SetupPagePoints(session_.points(), index);
  drag_ = {};
  return Redraw() ? 1 : 0;
}

int WebSession::TakePictures(std::string_view recipe, std::string& error) {
  WebRecipe read = ReadWebRecipe(recipe);
  // Refusal comes before either picture is assigned, so a recipe with one undecoded picture leaves
  // both present ones in place.
  if (!read.contents) {
    error = read.error;
    return -1;
  }
  if (read.colorMap) {
    session_.colorMap() = *read.colorMap;
    session_.pictureNotes().colorMapLoaded = true;
  }
  if (read.mask) {
    session_.mask() = *read.mask;
    // The box is measured with the session's present invert setting; the controls in the recipe
    // passed in are not applied.
    session_.mask().MeasureMask(ReadAttributes(session_.controls()).maskInvert);
    session_.pictureNotes().maskLoaded = true;
  }
  return Redraw() ? 1 : 0;
}

bool WebSession::Receives(int tag) const {
  return tag >= 1 && tag <= 4 && session_.points().shape(tag).visible;
}

bool WebSession::PointDown(int tag, bool ctrl, int x, int y) {
  if (!Receives(tag)) return false;
  ControlPoints& points = session_.points();
  const PointShape& shape = points.shape(tag);
  // A press that merely starts a drag returns false here, so it costs no redraw.
  if (!PointMouseDown(points, drag_, tag, ctrl, Relative(x, shape.left), Relative(y, shape.top)))
    return false;
  Redraw();
  return true;
}

bool WebSession::PointMove(int tag, int x, int y) {
  if (!Receives(tag)) return false;
  ControlPoints& points = session_.points();
  const PointShape& shape = points.shape(tag);
  if (!PointMouseMove(points, drag_, tag, Relative(x, shape.left), Relative(y, shape.top)))
    return false;
  Redraw();
  return true;
}

std::string WebSession::Recipe() const {
  // Empty until something has been drawn. Afterwards the recorded run is combined with the
  // controls and points as they stand now.
  if (!session_.currentDrawing()) return {};
  return RecipeText(session_.currentRun(), session_.controls(), session_.points(), {});
}

}  // namespace kalido
