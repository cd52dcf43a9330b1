/*
 * Offers two captioned sliders and three direction buttons, and turns a change of any of them into
 * a redraw request to the page host. Slider handlers first write the new value into the caption;
 * the buttons have no caption to update and go straight to the host. Signals are connected after
 * all the controls exist, so building the page requests nothing.
 */
#include "ui/pages/rnd_points_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

RndPointsPage::RndPointsPage(PageHost& host) : host_(host) {
  Line2_L1 = MakeLabel(this, "Line2_L1", "Number of lines", {24, 8, 200, 17});
  Line2_1 = MakeSlider(this, "Line2_1", {16, 24, 273, 25}, 50, /*pageStep=*/2);
  Line2_L2 = MakeLabel(this, "Line2_L2", "Line width spread", {24, 56, 200, 17});
  Line2_2 = MakeSlider(this, "Line2_2", {16, 72, 273, 25}, 5, /*pageStep=*/1);
  Label1 = MakeLabel(this, "Label1", "(!) Only if 'Line width depends of length' launched",
                     {24, 100, 265, 30});
  Label1->setWordWrap(true);
  Line2_RB1 = MakeRadioButton(this, "Line2_RB1", "Horizontal stroke", {24, 140, 150, 17});
  Line2_RB2 = MakeRadioButton(this, "Line2_RB2", "Vertical stroke", {24, 160, 150, 17});
  Line2_RB3 = MakeRadioButton(this, "Line2_RB3", "Diagonal stroke", {24, 180, 150, 17});

  connect(Line2_1, &QSlider::valueChanged, this, &RndPointsPage::Line2_1Change);
  connect(Line2_2, &QSlider::valueChanged, this, &RndPointsPage::Line2_2Change);
  // One redraw per change of direction: only the button that becomes checked reports.
  for (QRadioButton* b : {Line2_RB1, Line2_RB2, Line2_RB3})
    connect(b, &QRadioButton::toggled, this, [this](bool checked) {
      // Clicking the button that is already checked toggles nothing, so it costs no redraw.
      if (checked) Line2_RB1Click();
    });
}

void RndPointsPage::Line2_1Change() {
  Line2_L1->setText(QString::asprintf("Number of lines = %d", Line2_1->value()));
  host_.RedrawPattern();
}

void RndPointsPage::Line2_2Change() {
  Line2_L2->setText(QString::asprintf("Line width spread = %d ", Line2_2->value()) + "%");
  host_.RedrawPattern();
}

// Serves all three buttons; which of them is checked is not passed on.
void RndPointsPage::Line2_RB1Click() { host_.RedrawPattern(); }

}  // namespace kalido
