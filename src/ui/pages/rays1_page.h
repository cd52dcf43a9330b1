#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Rays 1" page: the number of rays and the "Random" radius switch.
class Rays1Page : public QWidget {
  Q_OBJECT
 public:
  explicit Rays1Page(PageHost& host);

  QLabel* Rays1_L1;
  QSlider* Rays1_1;
  QCheckBox* Rays1_CB2;

  void Rays1_1Change();
  void Rays1_CB2Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
