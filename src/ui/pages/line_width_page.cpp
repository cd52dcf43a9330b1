/*
 * Builds the line width controls and passes their changes on to the host as redraws. The slider
 * also rewrites its label, and the check box shows or hides both.
 */
#include "ui/pages/line_width_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

LineWidthPage::LineWidthPage(PageHost& host) : host_(host) {
  LW_L1 = MakeLabel(this, "LW_L1", "Max. line width", {24, 8, 145, 17});
  LW_1 = MakeSlider(this, "LW_1", {16, 24, 273, 25}, /*tickInterval=*/1, /*pageStep=*/1);
  LW_CB1 = MakeCheckBox(this, "LW_CB1", "Line width depends of length", {16, 60, 265, 17});
  // clicked, unlike toggled, stays silent when code sets the mark. The handler flips visibility
  // blindly, so an extra call would put it out of step with the box.
  connect(LW_CB1, &QCheckBox::clicked, this, &LineWidthPage::LW_CB1Click);
  connect(LW_1, &QSlider::valueChanged, this, &LineWidthPage::LW_1Change);
}

void LineWidthPage::LW_CB1Click() {
  // isHidden, not isVisible: the page itself may be hidden behind another page.
  LW_L1->setHidden(!LW_L1->isHidden());
  LW_1->setHidden(!LW_1->isHidden());
  host_.RedrawPattern();
}

void LineWidthPage::LW_1Change() {
  LW_L1->setText(QString::asprintf("Max. line width = %d ", LW_1->value()));
  host_.RedrawPattern();
}

}  // namespace kalido
