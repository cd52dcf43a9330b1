#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include "ui/pages/page_host.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {

// The "Liss1" page: number of steps, two frequencies and a phase with fine-step
// buttons, and the two "Dec" boxes.
class Liss1Page : public QWidget {
  Q_OBJECT
 public:
  explicit Liss1Page(PageHost& host);

  QLabel* Liss1_L1;
  QSlider* Liss1_1;
  QLabel *Liss1_LF1, *Liss1_LF2, *Liss1_LF3;  // "Frequency 1", "Frequency 2", "Delta phase"
  SuperSpin *SS1, *SS2, *SS3;
  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // "+.01", Tag 1..3
  QToolButton *SpeedButton5, *SpeedButton6, *SpeedButton7;  // "-.01", Tag 1..3
  QCheckBox *Liss1_CB1, *Liss1_CB2;

  void Liss1_1Change();
  void SS1Change();  // shared by the spin boxes
  void Liss1_CB2Click();
  // Step the spin box the sender's Tag names (1 SS1, 2 SS2, 3 SS3) by +0.01 / -0.01.
  // They do not redraw: the box's change event does.
  void SpeedButton1Click(QObject* sender);
  void SpeedButton5Click(QObject* sender);

 private:
  SuperSpin* SpinOfTag(int tag) const;

  PageHost& host_;
};

}  // namespace kalido
