#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/drawing/drawing.h"

namespace kalido {

// One command per line as kalido-render prints it, e.g. "pen_color 0x0000ff",
// "polygon 3 0 0 10 0 10 10".
std::string WriteCommandListing(const Drawing& drawing);

// An SVG document whose size is the drawing's frame (in mm) and whose user units
// are the drawing's pixels; the commands appear as elements in recorded order.
// `metadata`, when not empty, is placed (escaped) inside <metadata>.
std::string WriteSvg(const Drawing& drawing, const std::string& metadata = {});

// An enhanced metafile: header (frame in 0.01 mm = the screen's size, device size
// in pixels and millimetres, so one logical unit is one pixel), then pen, brush,
// select/delete object, move-to, line-to, ellipse, rectangle, polygon, polyline
// records and the end-of-file record.
std::vector<std::uint8_t> WriteEmf(const Drawing& drawing);

}  // namespace kalido
