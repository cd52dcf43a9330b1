/*
 * Gathers six square PNG resources, 16 to 256 pixels wide, into one icon.
 */
#include "ui/app/program_icon.h"

namespace kalido {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QString(":/icons/%1/org.kalido.Kalido.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace kalido
