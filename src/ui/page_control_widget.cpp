/*
 * Keeps a tab bar and a widget stack in step: the bar leads, and its index change moves the stack
 * before currentChanged goes out.
 */
#include "ui/page_control_widget.h"

namespace kalido {

PageControl::PageControl(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), stack_(new QStackedWidget(this)) {
  tabs_->setExpanding(false);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    stack_->setCurrentIndex(i);
    emit currentChanged(i);
  });
}

int PageControl::addPage(QWidget* page, const QString& caption) {
  // The first tab added makes the bar emit currentChanged; blocked, listeners stay quiet, and the
  // stack shows its first page by itself.
  const QSignalBlocker block(tabs_);
  stack_->addWidget(page);
  return tabs_->addTab(caption);
}

void PageControl::setCurrentIndex(int index) { tabs_->setCurrentIndex(index); }

void PageControl::resizeEvent(QResizeEvent*) {
  tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
  stack_->setGeometry(0, tabs_->height(), width(), height() - tabs_->height());
}

}  // namespace kalido
