/*
 * Builds four captioned sliders and answers a change of any of them in two steps: the slider's own
 * caption gets the new number, then the host is asked to redraw. The captions carry no number
 * until their slider first changes.
 */
#include "ui/pages/crv_line_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

CrvLinePage::CrvLinePage(PageHost& host) : host_(host) {
  Line3_L1 = MakeLabel(this, "Line3_L1", "Number of steps", {24, 8, 200, 17});
  Line3_1 = MakeSlider(this, "Line3_1", {16, 24, 273, 25}, 25, /*pageStep=*/2);
  Line3_L2 = MakeLabel(this, "Line3_L2", "Max length", {24, 56, 200, 17});
  Line3_2 = MakeSlider(this, "Line3_2", {16, 72, 273, 25}, 1, /*pageStep=*/1);
  Line3_L3 = MakeLabel(this, "Line3_L3", "Length spread", {24, 104, 200, 17});
  Line3_3 = MakeSlider(this, "Line3_3", {16, 120, 273, 25}, 5, /*pageStep=*/1);
  Line3_L4 = MakeLabel(this, "Line3_L4", "Max angle", {24, 152, 200, 17});
  Line3_4 = MakeSlider(this, "Line3_4", {16, 168, 273, 25}, 5, /*pageStep=*/1);

  // Connected after the sliders have their start values, so building the page neither rewrites the
  // captions nor calls the host.
  connect(Line3_1, &QSlider::valueChanged, this, &CrvLinePage::Line3_1Change);
  connect(Line3_2, &QSlider::valueChanged, this, &CrvLinePage::Line3_2Change);
  connect(Line3_3, &QSlider::valueChanged, this, &CrvLinePage::Line3_3Change);
  connect(Line3_4, &QSlider::valueChanged, this, &CrvLinePage::Line3_4Change);
}

void CrvLinePage::Line3_1Change() {
  Line3_L1->setText(QString::asprintf("Number of steps = %d", Line3_1->value()));
  host_.RedrawPattern();
}

void CrvLinePage::Line3_2Change() {
  Line3_L2->setText(QString::asprintf("Max length = %d ", Line3_2->value()));
  host_.RedrawPattern();
}

void CrvLinePage::Line3_3Change() {
  // The percent sign is added outside the format string, where it would have to be doubled. A
  // value of 5 gives "Length spread = 5 %".
  Line3_L3->setText(QString::asprintf("Length spread = %d ", Line3_3->value()) + "%");
  host_.RedrawPattern();
}

void CrvLinePage::Line3_4Change() {
  Line3_L4->setText(QString::asprintf("Max angle = %d ", Line3_4->value()));
  host_.RedrawPattern();
}

}  // namespace kalido
