#pragma once
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kalido {

// Hands the window's key presses to `handle` before any widget sees them, so that
// the keys of the history, saving and opening work whatever has the focus in the
// window (a spin box's text field too, whose own Ctrl+Z they take over). Keys of
// other windows, dialogs and message boxes included, are never looked at. `handle`
// returns whether it took the key.
class KeepingKeys : public QObject {
  Q_OBJECT
 public:
  KeepingKeys(QWidget* window, std::function<bool(const QKeyEvent&)> handle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<bool(const QKeyEvent&)> handle_;
};

}  // namespace kalido
