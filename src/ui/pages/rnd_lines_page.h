#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Rnd lines" page: number of lines, largest length, length spread and
// largest angle.
class RndLinesPage : public QWidget {
  Q_OBJECT
 public:
  explicit RndLinesPage(PageHost& host);

  QLabel* Line4_L1;
  QSlider* Line4_1;
  QLabel* Line4_L2;
  QSlider* Line4_2;
  QLabel* Line4_L3;
  QSlider* Line4_3;
  QLabel* Line4_L4;
  QSlider* Line4_4;

  void Line4_1Change();
  void Line4_2Change();
  void Line4_3Change();
  void Line4_4Change();

 private:
  PageHost& host_;
};

}  // namespace kalido
