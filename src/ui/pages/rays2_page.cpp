#include "ui/pages/rays2_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

Rays2Page::Rays2Page(PageHost& host) : host_(host) {
  Rays2_L1 = MakeLabel(this, "Rays2_L1", "Number of rays", {24, 8, 145, 17});
  // No page step is given for this slider; the usual 10 serves.
  Rays2_1 = MakeSlider(this, "Rays2_1", {16, 24, 273, 25}, 10, /*pageStep=*/10);
  Rays2_L2 = MakeLabel(this, "Rays2_L2", "Spread", {24, 64, 145, 17});
  Rays2_2 = MakeSlider(this, "Rays2_2", {16, 80, 273, 25}, 5, /*pageStep=*/1);
  connect(Rays2_1, &QSlider::valueChanged, this, &Rays2Page::Rays2_1Change);
  connect(Rays2_2, &QSlider::valueChanged, this, &Rays2Page::Rays2_2Change);
}

void Rays2Page::Rays2_1Change() {
  Rays2_L1->setText(QString::asprintf("Number of rays = %d", Rays2_1->value()));
  host_.RedrawPattern();
}

void Rays2Page::Rays2_2Change() {
  Rays2_L2->setText(QString::asprintf("Spread = %d ", Rays2_2->value()) + "%");
  host_.RedrawPattern();
}

}  // namespace kalido
