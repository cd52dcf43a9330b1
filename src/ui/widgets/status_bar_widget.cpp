/*
 * Lays three sunken labels side by side without a layout, so each resize places them anew; at
 * width 400 the third panel gets 150 pixels.
 */
#include "ui/widgets/status_bar_widget.h"

namespace kalido {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
  setObjectName("SBar");
  for (auto& panel : panels_) {
    panel = new QLabel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
  }
  panels_[2]->setAlignment(Qt::AlignCenter);
}

void StatusBar::resizeEvent(QResizeEvent*) {
  const int h = height();
  panels_[0]->setGeometry(0, 2, 150 - 2, h - 2);
  panels_[1]->setGeometry(150, 2, 100 - 2, h - 2);
  panels_[2]->setGeometry(250, 2, width() - 250, h - 2);
}

}  // namespace kalido
