#pragma once
#include <QIcon>

namespace kalido {

// The program's icon in every size it ships, from the program's own resources, so
// the window shows it also when it runs from the build folder.
QIcon ProgramIcon();

}  // namespace kalido
