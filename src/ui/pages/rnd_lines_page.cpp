/*
 * Builds four captioned sliders and asks the page host for a redraw each time one of them changes.
 * The constructor creates the controls first and connects them last, so building the page triggers
 * no redraw. A handler takes the new value from its slider, rewrites the caption above it and then
 * calls the host, which is told only that something changed, not what.
 */
#include "ui/pages/rnd_lines_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

RndLinesPage::RndLinesPage(PageHost& host) : host_(host) {
  Line4_L1 = MakeLabel(this, "Line4_L1", "Number of objects", {24, 8, 200, 17});
  Line4_1 = MakeSlider(this, "Line4_1", {16, 24, 273, 25}, 25, /*pageStep=*/2);
  Line4_L2 = MakeLabel(this, "Line4_L2", "Max. length", {24, 56, 200, 17});
  Line4_2 = MakeSlider(this, "Line4_2", {16, 72, 273, 25}, 5, /*pageStep=*/1);
  Line4_L3 = MakeLabel(this, "Line4_L3", "Length spread", {24, 104, 200, 17});
  Line4_3 = MakeSlider(this, "Line4_3", {16, 120, 273, 25}, 12, /*pageStep=*/1);
  Line4_L4 = MakeLabel(this, "Line4_L4", "Max angle", {24, 152, 200, 17});
  Line4_4 = MakeSlider(this, "Line4_4", {16, 168, 273, 25}, 12, /*pageStep=*/1);

  connect(Line4_1, &QSlider::valueChanged, this, &RndLinesPage::Line4_1Change);
  connect(Line4_2, &QSlider::valueChanged, this, &RndLinesPage::Line4_2Change);
  connect(Line4_3, &QSlider::valueChanged, this, &RndLinesPage::Line4_3Change);
  connect(Line4_4, &QSlider::valueChanged, this, &RndLinesPage::Line4_4Change);
}

void RndLinesPage::Line4_1Change() {
  Line4_L1->setText(QString::asprintf("Number of lines = %d", Line4_1->value()));
  host_.RedrawPattern();
}

void RndLinesPage::Line4_2Change() {
  Line4_L2->setText(QString::asprintf("Max. length = %d ", Line4_2->value()));
  host_.RedrawPattern();
}

void RndLinesPage::Line4_3Change() {
  // The percent sign is added outside the format string, where it would start another conversion;
  // a value of 10 gives "Length spread = 10 %".
  Line4_L3->setText(QString::asprintf("Length spread = %d ", Line4_3->value()) + "%");
  host_.RedrawPattern();
}

void RndLinesPage::Line4_4Change() {
  Line4_L4->setText(QString::asprintf("Max angle = %d ", Line4_4->value()) + " deg");
  host_.RedrawPattern();
}

}  // namespace kalido
