#include "ui/pages/rays1_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

Rays1Page::Rays1Page(PageHost& host) : host_(host) {
  Rays1_L1 = MakeLabel(this, "Rays1_L1", "Number of rays", {24, 8, 145, 17});
  Rays1_1 = MakeSlider(this, "Rays1_1", {16, 24, 273, 25}, 10, /*pageStep=*/10);
  Rays1_CB2 = MakeCheckBox(this, "Rays1_CB2", "Random", {24, 64, 97, 17});
  connect(Rays1_1, &QSlider::valueChanged, this, &Rays1Page::Rays1_1Change);
  // Every change of the check mark, also one made from code, counts as a click.
  connect(Rays1_CB2, &QCheckBox::toggled, this, &Rays1Page::Rays1_CB2Click);
}

void Rays1Page::Rays1_1Change() {
  Rays1_L1->setText(QString::asprintf("Number of rays = %d", Rays1_1->value()));
  // The only slider that draws nothing while the window is hidden.
  if (host_.FormVisible()) host_.RedrawPattern();
}

void Rays1Page::Rays1_CB2Click() { host_.RedrawPattern(); }

}  // namespace kalido
