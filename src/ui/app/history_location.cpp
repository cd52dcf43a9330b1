/*
 * Builds the history's path from the platform's generic data folder, creating no folder or file.
 */
#include "ui/app/history_location.h"

#include <QStandardPaths>

namespace kalido {

QString HistoryFilePath() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return data.isEmpty() ? QString() : data + "/kalido/history.kalido";
}

}  // namespace kalido
