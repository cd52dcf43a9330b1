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

bool EscapeKeyWatcher::WindowAlone(QObject* receiver) const {
  return static_cast<QWidget*>(receiver)->window() == window_ &&
         !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool EscapeKeyWatcher::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      Press(watched, *static_cast<QKeyEvent*>(event));
      break;
    case QEvent::KeyRelease:
      Release(watched, *static_cast<QKeyEvent*>(event));
      break;
    case QEvent::Show:
      // A dialog, message box, list or menu opened during the stroke: it is not the
      // window's alone (tool tips come and go by themselves and do not count).
      if (auto* w = qobject_cast<QWidget*>(watched);
          w && w->isWindow() && w != window_ && w->windowType() != Qt::ToolTip) {
        strokeCounts_ = false;
        repeatWait_.stop();
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void EscapeKeyWatcher::Press(QObject* receiver, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape || !FirstDelivery(receiver)) return;
  const bool repeat =
      key.isAutoRepeat() || escapeDown_ || (seenRelease_ && key.timestamp() == lastReleaseStamp_);
  escapeDown_ = true;
  if (repeat) {
    strokeCounts_ = false;
    repeatWait_.stop();  // the waiting release was a repeat's
    return;
  }
  strokeCounts_ = WindowAlone(receiver);
}

void EscapeKeyWatcher::Release(QObject* receiver, const QKeyEvent& key) {
  if (key.isAutoRepeat() || !FirstDelivery(receiver)) {
    if (key.key() == Qt::Key_Escape && key.isAutoRepeat()) strokeCounts_ = false;
    return;
  }
  if (key.key() != Qt::Key_Escape) {
    if (static_cast<QWidget*>(receiver)->window() == window_) keyUp_(key.key(), key.modifiers());
    return;
  }
  escapeDown_ = false;
  seenRelease_ = true;
  lastReleaseStamp_ = key.timestamp();
  if (!strokeCounts_ || !WindowAlone(receiver)) {
    strokeCounts_ = false;
    return;
  }
  pendingModifiers_ = key.modifiers();
  repeatWait_.start();
}

void EscapeKeyWatcher::Finish() {
  if (!strokeCounts_ || escapeDown_ || QApplication::activeModalWidget() ||
      QApplication::activePopupWidget())
    return;
  strokeCounts_ = false;
  keyUp_(Qt::Key_Escape, pendingModifiers_);
}

}  // namespace kalido
