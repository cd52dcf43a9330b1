#pragma once
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include "ui/pages/page_host.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {

// The "Liss2" page: number of steps, three frequencies and a phase with fine-step
// buttons, and the editable radius-rule box.
class Liss2Page : public QWidget {
  Q_OBJECT
 public:
  explicit Liss2Page(PageHost& host);

  QLabel* Liss2_L1;
  QSlider* Liss2_1;
  QLabel *Label9, *Label10, *Label11, *Label12;  // row captions
  SuperSpin *Liss2_2, *Liss2_3, *Liss2_4, *Liss2_5;
  // "+.01" and "-.01" beside each box, Tag 1..4 for Liss2_2..Liss2_5.
  QToolButton *SpeedButton16, *SpeedButton17, *SpeedButton18, *SpeedButton19;
  QToolButton *SpeedButton20, *SpeedButton21, *SpeedButton22, *SpeedButton23;
  QLabel* Label8;  // the fixed hint beside the box
  QComboBox* Liss2_F;

  void Liss2_1Change();
  void SS1Change();  // shared by the spin boxes
  void Liss2_FChange();
  void SpeedButton16Click(QObject* sender);
  void SpeedButton17Click(QObject* sender);

 private:
  SuperSpin* SpinOfTag(int tag) const;
  // Typing leaves no entry selected, as in an edit-style combo box; the typed
  // text stays.
  void Liss2_FEdited(const QString& text);

  PageHost& host_;
};

}  // namespace kalido
