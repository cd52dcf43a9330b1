/*
 * Creates the Liss1 controls from the engine's page layout and connects them once they all exist.
 * The slider, the spin boxes and the check boxes lead to a redraw through the host. The step
 * buttons only change a spin box, whose own change signal then brings the redraw, so a step isn't
 * drawn twice.
 */
#include "ui/pages/liss1_page.h"

#include "ui/pages/page_item_widgets.h"
#include "ui/widgets/spin_controls.h"

namespace kalido {

Liss1Page::Liss1Page(PageHost& host) : host_(host) {
  constexpr PageId kPage = PageId::Liss1;
  // The strings are the item names in the page layout, so a control renamed there has to be
  // renamed here too.
  Liss1_L1 = MakePageWidget<QLabel>(this, kPage, "Liss1_L1");
  Liss1_1 = MakePageWidget<QSlider>(this, kPage, "Liss1_1");
  // Rows top to bottom: frequency of x (SS1), frequency of y (SS3), phase (SS2).
  Liss1_LF1 = MakePageWidget<QLabel>(this, kPage, "Liss1_LF1");
  SS1 = MakePageWidget<SuperSpin>(this, kPage, "SS1");
  SpeedButton1 = MakePageWidget<QToolButton>(this, kPage, "SpeedButton1");
  SpeedButton5 = MakePageWidget<QToolButton>(this, kPage, "SpeedButton5");
  Liss1_LF2 = MakePageWidget<QLabel>(this, kPage, "Liss1_LF2");
  SS3 = MakePageWidget<SuperSpin>(this, kPage, "SS3");
  SpeedButton3 = MakePageWidget<QToolButton>(this, kPage, "SpeedButton3");
  SpeedButton7 = MakePageWidget<QToolButton>(this, kPage, "SpeedButton7");
  Liss1_LF3 = MakePageWidget<QLabel>(this, kPage, "Liss1_LF3");
  SS2 = MakePageWidget<SuperSpin>(this, kPage, "SS2");
  SpeedButton2 = MakePageWidget<QToolButton>(this, kPage, "SpeedButton2");
  SpeedButton6 = MakePageWidget<QToolButton>(this, kPage, "SpeedButton6");
  Liss1_CB1 = MakePageWidget<QCheckBox>(this, kPage, "Liss1_CB1");
  Liss1_CB2 = MakePageWidget<QCheckBox>(this, kPage, "Liss1_CB2");

  connect(Liss1_1, &QSlider::valueChanged, this, &Liss1Page::Liss1_1Change);
  for (SuperSpin* spin : {SS1, SS2, SS3})
    connect(spin, &SuperSpin::changed, this, &Liss1Page::SS1Change);
  // The clicked signal doesn't say which button sent it, so each lambda carries its button along
  // for the Tag lookup.
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
    connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton1Click(b); });
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7})
    connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton5Click(b); });
  // toggled also fires when code changes the mark, so such a change redraws as well.
  for (QCheckBox* box : {Liss1_CB1, Liss1_CB2})
    connect(box, &QCheckBox::toggled, this, &Liss1Page::Liss1_CB2Click);
}

void Liss1Page::Liss1_1Change() {
  WriteSliderCaption(Liss1_L1, PageItemNamed(PageId::Liss1, "Liss1_1"), Liss1_1->value());
  host_.RedrawPattern();
}

void Liss1Page::SS1Change() { host_.RedrawPattern(); }

void Liss1Page::Liss1_CB2Click() { host_.RedrawPattern(); }

// Tags follow the member names, not the rows on the page: tag 2 is SS2, the phase in the third
// row, and tag 3 is SS3 in the second. Any other tag gives null, and the step handlers then do
// nothing.
SuperSpin* Liss1Page::SpinOfTag(int tag) const {
  switch (tag) {
    case 1:
      return SS1;
    case 2:
      return SS2;
    case 3:
      return SS3;
    default:
      return nullptr;
  }
}

void Liss1Page::SpeedButton1Click(QObject* sender) {
  // The L suffix makes the sum a long double. With tag 1 and SS1 at 1.25, the box is set to 1.26.
  if (SuperSpin* spin = SpinOfTag(TagOf(sender))) spin->setValue(spin->value() + 0.01L);
}

void Liss1Page::SpeedButton5Click(QObject* sender) {
  if (SuperSpin* spin = SpinOfTag(TagOf(sender))) spin->setValue(spin->value() - 0.01L);
}

}  // namespace kalido
