#pragma once
#include <string>

namespace kalido {

// One line per control: name, kind, range and start value; then the control points.
// What `kalido-render --list-controls` prints.
std::string ListControls();

}  // namespace kalido
