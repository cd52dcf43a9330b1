#include "ui/app/keeping_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kalido {

KeepingKeys::KeepingKeys(QWidget* window, std::function<bool(const QKeyEvent&)> handle)
    : QObject(window), window_(window), handle_(std::move(handle)) {
  qApp->installEventFilter(this);
}

bool KeepingKeys::eventFilter(QObject* watched, QEvent* event) {
  // A key event travels up from the window's focus widget; act on its first delivery.
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == window_ &&
        w == (window_->focusWidget() ? window_->focusWidget() : window_) &&
        handle_(*static_cast<QKeyEvent*>(event)))
      return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kalido
