#pragma once
#include <string>
#include <vector>

#include "engine/plot/paper.h"
#include "engine/plot/plot_paths.h"

namespace kalido {

// The SVG of a plot file: width and height in millimetres with a matching view box
// (one user unit per millimetre), `metadata` escaped in <metadata>, then one
// top-level Inkscape layer per entry of `layers`, labelled "N #rrggbb", stroked in
// its colour with round caps and joins and no fill, one <path> per plot path at
// micrometre precision.
std::string WritePlotSvg(const std::vector<PlotLayer>& layers, const PlotPlacement& placement,
                         const std::string& metadata);

}  // namespace kalido
