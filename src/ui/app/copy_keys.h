#pragma once
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kalido {

// Ctrl+C and Ctrl+Insert copy the drawing as the copy button does, from wherever
// the focus is in the window, except inside a text field that has a selection:
// there they copy the selected text, as everywhere else on the desktop.
class CopyKeys : public QObject {
  Q_OBJECT
 public:
  CopyKeys(QWidget* window, std::function<void()> copy);

  // True for the key strokes that copy: the platform's Copy keys and Ctrl+Insert.
  static bool IsCopyKey(const QKeyEvent& key);
  // True when `focus` is a text field (also the one inside a spin box or an
  // editable drop-down list) with selected text.
  static bool TextSelectedIn(const QWidget* focus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<void()> copy_;
};

}  // namespace kalido
