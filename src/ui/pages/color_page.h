#pragma once
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Color" attribute page: the colour map's loaders and the line and fill
// colour choices that PickLineColor and PickFillColor follow.
class ColorPage : public QWidget {
  Q_OBJECT
 public:
  explicit ColorPage(PageHost& host);

  QToolButton* SpeedButton14;
  QToolButton* SpeedButton15;
  QGroupBox* GroupBox1;
  QRadioButton* Color_LC1;
  QRadioButton* Color_LC2;
  QRadioButton* Color_LC3;
  QRadioButton* Color_LC4;
  QGroupBox* GroupBox2;
  QRadioButton* Color_FC1;
  QRadioButton* Color_FC2;
  QRadioButton* Color_FC3;
  QRadioButton* Color_FC4;

  void SpeedButton14Click();
  void SpeedButton15Click();
  // Any of the eight colour buttons.
  void Color_LC1Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
