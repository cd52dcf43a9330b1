#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/drawing/drawing.h"

namespace kalido {

// One command per line as kalido-render prints it, e.g. "pen_color 0x0000ff",
// "polygon 3 0 0 10 0 10 10".
std::string WriteCommandListing(const Drawing& drawing);

// An SVG document the size of the drawing's frame in pixels, one user unit per
// pixel, whose shapes lie on the pixels the raster paints (see raster.h): strokes
// of odd width through pixel centres, boxes through pixels l..r-1 and t..b-1. Each
// shape is one element, in recorded order, all in one group; shapes that paint no
// pixel are left out. `metadata`, when not empty, is placed (escaped) inside
// <metadata>.
std::string WriteSvg(const Drawing& drawing, const std::string& metadata = {});

// An enhanced metafile: header (frame in 0.01 mm = the screen's size, bounds =
// the same frame in pixels, device size in pixels and millimetres, so one logical
// unit is one pixel), then pen, brush,
// select/delete object, move-to, line-to, ellipse, rectangle, polygon, polyline
// records and the end-of-file record.
std::vector<std::uint8_t> WriteEmf(const Drawing& drawing);

// A PDF 1.4 document of one page the size of the 440 x 440 square at 0.75 pt per
// pixel (330 x 330 pt, the size SVG readers give the SVG), clipped to the square,
// holding the SVG's shapes (vector_shapes.h) on the same pixels, in one
// uncompressed content stream. The bytes depend on the drawing alone: no dates,
// and a document ID derived from the page's content.
std::string WritePdf(const Drawing& drawing);

}  // namespace kalido
