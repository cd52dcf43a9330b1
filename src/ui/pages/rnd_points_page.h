#pragma once
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Rnd points" page: number of strokes, width spread and stroke direction.
class RndPointsPage : public QWidget {
  Q_OBJECT
 public:
  explicit RndPointsPage(PageHost& host);

  QLabel* Line2_L1;
  QSlider* Line2_1;
  QLabel* Line2_L2;
  QSlider* Line2_2;
  QLabel* Label1;
  QRadioButton* Line2_RB1;
  QRadioButton* Line2_RB2;
  QRadioButton* Line2_RB3;

  void Line2_1Change();
  void Line2_2Change();
  void Line2_RB1Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
