#include <QApplication>

#include "ui/app/history_location.h"
#include "ui/app/main_window.h"
#include "ui/app/message_routing.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kalido::RouteLibraryMessages();
  QApplication::setApplicationName(kalido::kApplicationTitle);
#ifdef KALIDO_APP_ID
  QGuiApplication::setDesktopFileName(KALIDO_APP_ID);
#endif
  kalido::TForm1 form;
  // The history outlives the process: an end of any kind loses no drawing.
  if (const QString history = kalido::HistoryFilePath(); !history.isEmpty())
    form.KeepHistoryIn(history);
  form.show();
  return QApplication::exec();
}
