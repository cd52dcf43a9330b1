#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "OBJ Fill" page: number, size and size spread of the objects, "Equal sides"
// and the kind of object.
class ObjFillPage : public QWidget {
  Q_OBJECT
 public:
  explicit ObjFillPage(PageHost& host);

  QLabel* Fill1_L1;
  QSlider* Fill1_1;
  QLabel* Fill1_L2;
  QSlider* Fill1_2;
  QLabel* Fill1_L3;
  QSlider* Fill1_3;
  QCheckBox* Fill1_CB1;
  QRadioButton* Fill1_RB1;
  QRadioButton* Fill1_RB2;
  QRadioButton* Fill1_RB3;

  void Fill1_1Change();
  void Fill1_2Change();
  void Fill1_3Change();
  void Fill1_CB1Click();
  void Fill1_RB1Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
