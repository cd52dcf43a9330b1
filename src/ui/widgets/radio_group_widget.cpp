/*
 * Gives each radio button its list position as id, so the button group's checked id is the item
 * index, and passes the group's signals on as its own. The buttons have no layout object: every
 * resize places them by hand, row by row.
 */
#include "ui/widgets/radio_group_widget.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace kalido {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns > 0 ? columns : 1) {
  for (int i = 0; i < items.size(); ++i) buttons_.addButton(new QRadioButton(items[i], this), i);
  // Moving from one item to another toggles two buttons, one off and one on, so itemIndexChanged
  // fires twice.
  connect(&buttons_, &QButtonGroup::idToggled, this, [this] { emit itemIndexChanged(); });
  connect(&buttons_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

void RadioGroup::setItemIndex(int index) {
  if (QAbstractButton* b = buttons_.button(index)) {
    b->setChecked(true);
  } else if (QAbstractButton* checked = buttons_.checkedButton()) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for this
    // one step.
    buttons_.setExclusive(false);
    checked->setChecked(false);
    buttons_.setExclusive(true);
  }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const auto items = buttons_.buttons();
  // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, the last holding item 4 alone.
  const int rows = (static_cast<int>(items.size()) + columns_ - 1) / columns_;
  // The items share the box's contents area evenly, below the caption.
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect area =
      style()
          ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this)
          .adjusted(6, 0, -2, 0);
  const int w = area.width() / columns_;
  const int h = rows > 0 ? area.height() / rows : area.height();
  for (int i = 0; i < items.size(); ++i) {
    const int row = i / columns_, col = i % columns_;
    buttons_.button(i)->setGeometry(area.x() + col * w, area.y() + row * h, w, h);
  }
}

}  // namespace kalido
