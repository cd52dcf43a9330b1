#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "engine/base/real.h"
#include "engine/controls/control_reader.h"

namespace kalido {

// Answers a generator's questions from the window's widgets, found by object name.
// A name that is not in the control table throws UnknownControl; a table name
// without a widget under the root, or with a widget of another kind, throws
// std::logic_error: both are programming errors.
class WidgetControlReader final : public ControlReader {
 public:
  // Indexes the descendants of `root` that carry a control name.
  explicit WidgetControlReader(QWidget* root);

  int Position(std::string_view slider) const override;
  bool Checked(std::string_view name) const override;
  int ItemIndex(std::string_view name) const override;
  Real Value(std::string_view spinBox) const override;

  QWidget* Find(std::string_view name) const;

  // Plain decimal text as a spin box reads it; empty or unreadable text is 0.
  static Real ParseSpinText(const QString& text);

 private:
  QHash<QString, QPointer<QWidget>> widgets_;
};

}  // namespace kalido
