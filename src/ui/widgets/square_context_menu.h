#pragma once
#include <QMenu>
#include <QRect>
#include <functional>

namespace kalido {

// The menu a right click on the drawing square opens. It watches the window's
// context-menu requests and opens only for those inside `square` (window
// coordinates). The control points handle their right button themselves (a right
// drag moves them like a left one), so a click on a point opens no menu.
// Entries are added by whoever owns the action; they run after the menu closes.
class SquareContextMenu : public QMenu {
  Q_OBJECT
 public:
  SquareContextMenu(QWidget* window, QRect square);

  QAction* addEntry(const QString& text, std::function<void()> run);
  // Adds a line between groups of entries.
  void addGroupBreak() { addSeparator(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QRect square_;
};

}  // namespace kalido
