#pragma once
// For the window tests: the session's control values against what the widgets show.
#include <QComboBox>
#include <QString>

#include "engine/controls/control_table.h"
#include "engine/session/drawing_snapshot.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/super_spin_widget.h"
#include "ui/widgets/widget_control_reader.h"

namespace kalido {

// The first control (or the page) whose value or text in the session differs from
// what its widget shows, read from the widget itself; empty when none does.
inline QString SessionDiffersFromWidgets(TForm1& form) {
  if (form.session().page() != form.PageControl1->currentIndex())
    return QString("page: session %1, tabs %2")
        .arg(form.session().page())
        .arg(form.PageControl1->currentIndex());
  const WidgetControlReader widgets(&form);
  const ControlState shown = ControlState::Read(widgets);
  const ControlState& held = form.session().controls().state();
  const auto all = AllControls();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const QString name = QString::fromLatin1(all[i].name.data(), all[i].name.size());
    QString text;
    if (auto* spin = qobject_cast<SuperSpin*>(widgets.Find(all[i].name))) text = spin->text();
    if (auto* combo = qobject_cast<QComboBox*>(widgets.Find(all[i].name)))
      text = combo->currentText();
    if (shown.values[i] != held.values[i])
      return QString("%1: session %2, widget %3")
          .arg(name)
          .arg(static_cast<double>(held.values[i]))
          .arg(static_cast<double>(shown.values[i]));
    if (text.toStdString() != held.texts[i])
      return QString("%1: session text \"%2\", widget \"%3\"")
          .arg(name, QString::fromStdString(held.texts[i]), text);
  }
  return {};
}

}  // namespace kalido
