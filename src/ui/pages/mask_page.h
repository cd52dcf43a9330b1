#pragma once
#include <QCheckBox>
#include <QToolButton>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Mask" attribute page: the mask's loaders, the mask switch and its inversion.
class MaskPage : public QWidget {
  Q_OBJECT
 public:
  explicit MaskPage(PageHost& host);

  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;
  QCheckBox* Mask_CB1;
  QCheckBox* Mask_CB2;

  void SpeedButton10Click();
  void SpeedButton11Click();
  // Either check box: measure the mask, redraw, then "Invert mask" is enabled
  // exactly while the mask is on (it keeps its mark while disabled).
  void Mask_CB1Click();

 private:
  PageHost& host_;
};

}  // namespace kalido
