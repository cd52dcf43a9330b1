#pragma once
#include <string>
#include <vector>

#include "engine/session/render_arguments.h"

namespace kalido {

// kalido-render's command line: the engine's command language (render_arguments.h),
// read as given on the command line.
ParseResult ParseRenderOptions(const std::vector<std::string>& args);

}  // namespace kalido
