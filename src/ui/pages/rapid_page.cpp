/*
 * Builds the page from the layout items of PageId::Rapid and asks the host for a redraw whenever a
 * control changes. Only the epic1_1 slider also rewrites its label. An item whose widget is of
 * another class than its member throws during construction.
 */
#include "ui/pages/rapid_page.h"

#include "ui/pages/page_item_widgets.h"

namespace kalido {

RapidPage::RapidPage(PageHost& host) : host_(host) {
  constexpr PageId kPage = PageId::Rapid;
  epic1_L1 = MakePageWidget<QLabel>(this, kPage, "epic1_L1");
  epic1_1 = MakePageWidget<QSlider>(this, kPage, "epic1_1");
  // One row per arm: its length slider, then its speed.
  auto row = [&](const char* label, const char* slider, const char* speedLabel, const char* spin,
                 QLabel*& l, QSlider*& s, QLabel*& sl, SuperSpin*& sp) {
    // The pointers come in by reference, so these assignments fill the page's own members.
    l = MakePageWidget<QLabel>(this, kPage, label);
    s = MakePageWidget<QSlider>(this, kPage, slider);
    sl = MakePageWidget<QLabel>(this, kPage, speedLabel);
    sp = MakePageWidget<SuperSpin>(this, kPage, spin);
  };
  // Label numbers do not follow the arms: arm 1 uses Label5 and Label2, arm 2 Label6 and Label3.
  // Keep names and members in the same order.
  row("Label5", "epic1_R1", "Label2", "ESS1", Label5, epic1_R1, Label2, ESS1);
  row("Label6", "epic1_R2", "Label3", "ESS2", Label6, epic1_R2, Label3, ESS2);
  row("Label7", "epic1_R3", "Label4", "ESS3", Label7, epic1_R3, Label4, ESS3);

  connect(epic1_1, &QSlider::valueChanged, this, &RapidPage::epic1_1Change);
  for (QSlider* arm : {epic1_R1, epic1_R2, epic1_R3})
    connect(arm, &QSlider::valueChanged, this, &RapidPage::epic1_R1Change);
  for (SuperSpin* spin : {ESS1, ESS2, ESS3})
    connect(spin, &SuperSpin::changed, this, &RapidPage::SS1Change);
}

void RapidPage::epic1_1Change() {
  WriteSliderCaption(epic1_L1, PageItemNamed(PageId::Rapid, "epic1_1"), epic1_1->value());
  host_.RedrawPattern();
}

void RapidPage::epic1_R1Change() { host_.RedrawPattern(); }

void RapidPage::SS1Change() { host_.RedrawPattern(); }

}  // namespace kalido
