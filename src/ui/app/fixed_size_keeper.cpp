#include "ui/app/fixed_size_keeper.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace kalido {

FixedSizeKeeper::FixedSizeKeeper(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

bool FixedSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
  // The new size in pixels arrives after the change of screen: look once it is in.
  if (watched == window_ && event->type() == QEvent::ScreenChangeInternal && !pending_) {
    pending_ = true;
    QMetaObject::invokeMethod(this, &FixedSizeKeeper::Restore, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void FixedSizeKeeper::Restore() {
  pending_ = false;
  QWindow* window = window_->windowHandle();
  const QSize fixed = window_->minimumSize();
  if (!window || window->size() == fixed) return;
  // Setting the same limits again sends nothing to the window system; clear them
  // first so that they go out in the new screen's device pixels.
  window_->setMinimumSize(0, 0);
  window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window_->setFixedSize(fixed);
  // The widget may still believe it has its size (when no resize reached it).
  window->resize(fixed);
}

}  // namespace kalido
