/*
 * Writes a drawing's run as a command line that can be read back. It walks the control table,
 * keeps the values that differ from their start and orders them so that they can be set one after
 * another. The points, seed, clock and picture lines follow.
 */
#include "engine/session/recipe.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"

namespace kalido {
namespace {

// The value text of `d` when it differs from its start value, else empty.
std::string ChangedValue(const ControlDef& d, const ControlReader& c) {
  switch (d.kind) {
    case ControlKind::Slider: {
      const int v = c.Position(d.name);
      return v == static_cast<int>(d.start) ? "" : std::to_string(v);
    }
    case ControlKind::CheckBox: {
      const bool v = c.Checked(d.name);
      return v == (d.start != 0) ? "" : (v ? "1" : "0");
    }
    case ControlKind::RadioButton:
      // Only a button that is now checked and did not start so is written; one that was switched
      // off gives no setting.
      return c.Checked(d.name) && d.start == 0 ? "1" : "";
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox: {
      const int v = c.ItemIndex(d.name);
      return v == static_cast<int>(d.start) ? "" : std::to_string(v);
    }
    case ControlKind::SpinBox: {
      const std::string v = FormatDecimal(c.Value(d.name));
      // The formatted texts are compared, so a difference that FormatDecimal does not show does
      // not count as a change.
      return v == FormatDecimal(d.start) ? "" : v;
    }
  }
  return "";
}

}  // namespace

std::string RecipeText(const RunRecord& run, const ControlReader& controls,
                       const ControlPoints& points, const PictureNotes& pictures,
                       const EmbeddedPictures& embedded) {
  std::ostringstream out;
  out << "kalido-render --page " << run.page;
  std::vector<std::pair<std::string_view, std::string>> sets;
  for (const ControlDef& d : AllControls()) {
    std::string v = ChangedValue(d, controls);
    if (v.empty()) continue;
    // A slider that carries another's maximum must come before it.
    const ControlDef* follower = MaxFollowerOf(d.name);
    // Finds the follower if it is already listed, and the slider is then inserted in front of it.
    // Otherwise this is the end of the list and the table's order stands.
    const auto at = std::find_if(sets.begin(), sets.end(), [&](const auto& set) {
      return follower && set.first == follower->name;
    });
    sets.emplace(at, d.name, std::move(v));
  }
  for (const auto& [name, value] : sets) out << " --set " << name << "=" << value;
  if (run.withPoints)
    for (int n = 1; n <= 4; ++n)
      out << " --set Point" << n << "=" << points.shape(n).left << "," << points.shape(n).top;
  // The seed is written even when it is 0: with no changed control, points, clock reading or
  // pictures, page 13 gives "kalido-render --page 13 --seed 0".
  out << " --seed " << run.seedBefore;
  if (run.clockRead) out << " --clock " << *run.clockRead;
  // Picture lines start on a new line each, because the reader takes the first line as the command
  // and looks for pictures only after it.
  if (pictures.colorMapLoaded) {
    if (!embedded.colorMapPng.empty())
      out << "\n" << kColorMapLine << EncodeBase64(embedded.colorMapPng);
    else
      out << "\n"
          << kPictureNote << "colour map was in force; add --color-map FILE with the same picture.";
  }
  if (pictures.maskLoaded) {
    if (!embedded.maskPng.empty())
      out << "\n" << kMaskLine << EncodeBase64(embedded.maskPng);
    else
      out << "\n"
          << kPictureNote << "placement mask was in force; add --mask FILE with the same picture.";
  }
  return out.str();
}

}  // namespace kalido
