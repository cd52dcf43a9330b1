// Saves a picture of the main window as a user sees it after start-up, optionally
// on another generator page or view tab:
//   window_screenshot OUT.png [PAGE_INDEX [VIEW_TAB]]
#include <QApplication>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>

#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  kalido::TForm1 form;
  form.show();
  if (argc > 2) form.PageControl1->setCurrentIndex(QString(argv[2]).toInt());
  if (argc > 3) form.TabSet1->setCurrentIndex(QString(argv[3]).toInt());
  int status = 1;
  QTimer::singleShot(300, [&] {
    status = form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    app.quit();
  });
  app.exec();
  return status;
}
