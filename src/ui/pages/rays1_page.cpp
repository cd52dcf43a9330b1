#include "ui/pages/rays1_page.h"

#include "ui/pages/page_item_widgets.h"

namespace kalido {

Rays1Page::Rays1Page(PageHost& host) : host_(host) {
  constexpr PageId kPage = PageId::Rays1;
  Rays1_L1 = MakePageWidget<QLabel>(this, kPage, "Rays1_L1");
  Rays1_1 = MakePageWidget<QSlider>(this, kPage, "Rays1_1");
  Rays1_CB2 = MakePageWidget<QCheckBox>(this, kPage, "Rays1_CB2");
  connect(Rays1_1, &QSlider::valueChanged, this, &Rays1Page::Rays1_1Change);
  // Every change of the check mark, also one made from code, counts as a click.
  connect(Rays1_CB2, &QCheckBox::toggled, this, &Rays1Page::Rays1_CB2Click);
}

void Rays1Page::Rays1_1Change() {
  WriteSliderCaption(Rays1_L1, PageItemNamed(PageId::Rays1, "Rays1_1"), Rays1_1->value());
  // The only slider that draws nothing while the window is hidden.
  if (host_.FormVisible()) host_.RedrawPattern();
}

void Rays1Page::Rays1_CB2Click() { host_.RedrawPattern(); }

}  // namespace kalido
