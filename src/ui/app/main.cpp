#include <QApplication>
#include <QCommandLineParser>

#include "ui/app/first_picture_exit.h"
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
  QCommandLineParser options;
  options.setApplicationDescription("Decorative vector line art in a 440 x 440 square.");
  options.addHelpOption();
  const QCommandLineOption firstPicture(
      "first-picture-png",
      "Write the first picture the window shows to <file> as PNG, then quit (a smoke test).",
      "file");
  options.addOption(firstPicture);
  options.process(app);  // --help, or a message and status 1 for an unknown option

  kalido::TForm1 form;
  // The history outlives the process: an end of any kind loses no drawing.
  if (const QString history = kalido::HistoryFilePath(); !history.isEmpty())
    form.KeepHistoryIn(history);
  if (options.isSet(firstPicture)) new kalido::FirstPictureExit(form, options.value(firstPicture));
  form.show();
  return QApplication::exec();
}
