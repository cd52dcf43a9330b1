/*
 * Builds the page's controls at fixed places and turns each change the user makes into a redraw
 * through the host. A slider first writes its value into the label above it, while the check box
 * and the radio buttons only ask for the redraw. Signals are connected last, so nothing the
 * factories set up can reach a handler.
 */
#include "ui/pages/obj_fill_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

ObjFillPage::ObjFillPage(PageHost& host) : host_(host) {
  Fill1_L1 = MakeLabel(this, "Fill1_L1", "Number of objects", {24, 8, 200, 17});
  // The bare number after the place is the tick interval; range and start value are not passed
  // here.
  Fill1_1 = MakeSlider(this, "Fill1_1", {16, 24, 273, 25}, 10, /*pageStep=*/2);
  Fill1_L2 = MakeLabel(this, "Fill1_L2", "Max. size", {24, 56, 200, 17});
  Fill1_2 = MakeSlider(this, "Fill1_2", {16, 72, 273, 25}, 5, /*pageStep=*/1);
  Fill1_L3 = MakeLabel(this, "Fill1_L3", "Spread", {24, 104, 200, 17});
  Fill1_3 = MakeSlider(this, "Fill1_3", {16, 120, 273, 25}, 5, /*pageStep=*/1);
  Fill1_CB1 = MakeCheckBox(this, "Fill1_CB1", "Equal sides", {170, 160, 115, 17});
  Fill1_RB1 = MakeRadioButton(this, "Fill1_RB1", "Ellipses", {24, 160, 140, 17});
  Fill1_RB2 = MakeRadioButton(this, "Fill1_RB2", "Rectangles", {24, 180, 140, 17});
  Fill1_RB3 = MakeRadioButton(this, "Fill1_RB3", "Lines", {24, 200, 140, 17});

  connect(Fill1_1, &QSlider::valueChanged, this, &ObjFillPage::Fill1_1Change);
  connect(Fill1_2, &QSlider::valueChanged, this, &ObjFillPage::Fill1_2Change);
  connect(Fill1_3, &QSlider::valueChanged, this, &ObjFillPage::Fill1_3Change);
  connect(Fill1_CB1, &QCheckBox::toggled, this, &ObjFillPage::Fill1_CB1Click);
  // One redraw per change of kind: only the button that becomes checked reports.
  for (QRadioButton* b : {Fill1_RB1, Fill1_RB2, Fill1_RB3})
    connect(b, &QRadioButton::toggled, this, [this](bool checked) {
      // Going from Ellipses to Lines toggles both buttons; the one switched off arrives with false
      // and is dropped.
      if (checked) Fill1_RB1Click();
    });
}

void ObjFillPage::Fill1_1Change() {
  Fill1_L1->setText(QString::asprintf("Number of objects = %d", Fill1_1->value()));
  host_.RedrawPattern();
}

void ObjFillPage::Fill1_2Change() {
  Fill1_L2->setText(QString::asprintf("Max. size = %d ", Fill1_2->value()));
  host_.RedrawPattern();
}

void ObjFillPage::Fill1_3Change() {
  // The percent sign is appended outside the format, where it would start a conversion: 30 gives
  // "Spread = 30 %".
  Fill1_L3->setText(QString::asprintf("Spread = %d ", Fill1_3->value()) + "%");
  host_.RedrawPattern();
}

void ObjFillPage::Fill1_CB1Click() { host_.RedrawPattern(); }

void ObjFillPage::Fill1_RB1Click() { host_.RedrawPattern(); }

}  // namespace kalido
