/*
 * Filters the window's events to open the menu at the pointer, and runs an entry's callback later
 * from the event loop.
 */
#include "ui/widgets/square_context_menu.h"

#include <QContextMenuEvent>

namespace kalido {

SquareContextMenu::SquareContextMenu(QWidget* window, QRect square)
    : QMenu(window), window_(window), square_(square) {
  setObjectName("SquareContextMenu");
  window->installEventFilter(this);
}

QAction* SquareContextMenu::addEntry(const QString& text, std::function<void()> run) {
  QAction* action = addAction(text);
  // Queued: the menu is closed and its event done before the entry's work runs.
  connect(
      action, &QAction::triggered, this, [run = std::move(run)] { run(); }, Qt::QueuedConnection);
  return action;
}

bool SquareContextMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::ContextMenu) {
    auto* request = static_cast<QContextMenuEvent*>(event);
    // The position is relative to the watched window, as is the square. Returning true ends the
    // event here; requests outside the square go on to the window.
    if (square_.contains(request->pos())) {
      popup(request->globalPos());
      return true;
    }
  }
  return QMenu::eventFilter(watched, event);
}

}  // namespace kalido
