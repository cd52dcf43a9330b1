/*
 * Creates and configures the spin boxes and step buttons; the property that MakeStepButton writes
 * is the one TagOf reads back, so the key must match in both.
 */
#include "ui/widgets/spin_controls.h"

#include <QVariant>

#include "engine/controls/control_table.h"
#include "ui/widgets/control_binding.h"
#include "ui/widgets/flat_button.h"

namespace kalido {

SuperSpin* MakeSpinBox(QWidget* parent, const char* name, QRect geometry) {
  const ControlDef& d = ControlNamed(name);
  auto* spin = new SuperSpin(parent);
  spin->setObjectName(name);
  spin->setMinValue(0);
  spin->setMaxValue(d.spinMax);
  spin->setIncrement(Ratio(1, 10));
  spin->setGeometry(geometry);
  ControlBinding::Bind(spin);
  return spin;
}

QToolButton* MakeStepButton(QWidget* parent, const char* name, const QString& caption, int tag,
                            QRect geometry) {
  QToolButton* button = MakeFlatButton(parent, name, caption, QString(), geometry);
  // Without focus, a click on the button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setProperty("Tag", tag);
  return button;
}

// A missing property reads as an invalid QVariant, which converts to 0, the same result as a null
// sender.
int TagOf(const QObject* sender) { return sender ? sender->property("Tag").toInt() : 0; }

}  // namespace kalido
