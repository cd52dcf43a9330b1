#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Rnd path" page: the number of points of the path.
class RndPathPage : public QWidget {
  Q_OBJECT
 public:
  explicit RndPathPage(PageHost& host);

  QLabel* Line1_L1;
  QSlider* Line1_1;

  void Line1_1Change();

 private:
  PageHost& host_;
};

}  // namespace kalido
