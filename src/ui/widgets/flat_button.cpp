/*
 * Makes an auto-raising, text-only tool button at a given place, owned by its parent; the caller
 * connects its click and keeps the returned pointer unowned.
 */
#include "ui/widgets/flat_button.h"

namespace kalido {

QToolButton* MakeFlatButton(QWidget* parent, const char* name, const QString& caption,
                            const QString& hint, QRect geometry) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setGeometry(geometry);
  return button;
}

}  // namespace kalido
