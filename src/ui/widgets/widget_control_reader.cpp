#include "ui/widgets/widget_control_reader.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSlider>
#include <QVariant>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {
namespace {

Real StartValue(std::string_view name) {
  const ControlDef* d = FindControl(name);
  return d ? d->start : 0;
}

}  // namespace

WidgetControlReader::WidgetControlReader(QWidget* root) {
  for (const ControlDef& d : AllControls()) {
    const QString name = QString::fromLatin1(d.name.data(), static_cast<qsizetype>(d.name.size()));
    if (auto* w = root->findChild<QWidget*>(name)) widgets_.insert(name, w);
  }
}

QWidget* WidgetControlReader::Find(std::string_view name) const {
  return widgets_.value(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

int WidgetControlReader::Position(std::string_view slider) const {
  if (auto* s = qobject_cast<QSlider*>(Find(slider))) return s->value();
  return static_cast<int>(StartValue(slider));
}

bool WidgetControlReader::Checked(std::string_view name) const {
  if (auto* b = qobject_cast<QAbstractButton*>(Find(name))) return b->isChecked();
  return StartValue(name) != 0;
}

int WidgetControlReader::ItemIndex(std::string_view name) const {
  QWidget* w = Find(name);
  if (auto* group = qobject_cast<RadioGroup*>(w)) return group->itemIndex();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  return static_cast<int>(StartValue(name));
}

Real WidgetControlReader::Value(std::string_view spinBox) const {
  // A spin box's value is what its text says, read as the box reads it.
  QWidget* w = Find(spinBox);
  if (auto* spin = qobject_cast<SuperSpin*>(w)) return spin->Value();
  if (w) return ParseSpinText(w->property("text").toString());
  return StartValue(spinBox);
}

Real WidgetControlReader::ParseSpinText(const QString& text) {
  const QByteArray latin = text.trimmed().toLatin1();
  return ParseDecimal(std::string_view(latin.constData(), latin.size())).value_or(0);
}

}  // namespace kalido
