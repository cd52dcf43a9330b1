/*
 * Builds two sliders and their labels from the layout items; moving a slider writes its caption,
 * then asks the host to redraw.
 */
#include "ui/pages/rays2_page.h"

#include "ui/pages/page_item_widgets.h"

namespace kalido {

Rays2Page::Rays2Page(PageHost& host) : host_(host) {
  constexpr PageId kPage = PageId::Rays2;
  Rays2_L1 = MakePageWidget<QLabel>(this, kPage, "Rays2_L1");
  Rays2_1 = MakePageWidget<QSlider>(this, kPage, "Rays2_1");
  Rays2_L2 = MakePageWidget<QLabel>(this, kPage, "Rays2_L2");
  Rays2_2 = MakePageWidget<QSlider>(this, kPage, "Rays2_2");
  connect(Rays2_1, &QSlider::valueChanged, this, &Rays2Page::Rays2_1Change);
  connect(Rays2_2, &QSlider::valueChanged, this, &Rays2Page::Rays2_2Change);
}

void Rays2Page::Rays2_1Change() {
  // The caption format comes from the slider's item, not the label's: 500 gives "Number of rays =
  // 500".
  WriteSliderCaption(Rays2_L1, PageItemNamed(PageId::Rays2, "Rays2_1"), Rays2_1->value());
  host_.RedrawPattern();
}

void Rays2Page::Rays2_2Change() {
  WriteSliderCaption(Rays2_L2, PageItemNamed(PageId::Rays2, "Rays2_2"), Rays2_2->value());
  host_.RedrawPattern();
}

}  // namespace kalido
