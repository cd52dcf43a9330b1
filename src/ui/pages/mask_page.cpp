/*
 * Builds the mask controls and hands their work to the host: the buttons load a mask from a file
 * or the clipboard, the check boxes have it measured and the pattern redrawn.
 */
#include "ui/pages/mask_page.h"

#include "ui/widgets/control_factory.h"
#include "ui/widgets/flat_button.h"

namespace kalido {

MaskPage::MaskPage(PageHost& host) : host_(host) {
  SpeedButton10 =
      MakeFlatButton(this, "SpeedButton10", "From File", "Get mask from file", {8, 8, 65, 22});
  SpeedButton11 =
      MakeFlatButton(this, "SpeedButton11", "Clipbrd", "Get mask from clipboard", {8, 34, 65, 22});
  Mask_CB1 = MakeCheckBox(this, "Mask_CB1", "Use object placement mask", {88, 10, 200, 17});
  Mask_CB2 = MakeCheckBox(this, "Mask_CB2", "Invert mask", {88, 34, 200, 17});
  Mask_CB2->setEnabled(false);

  connect(SpeedButton10, &QToolButton::clicked, this, &MaskPage::SpeedButton10Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &MaskPage::SpeedButton11Click);
  // clicked doesn't fire for setChecked, so code that changes a mark has to call Mask_CB1Click
  // itself to get the same effect.
  connect(Mask_CB1, &QCheckBox::clicked, this, &MaskPage::Mask_CB1Click);
  connect(Mask_CB2, &QCheckBox::clicked, this, &MaskPage::Mask_CB1Click);
}

void MaskPage::SpeedButton10Click() { host_.LoadMask(PictureSource::File); }
void MaskPage::SpeedButton11Click() { host_.LoadMask(PictureSource::Clipboard); }

void MaskPage::Mask_CB1Click() {
  host_.MeasureMaskAndFrame();
  host_.RedrawPattern();
  // Depends on Mask_CB1 alone, so a click on Mask_CB2 never disables that box.
  Mask_CB2->setEnabled(Mask_CB1->isChecked());
}

}  // namespace kalido
