/*
 * Links each control widget to the shared control values through a small child object that holds a
 * push function. A change signal runs Push(), which reads the widget's present state and writes it
 * under the widget's object name. Until Attach() supplies the values, Push() does nothing, so
 * widgets can be built and changed beforehand.
 */
#include "ui/widgets/control_binding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "engine/controls/control_values.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {
namespace {

std::string NameOf(const QWidget* widget) { return widget->objectName().toStdString(); }

}  // namespace

// The widget becomes the binding's parent, so it deletes the binding with itself, and Report() and
// Attach() can find the binding in the object tree.
ControlBinding::ControlBinding(QWidget* widget, std::function<void(ControlValues&)> push)
    : QObject(widget), push_(std::move(push)) {}

void ControlBinding::Push() {
  if (values_) push_(*values_);
}

void ControlBinding::Bind(QSlider* slider) {
  // The name is copied here, once: the object name must be set before Bind(), and a later rename
  // would not reach the pushes.
  auto* b = new ControlBinding(slider, [slider, name = NameOf(slider)](ControlValues& values) {
    values.SetPosition(name, slider->value());
  });
  connect(slider, &QSlider::valueChanged, b, &ControlBinding::Push);
}

void ControlBinding::Bind(QAbstractButton* button) {
  auto* b = new ControlBinding(button, [button, name = NameOf(button)](ControlValues& values) {
    values.SetChecked(name, button->isChecked());
  });
  connect(button, &QAbstractButton::toggled, b, &ControlBinding::Push);
}

void ControlBinding::Bind(RadioGroup* group) {
  auto* b = new ControlBinding(group, [group, name = NameOf(group)](ControlValues& values) {
    values.SetItemIndex(name, group->itemIndex());
  });
  connect(group, &RadioGroup::itemIndexChanged, b, &ControlBinding::Push);
}

void ControlBinding::Bind(QComboBox* combo) {
  auto* b = new ControlBinding(combo, [combo, name = NameOf(combo)](ControlValues& values) {
    values.SetItemIndex(name, combo->currentIndex(), combo->currentText().toStdString());
  });
  connect(combo, &QComboBox::currentIndexChanged, b, &ControlBinding::Push);
  // Typing changes the text alone, and a handler may change the entry with the box's
  // signals blocked: the edit field reports both.
  if (QLineEdit* edit = combo->lineEdit())
    connect(edit, &QLineEdit::textChanged, b, &ControlBinding::Push);
}

void ControlBinding::Bind(SuperSpin* spin) {
  auto* b = new ControlBinding(spin, [spin, name = NameOf(spin)](ControlValues& values) {
    values.SetSpinValue(name, spin->value(), spin->text().toStdString());
  });
  connect(spin, &SuperSpin::changed, b, &ControlBinding::Push);
}

void ControlBinding::Report(QWidget* widget) {
  // Looks at direct children only, so that the binding of a control nested inside the widget is
  // not taken for its own.
  if (auto* binding = widget->findChild<ControlBinding*>(QString(), Qt::FindDirectChildrenOnly))
    binding->Push();
}

void ControlBinding::Attach(QWidget* root, ControlValues& values) {
  for (ControlBinding* binding : root->findChildren<ControlBinding*>()) {
    binding->values_ = &values;
    binding->Push();
  }
}

}  // namespace kalido
