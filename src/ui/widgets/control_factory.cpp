/*
 * Builds page controls from their control table entries and binds each value-carrying one to the
 * control values. Every such maker looks up the entry, sets name, range and start state, and binds
 * last, because the binding copies the object name. The parent widget owns what is made.
 * FollowSliderMaxima() runs once the page's sliders exist, since it finds them by name.
 */
#include "ui/widgets/control_factory.h"

#include <stdexcept>
#include <string>

#include "engine/controls/control_table.h"
#include "ui/widgets/control_binding.h"

namespace kalido {
namespace {

const ControlDef& Def(const char* name) { return ControlNamed(name); }

QString NameOf(std::string_view name) {
  // A string_view need not end in a null character, so its length is passed along.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QSlider* MakeSlider(QWidget* parent, const char* name, QRect geometry, int tickInterval,
                    int pageStep, int lineStep) {
  const ControlDef& d = Def(name);
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(name);
  // The range must come before the value: a new slider spans 0 to 99 and would cut a start value
  // of 150 to 99.
  slider->setRange(d.min, d.max);
  slider->setValue(static_cast<int>(d.start));
  slider->setPageStep(pageStep);
  slider->setSingleStep(lineStep);
  if (tickInterval > 0) {
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
  }
  slider->setGeometry(geometry);
  ControlBinding::Bind(slider);
  return slider;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  const ControlDef& d = Def(name);
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(d.start != 0);
  box->setGeometry(geometry);
  ControlBinding::Bind(box);
  return box;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry) {
  const ControlDef& d = Def(name);
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  button->setChecked(d.start != 0);
  button->setGeometry(geometry);
  ControlBinding::Bind(button);
  return button;
}

RadioGroup* MakeRadioGroup(QWidget* parent, const char* name, const QString& caption,
                           const QStringList& items, int columns, QRect geometry) {
  const ControlDef& d = Def(name);
  // Item indexes run from 0 to max, so a max of 2 calls for 3 items. Checking before the widget is
  // made leaves nothing half built on the parent when this throws.
  if (items.size() != d.max + 1)
    throw std::logic_error(std::string(name) + ": the control table has " +
                           std::to_string(d.max + 1) + " items");
  auto* group = new RadioGroup(caption, items, columns, parent);
  group->setObjectName(name);
  group->setGeometry(geometry);
  group->setItemIndex(static_cast<int>(d.start));
  ControlBinding::Bind(group);
  return group;
}

QComboBox* MakeEditableComboBox(QWidget* parent, const char* name, const QStringList& items,
                                QRect geometry) {
  const ControlDef& d = Def(name);
  if (items.size() != d.max + 1)
    throw std::logic_error(std::string(name) + ": the control table has " +
                           std::to_string(d.max + 1) + " items");
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->addItems(items);
  // Adding items to an empty combo box selects the first one, so the selection is cleared
  // afterwards.
  combo->setCurrentIndex(-1);
  combo->setGeometry(geometry);
  ControlBinding::Bind(combo);
  return combo;
}

void FollowSliderMaxima(QWidget* page) {
  for (const ControlDef& d : AllControls()) {
    if (d.maxFollows.empty()) continue;
    auto* follower = page->findChild<QSlider*>(NameOf(d.name));
    // A follower that is not on this page is skipped, but one that is here without its leader is
    // an error.
    if (!follower) continue;
    auto* leader = page->findChild<QSlider*>(NameOf(d.maxFollows));
    if (!leader)
      throw std::logic_error("no slider " + std::string(d.maxFollows) + " beside " +
                             std::string(d.name));
    // The connection below reports later changes only, so the present position is applied here.
    // Lowering a maximum also pulls the value down: when the leader moves to 30, a follower at 40
    // goes to 30.
    follower->setMaximum(leader->value());
    QObject::connect(leader, &QSlider::valueChanged, follower, &QSlider::setMaximum);
  }
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

}  // namespace kalido
