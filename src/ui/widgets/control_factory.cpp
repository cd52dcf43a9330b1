#include "ui/widgets/control_factory.h"

#include "engine/controls/control_table.h"

namespace kalido {
namespace {

const ControlDef& Def(const char* name) {
  const ControlDef* d = FindControl(name);
  Q_ASSERT_X(d, "control table", name);
  return *d;
}

}  // namespace

QSlider* MakeSlider(QWidget* parent, const char* name, QRect geometry, int tickInterval,
                    int pageStep, int lineStep) {
  const ControlDef& d = Def(name);
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(name);
  slider->setRange(d.min, d.max);
  slider->setValue(static_cast<int>(d.start));
  slider->setPageStep(pageStep);
  slider->setSingleStep(lineStep);
  if (tickInterval > 0) {
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
  }
  slider->setGeometry(geometry);
  return slider;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(Def(name).start != 0);
  box->setGeometry(geometry);
  return box;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  button->setChecked(Def(name).start != 0);
  button->setGeometry(geometry);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

}  // namespace kalido
