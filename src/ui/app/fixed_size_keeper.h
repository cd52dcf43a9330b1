#pragma once
#include <QObject>

class QWidget;

namespace kalido {

// Keeps a window of fixed size at that size in pixels when it moves to a screen of
// another density. On X11 a moved window keeps its device pixels, so on a screen of
// twice the density it would shrink to half its size in pixels and show only its
// top-left quarter; and the size limits the window manager holds stay in the old
// screen's device pixels. After each change of screen both are set again.
class FixedSizeKeeper : public QObject {
  Q_OBJECT
 public:
  // Watches `window`, whose fixed size is set (minimum and maximum equal).
  explicit FixedSizeKeeper(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();

  QWidget* window_;
  bool pending_ = false;
};

}  // namespace kalido
