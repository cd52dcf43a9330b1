#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Web" page: the number of steps.
class WebPage : public QWidget {
  Q_OBJECT
 public:
  explicit WebPage(PageHost& host);

  QLabel* Web1_L1;
  QSlider* Web1_1;

  void Web1_1Change();

 private:
  PageHost& host_;
};

}  // namespace kalido
