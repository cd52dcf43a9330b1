#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Crv line" page: number of steps, step length, length spread and largest turn.
class CrvLinePage : public QWidget {
  Q_OBJECT
 public:
  explicit CrvLinePage(PageHost& host);

  QLabel* Line3_L1;
  QSlider* Line3_1;
  QLabel* Line3_L2;
  QSlider* Line3_2;
  QLabel* Line3_L3;
  QSlider* Line3_3;
  QLabel* Line3_L4;
  QSlider* Line3_4;

  void Line3_1Change();
  void Line3_2Change();
  void Line3_3Change();
  void Line3_4Change();

 private:
  PageHost& host_;
};

}  // namespace kalido
