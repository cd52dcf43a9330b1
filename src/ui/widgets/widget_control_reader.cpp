/*
 * Finds the window's controls by object name once, at construction, and answers queries from that
 * index. A query fetches its widget through Find(), checks its kind with a cast and reads the
 * state it has at that moment, so nothing but the widget pointers is cached.
 */
#include "ui/widgets/widget_control_reader.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSlider>
#include <QVariant>
#include <stdexcept>
#include <string>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {
namespace {

// Being [[noreturn]], it lets the callers end without a return value.
[[noreturn]] void WrongKind(std::string_view name, const char* kind) {
  throw std::logic_error("control " + std::string(name) + " is not " + kind);
}

}  // namespace

WidgetControlReader::WidgetControlReader(QWidget* root) {
  for (const ControlDef& d : AllControls()) {
    const QString name = QString::fromLatin1(d.name.data(), static_cast<qsizetype>(d.name.size()));
    // A table name without a widget is passed over here and fails only when asked for. Widgets
    // created later are not found.
    if (auto* w = root->findChild<QWidget*>(name)) widgets_.insert(name, w);
  }
}

QWidget* WidgetControlReader::Find(std::string_view name) const {
  QWidget* w =
      widgets_.value(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  // The QPointer turns null when its widget is destroyed, so a deleted widget fails like one that
  // never existed.
  if (w) return w;
  ControlNamed(name);  // throws UnknownControl for a name that is not in the table
  throw std::logic_error("no widget for control " + std::string(name));
}

int WidgetControlReader::Position(std::string_view slider) const {
  if (auto* s = qobject_cast<QSlider*>(Find(slider))) return s->value();
  WrongKind(slider, "a slider");
}

bool WidgetControlReader::Checked(std::string_view name) const {
  if (auto* b = qobject_cast<QAbstractButton*>(Find(name))) return b->isChecked();
  WrongKind(name, "a check box or radio button");
}

int WidgetControlReader::ItemIndex(std::string_view name) const {
  QWidget* w = Find(name);
  if (auto* group = qobject_cast<RadioGroup*>(w)) return group->itemIndex();
  // Gives -1 when the combo box has no current item.
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  WrongKind(name, "a radio group or combo box");
}

Real WidgetControlReader::Value(std::string_view spinBox) const {
  // A spin box's value is what its text says, read as the box reads it.
  QWidget* w = Find(spinBox);
  if (auto* spin = qobject_cast<SuperSpin*>(w)) return spin->Value();
  return ParseSpinText(w->property("text").toString());
}

Real WidgetControlReader::ParseSpinText(const QString& text) {
  // Held in a variable because the string_view below points into its bytes.
  const QByteArray latin = text.trimmed().toLatin1();
  return ParseDecimal(std::string_view(latin.constData(), latin.size())).value_or(0);
}

}  // namespace kalido
