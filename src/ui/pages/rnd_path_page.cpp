/*
 * Shows one captioned slider; a change of its value puts the new number into the caption and then
 * has the host redraw. Until then the caption carries no number.
 */
#include "ui/pages/rnd_path_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

RndPathPage::RndPathPage(PageHost& host) : host_(host) {
  Line1_L1 = MakeLabel(this, "Line1_L1", "Number of points", {24, 8, 200, 17});
  Line1_1 = MakeSlider(this, "Line1_1", {16, 24, 273, 25}, 10, /*pageStep=*/2);
  connect(Line1_1, &QSlider::valueChanged, this, &RndPathPage::Line1_1Change);
}

void RndPathPage::Line1_1Change() {
  Line1_L1->setText(QString::asprintf("Number of points = %d", Line1_1->value()));
  host_.RedrawPattern();
}

}  // namespace kalido
