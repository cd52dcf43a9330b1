/*
 * Keeps each radio button's item index as its id in the button group, so that selecting by index,
 * clearing the selection and placing the buttons row by row all use one numbering.
 */
#include "ui/radio_group_widget.h"

#include <QRadioButton>

namespace kalido {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns > 0 ? columns : 1) {
  for (int i = 0; i < items.size(); ++i) buttons_.addButton(new QRadioButton(items[i], this), i);
  connect(&buttons_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

void RadioGroup::setItemIndex(int index) {
  if (QAbstractButton* b = buttons_.button(index)) {
    b->setChecked(true);
  } else if (QAbstractButton* checked = buttons_.checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // briefly to leave nothing selected.
    buttons_.setExclusive(false);
    checked->setChecked(false);
    buttons_.setExclusive(true);
  }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const auto items = buttons_.buttons();
  // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows.
  const int rows = (static_cast<int>(items.size()) + columns_ - 1) / columns_;
  const QRect area = contentsRect().adjusted(8, 14, -4, -2);
  const int w = area.width() / columns_;
  const int h = rows > 0 ? area.height() / rows : area.height();
  for (int i = 0; i < items.size(); ++i) {
    const int row = i / columns_, col = i % columns_;
    buttons_.button(i)->setGeometry(area.x() + col * w, area.y() + row * h, w, h);
  }
}

}  // namespace kalido
