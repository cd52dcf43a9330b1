#pragma once
#include <QSettings>

namespace kalido {

// The settings the program keeps between runs (organisation and application "kalido").
inline QSettings ProgramSettings() { return QSettings("kalido", "kalido"); }

}  // namespace kalido
