/*
 * Shows one captioned slider; when its value changes, the handler writes the number into the
 * caption before it asks the host for a redraw.
 */
#include "ui/pages/web_page.h"

#include "ui/widgets/control_factory.h"

namespace kalido {

WebPage::WebPage(PageHost& host) : host_(host) {
  Web1_L1 = MakeLabel(this, "Web1_L1", "Number of steps", {24, 8, 145, 17});
  Web1_1 = MakeSlider(this, "Web1_1", {16, 24, 273, 25}, 5, /*pageStep=*/2);
  connect(Web1_1, &QSlider::valueChanged, this, &WebPage::Web1_1Change);
}

void WebPage::Web1_1Change() {
  Web1_L1->setText(QString::asprintf("Number of steps = %d", Web1_1->value()));
  host_.RedrawPattern();
}

}  // namespace kalido
