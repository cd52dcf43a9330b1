/*
 * Builds three sliders under fixed labels and sends their value changes to the Mosaic page's
 * static handler, handing it this page's host.
 */
#include "ui/pages/radial_page.h"

#include "ui/pages/mosaic_page.h"
#include "ui/widgets/control_factory.h"

namespace kalido {

RadialPage::RadialPage(PageHost& host) : host_(host) {
  Label16 = MakeLabel(this, "Label16", "Inside radius", {24, 8, 145, 17});
  RTB1 = MakeSlider(this, "RTB1", {16, 24, 273, 25}, 5, /*pageStep=*/2);
  Label17 = MakeLabel(this, "Label17", "Radial length", {24, 64, 145, 17});
  RTB2 = MakeSlider(this, "RTB2", {16, 80, 273, 25}, 1, /*pageStep=*/2);
  Label18 = MakeLabel(this, "Label18", "Arc length", {24, 120, 145, 17});
  RTB3 = MakeSlider(this, "RTB3", {16, 136, 273, 25}, 1, /*pageStep=*/2);

  // The lambda drops the new value; passing this as context ends the connections when the page is
  // destroyed.
  for (QSlider* slider : {RTB1, RTB2, RTB3})
    connect(slider, &QSlider::valueChanged, this, [this] { MosaicPage::MTB1Change(host_); });
}

}  // namespace kalido
