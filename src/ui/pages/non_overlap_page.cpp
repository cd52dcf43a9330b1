#include "ui/pages/non_overlap_page.h"

#include "ui/pages/page_item_widgets.h"
#include "ui/widgets/control_factory.h"

namespace kalido {
namespace {

constexpr PageId kPage = PageId::NonOverlap;

// The caption slider `name` writes into its box at its position.
void WriteCaption(QGroupBox* box, QSlider* slider) {
  WriteSliderCaption(box, PageItemNamed(kPage, slider->objectName().toStdString()),
                     slider->value());
}

}  // namespace

NonOverlapPage::NonOverlapPage(PageHost& host) : host_(host) {
  // The stored captions differ from the ones the handlers write.
  OC_GB1 = MakePageWidget<QGroupBox>(this, kPage, "OC_GB1");
  OC_TB1 = MakePageWidget<QSlider>(OC_GB1, kPage, "OC_TB1");
  OC_GB3 = MakePageWidget<QGroupBox>(this, kPage, "OC_GB3");
  OC_TB3 = MakePageWidget<QSlider>(OC_GB3, kPage, "OC_TB3");
  OC_GB2 = MakePageWidget<QGroupBox>(this, kPage, "OC_GB2");
  OC_TB2 = MakePageWidget<QSlider>(OC_GB2, kPage, "OC_TB2");
  OC_RG1 = MakePageWidget<RadioGroup>(this, kPage, "OC_RG1");
  FollowSliderMaxima(this);

  connect(OC_TB1, &QSlider::valueChanged, this, &NonOverlapPage::OC_TB1Change);
  connect(OC_TB3, &QSlider::valueChanged, this, &NonOverlapPage::OC_TB3Change);
  connect(OC_TB2, &QSlider::valueChanged, this, &NonOverlapPage::OC_TB2Change);
  connect(OC_RG1, &RadioGroup::clicked, this, &NonOverlapPage::OC_RG1Click);
}

void NonOverlapPage::OC_TB1Change() {
  WriteCaption(OC_GB1, OC_TB1);
  host_.RedrawPattern();
}

void NonOverlapPage::OC_TB3Change() {
  WriteCaption(OC_GB3, OC_TB3);
  host_.RedrawPattern();
}

void NonOverlapPage::OC_TB2Change() {
  // OC_TB3's maximum has already followed (FollowSliderMaxima): a minimum above the
  // new maximum dropped to it and ran OC_TB3Change (its own caption and a redraw)
  // before this handler.
  WriteCaption(OC_GB2, OC_TB2);
  host_.RedrawPattern();
}

void NonOverlapPage::OC_RG1Click() { host_.RedrawPattern(); }

}  // namespace kalido
