#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Radial" page: inside radius, radial length and arc length. Its labels are
// fixed texts; its sliders share the Mosaic page's change handler.
class RadialPage : public QWidget {
  Q_OBJECT
 public:
  explicit RadialPage(PageHost& host);

  QLabel* Label16;
  QSlider* RTB1;
  QLabel* Label17;
  QSlider* RTB2;
  QLabel* Label18;
  QSlider* RTB3;

 private:
  PageHost& host_;
};

}  // namespace kalido
