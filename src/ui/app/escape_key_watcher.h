#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kalido {

// Routes key releases to the window's key-up handler (FormKeyUp), whatever control
// has the focus, with two rules that keep a held or a cancelling Escape from
// ending the program:
// - only a key stroke whose press the window itself received counts: an Escape
//   that closes a dialog, a message box, a drop-down list or a menu is pressed
//   there, so its release, which then reaches the window, does nothing;
// - an auto-repeated stroke is no release. The platform marks repeats by the press
//   that follows a release with the same time stamp; when that press is not yet
//   queued as the release arrives, the release comes unmarked. So an unmarked
//   release waits kRepeatWaitMs for such a press before it counts.
class EscapeKeyWatcher : public QObject {
  Q_OBJECT
 public:
  using KeyUp = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;
  static constexpr int kRepeatWaitMs = 100;

  // Watches every key event of the application for `window`.
  EscapeKeyWatcher(QWidget* window, KeyUp keyUp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static bool FirstDelivery(QObject* receiver);
  void Press(QObject* receiver, const QKeyEvent& key);
  void Release(QObject* receiver, const QKeyEvent& key);
  void Finish();

  QWidget* window_;
  KeyUp keyUp_;
  bool pressedInWindow_ = false;  // the present Escape stroke began in the window
  QTimer repeatWait_;
  int pendingKey_ = 0;
  Qt::KeyboardModifiers pendingModifiers_;
  unsigned long pendingStamp_ = 0;
};

}  // namespace kalido
