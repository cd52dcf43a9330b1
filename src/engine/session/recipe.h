#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/controls/control_reader.h"
#include "engine/points/control_points.h"

namespace kalido {

// How a drawing came about: enough to run it again with kalido-render.
struct RunRecord {
  int page = 13;
  std::uint32_t seedBefore = 0;            // the random seed as it stood before the run
  std::optional<std::uint32_t> clockRead;  // what a Mosaic reseed read
  bool withPoints = false;                 // the page draws from the control points
};

struct PictureNotes {
  bool colorMapLoaded = false;
  bool maskLoaded = false;
};

// Loaded pictures as PNG files, to travel inside a recipe; empty when not at hand.
struct EmbeddedPictures {
  std::string colorMapPng;
  std::string maskPng;
};

// How a recipe's picture lines begin; the rest of the line is the PNG in base64.
inline constexpr std::string_view kColorMapLine = "color-map-png: ";
inline constexpr std::string_view kMaskLine = "mask-png: ";
// How the note for a loaded picture that travels without its pixels begins.
inline constexpr std::string_view kPictureNote = "Note: a loaded ";

// The kalido-render command line that reproduces a drawing: the page, every control
// that differs from its start value, the control points of the pages that use
// them, the seed and the clock. For each loaded picture a line follows: the picture
// as a PNG in base64 when `embedded` holds it (kalido-render --recipe and the
// window read those), else a note that the same picture must be given.
std::string RecipeText(const RunRecord& run, const ControlReader& controls,
                       const ControlPoints& points, const PictureNotes& pictures,
                       const EmbeddedPictures& embedded = {});

}  // namespace kalido
