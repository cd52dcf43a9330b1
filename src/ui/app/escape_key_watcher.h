#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kalido {

// Routes key releases to the window's key-up handler (FormKeyUp), whatever control
// has the focus. Escape ends the program, so its release counts only for a stroke
// that is the window's own from start to end:
// - its press and its release both reach the window, with no dialog, message box,
//   drop-down list or menu open at either moment, and none opened in between (an
//   Escape that closes one of them is pressed there, so its release does nothing);
// - no auto-repeat in between: a held key repeats as presses (with or without a
//   release before each, marked as repeats or not), and any press that comes while
//   the key is down, or with the time stamp of the release just before it, is a
//   repeat. A repeat anywhere spoils the stroke, so holding Escape never quits, also
//   when the stroke began in a dialog that its press closed.
// The release waits kRepeatWaitMs for a repeat's press that was not yet queued.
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
  // The window has the keyboard to itself: no modal dialog or popup is open.
  bool WindowAlone(QObject* receiver) const;
  void Press(QObject* receiver, const QKeyEvent& key);
  void Release(QObject* receiver, const QKeyEvent& key);
  void Finish();

  QWidget* window_;
  KeyUp keyUp_;
  bool escapeDown_ = false;    // an Escape press came and its release not yet
  bool strokeCounts_ = false;  // the present Escape stroke is the window's own
  bool seenRelease_ = false;
  unsigned long lastReleaseStamp_ = 0;
  QTimer repeatWait_;
  Qt::KeyboardModifiers pendingModifiers_;
};

}  // namespace kalido
