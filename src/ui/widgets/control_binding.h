#pragma once
#include <QObject>
#include <functional>
#include <string>

class QAbstractButton;
class QComboBox;
class QSlider;
class QWidget;

namespace kalido {

class ControlValues;
class RadioGroup;
class SuperSpin;

// Carries a control widget's value into the session's control values whenever it
// changes, however the change came about (the user, a handler, a history restore).
// The factory binds each control widget as it makes it, before any handler is
// connected, so the value has arrived before a handler asks for a redraw. The
// bindings push nowhere until a window attaches them to its session.
class ControlBinding final : public QObject {
  Q_OBJECT
 public:
  static void Bind(QSlider* slider);
  static void Bind(QAbstractButton* checkBoxOrRadioButton);
  static void Bind(RadioGroup* group);
  static void Bind(QComboBox* combo);
  static void Bind(SuperSpin* spin);

  // Makes `widget`'s binding push what the widget shows now: for a change made with
  // the widget's signals blocked.
  static void Report(QWidget* widget);

  // Every binding under `root` pushes into `values` from now on; each pushes what its
  // widget shows at once, so `values` starts as the widgets are.
  static void Attach(QWidget* root, ControlValues& values);

 private:
  ControlBinding(QWidget* widget, std::function<void(ControlValues&)> push);
  void Push();

  std::function<void(ControlValues&)> push_;
  ControlValues* values_ = nullptr;
};

}  // namespace kalido
