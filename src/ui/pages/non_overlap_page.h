#pragma once
#include <QGroupBox>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"
#include "ui/widgets/radio_group_widget.h"

namespace kalido {

// The "NonOverlap" page: number of shapes, minimum and maximum radius, spread type.
class NonOverlapPage : public QWidget {
  Q_OBJECT
 public:
  explicit NonOverlapPage(PageHost& host);

  QGroupBox* OC_GB1;
  QSlider* OC_TB1;
  QGroupBox* OC_GB3;
  QSlider* OC_TB3;
  QGroupBox* OC_GB2;
  QSlider* OC_TB2;
  RadioGroup* OC_RG1;

  void OC_TB1Change();
  void OC_TB3Change();
  void OC_TB2Change();
  void OC_RG1Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
