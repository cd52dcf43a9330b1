/*
 * Carries out a drawing request on a PatternSession of its own and returns the status, the drawing
 * and the recipe text that describes it. A RenderJob is first laid into the session by
 * PrepareRender and then redrawn the requested number of times; a stored snapshot is replayed
 * instead. Bad settings end a job before anything is drawn. SettingsError applies the same
 * settings to scratch objects, to learn the message alone.
 */
#include "engine/session/render_job.h"

#include <charconv>
#include <memory>

#include "engine/attributes/attributes.h"
#include "engine/session/opened_recipe.h"
#include "engine/session/recipe.h"
#include "engine/session/recipe_reader.h"

namespace kalido {
namespace {

// True only if the whole text is one number that fits an int. "12px" returns false but has already
// written 12 to `out`.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "Point1".."Point4" give 1..4; any other name 0.
int PointNumber(const std::string& name) {
  if (name.size() == 6 && name.rfind("Point", 0) == 0 && name[5] >= '1' && name[5] <= '4')
    return name[5] - '0';
  return 0;
}

// "LEFT,TOP" for point n. Returns false for a malformed value.
bool SetPoint(ControlPoints& points, int n, const std::string& value) {
  const auto comma = value.find(',');
  int left = 0, top = 0;
  // Both halves must parse before the shape is touched, so a malformed value leaves the point
  // where it was.
  if (comma == std::string::npos || !ParseInt(value.substr(0, comma), left) ||
      !ParseInt(value.substr(comma + 1), top))
    return false;
  points.shape(n).left = left;
  points.shape(n).top = top;
  return true;
}

// Applies the settings in order and stops at the first failure; those before it stay applied.
// There is no range check of its own here: that is the work of SettingsRangeError.
std::string ApplySettings(const ControlSettings& sets, ControlValues& values,
                          ControlPoints& points) {
  for (const auto& [name, value] : sets) {
    if (const int n = PointNumber(name)) {
      if (!SetPoint(points, n, value)) return "malformed value for " + name + ": " + value;
      // A point is not a control, so its name must not reach values.Set.
      continue;
    }
    switch (values.Set(name, value)) {
      case ControlValues::SetResult::Ok:
        break;
      case ControlValues::SetResult::UnknownName:
        return "unknown control: " + name;
      case ControlValues::SetResult::BadValue:
        return "malformed value for " + name + ": " + value;
    }
  }
  return {};
}

}  // namespace

std::string SettingsError(const ControlSettings& sets) {
  ControlValues values;
  ControlPoints points;
  return ApplySettings(sets, values, points);
}

std::string PrepareRender(const RenderJob& job, PatternSession& session) {
  ControlValues& values = session.controls();
  session.SetPage(job.page);
  session.random().set_seed(job.seed);
  if (job.clock) session.SetClock(std::make_unique<FixedSeedClock>(*job.clock));
  // The page's points are set up before the settings are applied, so that a Point1 setting has the
  // last word.
  SetupPagePoints(session.points(), job.page);
  if (std::string error = ApplySettings(job.sets, values, session.points()); !error.empty())
    return error;
  PictureNotes& notes = session.pictureNotes();
  if (job.colorMap) {
    StretchInto(session.colorMap(), *job.colorMap);
    notes.colorMapLoaded = true;
  }
  if (job.mask) {
    StretchInto(session.mask(), *job.mask);
    notes.maskLoaded = true;
  }
  // Measured last: it needs the mask picture in place and the invert setting already applied. It
  // also runs when the job brings no mask.
  session.mask().MeasureMask(ReadAttributes(values).maskInvert);
  return {};
}

RenderResult RunRenderJob(const RenderJob& job) {
  PatternSession session(job.frame);
  if (std::string error = PrepareRender(job, session); !error.empty())
    return {RenderStatus::BadSettings, std::move(error), {}, {}};
  // All runs share one session, so each starts from what the previous one left. With runs at 3,
  // the result is the drawing current after the third.
  for (int run = 0; run < job.runs; ++run) session.Redraw();
  if (!session.currentDrawing())
    return {RenderStatus::NoDrawing, "the generator recorded no drawing", {}, {}};
  const PictureNotes& pictures = session.currentPictures();
  // The callback is optional; without it the recipe text gets an empty EmbeddedPictures.
  const EmbeddedPictures embedded =
      job.embedPictures ? job.embedPictures(session.colorMap(), session.mask(), pictures)
                        : EmbeddedPictures{};
  return {
      RenderStatus::Drawn,
      {},
      session.currentDrawing(),
      RecipeText(session.currentRun(), session.controls(), session.points(), pictures, embedded)};
}

RenderResult RunRecipeJob(DrawingSnapshot snapshot, std::optional<ColorMap> colorMap,
                          std::optional<Mask> mask, const EmbeddedPictures& embedded, int runs) {
  PatternSession session;
  const RecipeContents recipe{std::move(snapshot), {}, {}, runs};
  const DrawingSnapshot shown =
      SnapshotToOpen(recipe, std::move(colorMap), std::move(mask), session);
  // ReplaySnapshot must succeed before the current drawing is asked for.
  if (!ReplaySnapshot(shown, session) || !session.currentDrawing())
    return {RenderStatus::NoDrawing, "the recipe's generator recorded no drawing", {}, {}};
  // Must come before RecipeText, which reads the session's controls: the text then lists the
  // values of the opened snapshot.
  session.controls().SetState(shown.controls);
  return {RenderStatus::Drawn,
          {},
          session.currentDrawing(),
          RecipeText(session.currentRun(), session.controls(), session.points(), shown.pictures,
                     embedded)};
}

}  // namespace kalido
