#include "ui/pages/non_overlap_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {
namespace {

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  return box;
}

constexpr QRect kSliderInBox{8, 24, 249, 25};

}  // namespace

NonOverlapPage::NonOverlapPage(PageHost& host) : host_(host) {
  // The stored captions differ from the ones the handlers write.
  OC_GB1 = MakeGroupBox(this, "OC_GB1", "# of shapes = 600", {16, 8, 265, 57});
  OC_TB1 = MakeSlider(OC_GB1, "OC_TB1", kSliderInBox, 50, /*pageStep=*/100, /*lineStep=*/50);
  OC_GB3 = MakeGroupBox(this, "OC_GB3", "Min. radius = 0", {16, 72, 265, 57});
  OC_TB3 = MakeSlider(OC_GB3, "OC_TB3", kSliderInBox, 1, /*pageStep=*/5);
  OC_GB2 = MakeGroupBox(this, "OC_GB2", "Max. radius = 50", {16, 136, 265, 57});
  OC_TB2 = MakeSlider(OC_GB2, "OC_TB2", kSliderInBox, 2, /*pageStep=*/5);
  OC_RG1 = MakeRadioGroup(this, "OC_RG1", "Spread type", {"Random", "Up", "Down"}, 3,
                          {16, 200, 265, 49});
  FollowSliderMaxima(this);

  connect(OC_TB1, &QSlider::valueChanged, this, &NonOverlapPage::OC_TB1Change);
  connect(OC_TB3, &QSlider::valueChanged, this, &NonOverlapPage::OC_TB3Change);
  connect(OC_TB2, &QSlider::valueChanged, this, &NonOverlapPage::OC_TB2Change);
  connect(OC_RG1, &RadioGroup::clicked, this, &NonOverlapPage::OC_RG1Click);
}

void NonOverlapPage::OC_TB1Change() {
  OC_GB1->setTitle("# of Shapes = " + QString::number(OC_TB1->value()));
  host_.RedrawPattern();
}

void NonOverlapPage::OC_TB3Change() {
  OC_GB3->setTitle("Min radius = " + QString::number(OC_TB3->value()));
  host_.RedrawPattern();
}

void NonOverlapPage::OC_TB2Change() {
  // OC_TB3's maximum has already followed (FollowSliderMaxima): a minimum above the
  // new maximum dropped to it and ran OC_TB3Change (its own caption and a redraw)
  // before this handler.
  OC_GB2->setTitle("Max radius = " + QString::number(OC_TB2->value()));
  host_.RedrawPattern();
}

void NonOverlapPage::OC_RG1Click() { host_.RedrawPattern(); }

}  // namespace kalido
