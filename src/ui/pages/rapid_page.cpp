#include "ui/pages/rapid_page.h"

#include "ui/widgets/control_factory.h"
#include "ui/widgets/spin_controls.h"

namespace kalido {

RapidPage::RapidPage(PageHost& host) : host_(host) {
  epic1_L1 = MakeLabel(this, "epic1_L1", "Number of steps", {16, 8, 200, 17});
  epic1_1 = MakeSlider(this, "epic1_1", {8, 24, 281, 25}, 50);
  // One row per arm: its length slider, then its speed.
  constexpr int kRowTop[] = {64, 100, 136};
  auto row = [&](int i, const char* label, const char* slider, const char* speedLabel,
                 const char* spin, QLabel*& l, QSlider*& s, QLabel*& sl, SuperSpin*& sp) {
    const int y = kRowTop[i];
    l = MakeLabel(this, label, QString("R%1").arg(i + 1), {8, y + 4, 20, 17});
    s = MakeSlider(this, slider, {28, y, 150, 25}, 5);
    sl = MakeLabel(this, speedLabel, QString("p%1").arg(i + 1), {190, y + 4, 16, 17});
    sp = MakeSpinBox(this, spin, {208, y + 2, 81, 21});
  };
  row(0, "Label5", "epic1_R1", "Label2", "ESS1", Label5, epic1_R1, Label2, ESS1);
  row(1, "Label6", "epic1_R2", "Label3", "ESS2", Label6, epic1_R2, Label3, ESS2);
  row(2, "Label7", "epic1_R3", "Label4", "ESS3", Label7, epic1_R3, Label4, ESS3);

  connect(epic1_1, &QSlider::valueChanged, this, &RapidPage::epic1_1Change);
  for (QSlider* arm : {epic1_R1, epic1_R2, epic1_R3})
    connect(arm, &QSlider::valueChanged, this, &RapidPage::epic1_R1Change);
  for (SuperSpin* spin : {ESS1, ESS2, ESS3})
    connect(spin, &SuperSpin::changed, this, &RapidPage::SS1Change);
}

void RapidPage::epic1_1Change() {
  epic1_L1->setText(QString::asprintf("Number of steps = %d", epic1_1->value()));
  host_.RedrawPattern();
}

void RapidPage::epic1_R1Change() { host_.RedrawPattern(); }

void RapidPage::SS1Change() { host_.RedrawPattern(); }

}  // namespace kalido
