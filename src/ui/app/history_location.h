#pragma once
#include <QString>

namespace kalido {

// Where the program keeps its history between runs: "kalido/history.kalido" in the
// user's data folder ($XDG_DATA_HOME, by default ~/.local/share). Empty when the
// system names no such folder.
QString HistoryFilePath();

}  // namespace kalido
