#include "ui/pages/liss1_page.h"

#include "ui/widgets/control_factory.h"
#include "ui/widgets/spin_controls.h"

namespace kalido {

Liss1Page::Liss1Page(PageHost& host) : host_(host) {
  Liss1_L1 = MakeLabel(this, "Liss1_L1", "Number of steps", {16, 8, 200, 17});
  Liss1_1 = MakeSlider(this, "Liss1_1", {8, 24, 281, 25}, 50);
  // Rows top to bottom: frequency of x (SS1), frequency of y (SS3), phase (SS2).
  Liss1_LF1 = MakeLabel(this, "Liss1_LF1", "Frequency 1", {8, 63, 72, 17});
  SS1 = MakeSpinBox(this, "SS1", {82, 60, 97, 21});
  SpeedButton1 = MakeStepButton(this, "SpeedButton1", "+.01", 1, {184, 60, 36, 21});
  SpeedButton5 = MakeStepButton(this, "SpeedButton5", "-.01", 1, {222, 60, 36, 21});
  Liss1_LF2 = MakeLabel(this, "Liss1_LF2", "Frequency 2", {8, 91, 72, 17});
  SS3 = MakeSpinBox(this, "SS3", {82, 88, 97, 21});
  SpeedButton3 = MakeStepButton(this, "SpeedButton3", "+.01", 3, {184, 88, 36, 21});
  SpeedButton7 = MakeStepButton(this, "SpeedButton7", "-.01", 3, {222, 88, 36, 21});
  Liss1_LF3 = MakeLabel(this, "Liss1_LF3", "Delta phase", {8, 119, 72, 17});
  SS2 = MakeSpinBox(this, "SS2", {82, 116, 97, 21});
  SpeedButton2 = MakeStepButton(this, "SpeedButton2", "+.01", 2, {184, 116, 36, 21});
  SpeedButton6 = MakeStepButton(this, "SpeedButton6", "-.01", 2, {222, 116, 36, 21});
  Liss1_CB1 = MakeCheckBox(this, "Liss1_CB1", "Dec X", {8, 152, 97, 17});
  Liss1_CB2 = MakeCheckBox(this, "Liss1_CB2", "Dec Y", {8, 176, 97, 17});

  connect(Liss1_1, &QSlider::valueChanged, this, &Liss1Page::Liss1_1Change);
  for (SuperSpin* spin : {SS1, SS2, SS3})
    connect(spin, &SuperSpin::changed, this, &Liss1Page::SS1Change);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
    connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton1Click(b); });
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7})
    connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton5Click(b); });
  for (QCheckBox* box : {Liss1_CB1, Liss1_CB2})
    connect(box, &QCheckBox::toggled, this, &Liss1Page::Liss1_CB2Click);
}

void Liss1Page::Liss1_1Change() {
  Liss1_L1->setText(QString::asprintf("Number of steps = %d", Liss1_1->value()));
  host_.RedrawPattern();
}

void Liss1Page::SS1Change() { host_.RedrawPattern(); }

void Liss1Page::Liss1_CB2Click() { host_.RedrawPattern(); }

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
  if (SuperSpin* spin = SpinOfTag(TagOf(sender))) spin->setValue(spin->value() + 0.01L);
}

void Liss1Page::SpeedButton5Click(QObject* sender) {
  if (SuperSpin* spin = SpinOfTag(TagOf(sender))) spin->setValue(spin->value() - 0.01L);
}

}  // namespace kalido
