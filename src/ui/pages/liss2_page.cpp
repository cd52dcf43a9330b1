/*
 * Creates the Liss2 controls from the engine's page layout, the four spin box rows in a loop, and
 * connects them afterwards. Changes end in a redraw through the host, the step buttons taking the
 * way through their spin box's change signal. The editable combo box needs extra care: typing has
 * to clear the selected entry without losing the text or the cursor position.
 */
#include "ui/pages/liss2_page.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/pages/page_item_widgets.h"
#include "ui/widgets/control_binding.h"
#include "ui/widgets/spin_controls.h"

namespace kalido {

Liss2Page::Liss2Page(PageHost& host) : host_(host) {
  constexpr PageId kPage = PageId::Liss2;
  Liss2_L1 = MakePageWidget<QLabel>(this, kPage, "Liss2_L1");
  Liss2_1 = MakePageWidget<QSlider>(this, kPage, "Liss2_1");
  const char* labels[] = {"Label9", "Label10", "Label11", "Label12"};
  const char* spins[] = {"Liss2_2", "Liss2_3", "Liss2_4", "Liss2_5"};
  const char* plus[] = {"SpeedButton16", "SpeedButton18", "SpeedButton20", "SpeedButton22"};
  const char* minus[] = {"SpeedButton17", "SpeedButton19", "SpeedButton21", "SpeedButton23"};
  // The arrays run in parallel, and the pointers to members let the loop fill the page's fields.
  // Index 1, for example, makes Label10, Liss2_3, SpeedButton18 as plus and SpeedButton19 as
  // minus, so a change of order in one array has to be made in all of them.
  QLabel** labelMembers[] = {&Label9, &Label10, &Label11, &Label12};
  SuperSpin** spinMembers[] = {&Liss2_2, &Liss2_3, &Liss2_4, &Liss2_5};
  QToolButton** plusMembers[] = {&SpeedButton16, &SpeedButton18, &SpeedButton20, &SpeedButton22};
  QToolButton** minusMembers[] = {&SpeedButton17, &SpeedButton19, &SpeedButton21, &SpeedButton23};
  for (int i = 0; i < 4; ++i) {
    *labelMembers[i] = MakePageWidget<QLabel>(this, kPage, labels[i]);
    *spinMembers[i] = MakePageWidget<SuperSpin>(this, kPage, spins[i]);
    *plusMembers[i] = MakePageWidget<QToolButton>(this, kPage, plus[i]);
    *minusMembers[i] = MakePageWidget<QToolButton>(this, kPage, minus[i]);
  }
  Liss2_F = MakePageWidget<QComboBox>(this, kPage, "Liss2_F");
  // Stored with the first entry's text but no entry selected; the window's show
  // step selects entry 0.
  Liss2_F->setEditText(Liss2_F->itemText(0));
  Label8 = MakePageWidget<QLabel>(this, kPage, "Label8");

  connect(Liss2_1, &QSlider::valueChanged, this, &Liss2Page::Liss2_1Change);
  for (SuperSpin* spin : {Liss2_2, Liss2_3, Liss2_4, Liss2_5})
    connect(spin, &SuperSpin::changed, this, &Liss2Page::SS1Change);
  for (QToolButton* b : {SpeedButton16, SpeedButton18, SpeedButton20, SpeedButton22})
    connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton16Click(b); });
  for (QToolButton* b : {SpeedButton17, SpeedButton19, SpeedButton21, SpeedButton23})
    connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton17Click(b); });
  connect(Liss2_F, &QComboBox::currentIndexChanged, this, &Liss2Page::Liss2_FChange);
  // textEdited fires for the user's typing but not for setText, so Liss2_FEdited can put the text
  // back without calling itself again.
  connect(Liss2_F->lineEdit(), &QLineEdit::textEdited, this, &Liss2Page::Liss2_FEdited);
}

void Liss2Page::Liss2_1Change() {
  WriteSliderCaption(Liss2_L1, PageItemNamed(PageId::Liss2, "Liss2_1"), Liss2_1->value());
  host_.RedrawPattern();
}

void Liss2Page::SS1Change() { host_.RedrawPattern(); }

void Liss2Page::Liss2_FChange() { host_.RedrawPattern(); }

void Liss2Page::Liss2_FEdited(const QString& text) {
  // Only the first edit after an entry was selected passes through here; later ones find the index
  // at -1 already and just redraw.
  if (Liss2_F->currentIndex() != -1) {
    QLineEdit* edit = Liss2_F->lineEdit();
    // setText moves the cursor to the end. Without this, typing at position 2 of a longer text
    // would throw the user out of the middle after one character.
    const int cursor = edit->cursorPosition();
    // Holds back currentIndexChanged, which would otherwise redraw while the edit field is empty.
    // The block covers the combo box only, not its line edit, and ends with this if statement.
    const QSignalBlocker block(Liss2_F);
    Liss2_F->setCurrentIndex(-1);  // this empties the edit field: put the text back
    edit->setText(text);
    edit->setCursorPosition(cursor);
    // The combo box's signals are still blocked, so its listeners hear nothing of the new index;
    // ControlBinding is told by a direct call.
    ControlBinding::Report(Liss2_F);
  }
  Liss2_FChange();
}

// Here the tags do follow the rows, 1 to 4 from Liss2_2 to Liss2_5. An unknown tag gives null,
// which both step handlers check before use.
SuperSpin* Liss2Page::SpinOfTag(int tag) const {
  switch (tag) {
    case 1:
      return Liss2_2;
    case 2:
      return Liss2_3;
    case 3:
      return Liss2_4;
    case 4:
      return Liss2_5;
    default:
      return nullptr;
  }
}

void Liss2Page::SpeedButton16Click(QObject* sender) {
  // With tag 3 and Liss2_4 at 2.5, the box is set to 2.51.
  if (SuperSpin* spin = SpinOfTag(TagOf(sender))) spin->setValue(spin->value() + 0.01L);
}

void Liss2Page::SpeedButton17Click(QObject* sender) {
  if (SuperSpin* spin = SpinOfTag(TagOf(sender))) spin->setValue(spin->value() - 0.01L);
}

}  // namespace kalido
