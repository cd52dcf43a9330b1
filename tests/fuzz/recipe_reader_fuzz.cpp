// libFuzzer target for the recipe reader: bytes as a saved drawing or recipe text
// (what Open, paste and drop hand over), read whole and in pieces. Built by
// scripts/fuzz.sh; its seeds are real recipes in tests/fuzz/recipe-seeds.
//
// Checked besides the sanitizers: pieces of any size give what the whole input
// gives; a refusal has a short, printable message (outside input only as an
// excerpt); a recipe read names a page, at most kMaxRenderRuns runs, a fixed clock
// for a page that reads the clock, and holds every control inside its range.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/generators/page_registry.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_arguments.h"

namespace {

using namespace kalido;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "recipe reader invariant broken: %s\n", what);
  std::abort();
}

bool ShortAndPrintable(std::string_view message) {
  if (message.empty() || message.size() > 400) return false;
  constexpr std::string_view kEllipsis = "…";
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.substr(i, kEllipsis.size()) == kEllipsis) {
      i += kEllipsis.size() - 1;
      continue;
    }
    const auto c = static_cast<unsigned char>(message[i]);
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

bool InRange(const ControlDef& d, Real v) {
  switch (d.kind) {
    case ControlKind::Slider:
      return v >= d.min && v <= (d.maxFollows.empty() ? d.max : ControlNamed(d.maxFollows).max);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return v == 0 || v == 1;
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      return v >= -1 && v <= d.max;
    case ControlKind::SpinBox:
      return v >= 0 && v <= *ParseDecimal(FormatDecimal(d.spinMax));
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const RecipeRead whole = ReadRecipe(input);

  // Pieces of a size the input picks, so every size is tried on every input.
  const std::size_t piece = 1 + size % 61;
  RecipeReader reader;
  for (std::size_t at = 0; at < size; at += piece)
    if (!reader.Feed(input.substr(at, piece))) break;
  const RecipeRead pieces = reader.Finish();
  Require(pieces.contents.has_value() == whole.contents.has_value(), "pieces read as the whole");
  Require(pieces.error == whole.error, "pieces give the message of the whole");

  if (!whole.contents) {
    Require(ShortAndPrintable(whole.error), "a refusal has a short printable message");
    return 0;
  }
  const RecipeContents& c = *whole.contents;
  Require(pieces.contents->colorMapPng == c.colorMapPng && pieces.contents->maskPng == c.maskPng,
          "pieces carry the pictures of the whole");
  const DrawingSnapshot& s = c.snapshot;
  Require(s.page >= 0 && s.page < kGeneratorPageCount, "a page of the program");
  Require(c.runs >= 1 && c.runs <= kMaxRenderRuns, "runs within their bound");
  Require(!GeneratorPageAt(s.page).readsClock || s.clockRead.has_value(),
          "a page that reads the clock has a fixed clock");
  const auto controls = AllControls();
  Require(s.controls.values.size() == controls.size(), "every control has a value");
  for (std::size_t i = 0; i < controls.size(); ++i)
    Require(InRange(controls[i], s.controls.values[i]), "every control inside its range");
  return 0;
}
