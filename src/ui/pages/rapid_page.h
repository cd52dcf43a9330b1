#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {

// The "Rapid" page: number of steps, three arm lengths and their speeds.
class RapidPage : public QWidget {
  Q_OBJECT
 public:
  explicit RapidPage(PageHost& host);

  QLabel* epic1_L1;
  QSlider* epic1_1;
  QLabel *Label5, *Label6, *Label7;  // "R1".."R3"
  QSlider *epic1_R1, *epic1_R2, *epic1_R3;
  QLabel *Label2, *Label3, *Label4;  // "p1".."p3"
  SuperSpin *ESS1, *ESS2, *ESS3;

  void epic1_1Change();
  void epic1_R1Change();  // shared by the three arm sliders
  void SS1Change();       // shared by the spin boxes

 private:
  PageHost& host_;
};

}  // namespace kalido
