#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The "Line Width" attribute page: whether pen widths follow object size, and the
// largest width. The label and slider are laid out visible; the window's start-up
// calls LW_CB1Click once, which hides them to match the unticked box.
class LineWidthPage : public QWidget {
  Q_OBJECT
 public:
  explicit LineWidthPage(PageHost& host);

  QLabel* LW_L1;
  QSlider* LW_1;
  QCheckBox* LW_CB1;

  // Flips the visibility of LW_L1 and LW_1 (without reading the check mark), redraws.
  void LW_CB1Click();
  void LW_1Change();

 private:
  PageHost& host_;
};

}  // namespace kalido
