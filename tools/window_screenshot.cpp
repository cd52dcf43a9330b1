// Saves a picture of the main window as a user sees it after start-up, optionally
// on another generator page or view tab, or of the history window after a short
// session over several pages:
//   window_screenshot OUT.png [PAGE_INDEX [VIEW_TAB]]
//   window_screenshot OUT.png history
#include <QApplication>
#include <QPixmap>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

#include "ui/app/history_window.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"

namespace {

// A few drawings on several pages, as a user might make them.
void MakeSomeDrawings(kalido::TForm1& form) {
  const std::pair<int, const char*> steps[] = {{13, "OC_TB1"}, {9, "Web1_1"},  {12, "RTB1"},
                                               {11, "MTB1"},   {1, "Liss1_1"}, {4, "Fill1_1"},
                                               {3, "Rays2_1"}, {10, "Liss2_1"}};
  for (const auto& [page, slider] : steps) {
    form.PageControl1->setCurrentIndex(page);
    if (auto* s = form.findChild<QSlider*>(slider)) s->setValue(s->value() * 2 / 3 + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  kalido::TForm1 form;
  form.show();
  const bool history = argc > 2 && QString(argv[2]) == "history";
  if (history) {
    MakeSomeDrawings(form);
    form.ShowHistoryWindow();
  } else {
    if (argc > 2) form.PageControl1->setCurrentIndex(QString(argv[2]).toInt());
    if (argc > 3) form.TabSet1->setCurrentIndex(QString(argv[3]).toInt());
  }
  int status = 1;
  QTimer::singleShot(300, [&] {
    QWidget* shown = history ? static_cast<QWidget*>(form.historyWindow()) : &form;
    status = shown->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    app.quit();
  });
  app.exec();
  return status;
}
