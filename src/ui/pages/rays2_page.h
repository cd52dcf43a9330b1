#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Rays 2" page: the number of rays and their spread.
class Rays2Page : public QWidget {
  Q_OBJECT
 public:
  explicit Rays2Page(PageHost& host);

  QLabel* Rays2_L1;
  QSlider* Rays2_1;
  QLabel* Rays2_L2;
  QSlider* Rays2_2;

  void Rays2_1Change();
  void Rays2_2Change();

 private:
  PageHost& host_;
};

}  // namespace kalido
