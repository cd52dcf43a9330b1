/*
 * Builds a page of three sliders and a shape choice, whose changes ask the host for a redraw. The
 * labels keep their text when a slider moves.
 */
#include "ui/pages/mosaic_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

MosaicPage::MosaicPage(PageHost& host) : host_(host) {
  Label13 = MakeLabel(this, "Label13", "# of cells", {24, 8, 145, 17});
  MTB1 = MakeSlider(this, "MTB1", {16, 24, 273, 25}, 5, /*pageStep=*/2);
  Label14 = MakeLabel(this, "Label14", "Deform, %", {24, 64, 145, 17});
  MTB2 = MakeSlider(this, "MTB2", {16, 80, 273, 25}, 5, /*pageStep=*/2);
  Label15 = MakeLabel(this, "Label15", "Cell Spacing", {24, 120, 145, 17});
  MTB3 = MakeSlider(this, "MTB3", {16, 136, 273, 25}, 1, /*pageStep=*/2);

  // The 1 is the item selected at the start, counted from 0: "Hexagon".
  RadioGroup1 =
      MakeRadioGroup(this, "RadioGroup1", "Cell Shape", {"Quad", "Hexagon"}, 1, {88, 176, 129, 57});

  for (QSlider* slider : {MTB1, MTB2, MTB3})
    connect(slider, &QSlider::valueChanged, this, [this] { MTB1Change(host_); });
  connect(RadioGroup1, &RadioGroup::clicked, this, &MosaicPage::RadioGroup1Click);
}

// Static and given its host, so it can be called without a MosaicPage object.
void MosaicPage::MTB1Change(PageHost& host) { host.RedrawPattern(); }

void MosaicPage::RadioGroup1Click() { host_.RedrawPattern(); }

}  // namespace kalido
