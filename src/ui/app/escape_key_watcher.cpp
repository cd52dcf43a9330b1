#include "ui/app/escape_key_watcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kalido {

EscapeKeyWatcher::EscapeKeyWatcher(QWidget* window, KeyUp keyUp)
    : QObject(window), window_(window), keyUp_(std::move(keyUp)) {
  repeatWait_.setSingleShot(true);
  repeatWait_.setInterval(kRepeatWaitMs);
  connect(&repeatWait_, &QTimer::timeout, this, &EscapeKeyWatcher::Finish);
  qApp->installEventFilter(this);
}

// A key event travels from the widget it is delivered to up to its window; the
// first widget on that way is the focus widget of the window that has the
// keyboard (a dialog, a drop-down list, a menu, or this window, whose focus widget
// is kept also while it is not the active window), or that window itself.
bool EscapeKeyWatcher::FirstDelivery(QObject* receiver) {
  auto* w = qobject_cast<QWidget*>(receiver);
  if (!w) return false;
  QWidget* window = w->window();
  return w == (window->focusWidget() ? window->focusWidget() : window);
}

bool EscapeKeyWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    Press(watched, *static_cast<QKeyEvent*>(event));
  } else if (event->type() == QEvent::KeyRelease) {
    Release(watched, *static_cast<QKeyEvent*>(event));
  }
  return QObject::eventFilter(watched, event);
}

void EscapeKeyWatcher::Press(QObject* receiver, const QKeyEvent& key) {
  if (!FirstDelivery(receiver)) return;
  const bool repeat = key.isAutoRepeat() || (repeatWait_.isActive() && key.key() == pendingKey_ &&
                                             key.timestamp() == pendingStamp_);
  if (repeat) {
    repeatWait_.stop();  // the waiting release was a repeat's
    return;
  }
  // A new stroke counts when the window got it, not a dialog, a message box, a
  // drop-down list or a menu.
  if (key.key() == Qt::Key_Escape)
    pressedInWindow_ = static_cast<QWidget*>(receiver)->window() == window_;
}

void EscapeKeyWatcher::Release(QObject* receiver, const QKeyEvent& key) {
  if (key.isAutoRepeat() || !FirstDelivery(receiver) ||
      static_cast<QWidget*>(receiver)->window() != window_)
    return;
  if (key.key() != Qt::Key_Escape) {
    keyUp_(key.key(), key.modifiers());
    return;
  }
  if (!pressedInWindow_) return;
  pendingKey_ = key.key();
  pendingModifiers_ = key.modifiers();
  pendingStamp_ = key.timestamp();
  repeatWait_.start();
}

void EscapeKeyWatcher::Finish() {
  pressedInWindow_ = false;
  keyUp_(pendingKey_, pendingModifiers_);
}

}  // namespace kalido
