#pragma once
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"
#include "ui/widgets/radio_group_widget.h"

namespace kalido {

// The "Mosaic" page: number of cells, deform, cell spacing and cell shape. Its
// labels are fixed texts.
class MosaicPage : public QWidget {
  Q_OBJECT
 public:
  explicit MosaicPage(PageHost& host);

  QLabel* Label13;
  QSlider* MTB1;
  QLabel* Label14;
  QSlider* MTB2;
  QLabel* Label15;
  QSlider* MTB3;
  RadioGroup* RadioGroup1;

  // Change of any Mosaic or Radial slider: redraw only, no caption changes.
  static void MTB1Change(PageHost& host);
  void RadioGroup1Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
