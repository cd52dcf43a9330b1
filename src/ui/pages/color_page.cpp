/*
 * Builds the page for colour choices and passes its clicks on to the PageHost. Two flat buttons
 * ask the host to load a colour map, from a file or from the clipboard, and eight radio buttons
 * share one handler that asks for a redraw. The handler does not say which button was clicked: the
 * choice is found in the check states of the public buttons. The host is held by reference and
 * must outlive the page.
 */
#include "ui/pages/color_page.h"

#include "ui/widgets/control_factory.h"
#include "ui/widgets/flat_button.h"

namespace kalido {
namespace {

constexpr const char* kChoiceCaptions[4] = {"Default", "Random", "Color Map", "Rnd Color Map"};

// Fills `buttons` in the order of kChoiceCaptions, 19 pixels apart: the last starts at 16 + 57 =
// 73 and ends at 90, inside a box 97 high. Radio buttons exclude one another within one parent, so
// a box of its own keeps each choice separate.
QGroupBox* MakeChoiceGroup(QWidget* parent, const char* name, const char* caption, QRect geometry,
                           const char* const (&buttonNames)[4], QRadioButton* (&buttons)[4]) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  group->setGeometry(geometry);
  for (int i = 0; i < 4; ++i)
    buttons[i] = MakeRadioButton(group, buttonNames[i], kChoiceCaptions[i],
                                 {6, 16 + 19 * i, geometry.width() - 8, 17});
  return group;
}

}  // namespace

ColorPage::ColorPage(PageHost& host) : host_(host) {
  SpeedButton14 =
      MakeFlatButton(this, "SpeedButton14", "From File", "Get color map from file", {4, 8, 56, 22});
  SpeedButton15 = MakeFlatButton(this, "SpeedButton15", "Clipbrd", "Get color map from clipboard",
                                 {4, 34, 56, 22});
  QRadioButton* line[4];
  QRadioButton* fill[4];
  GroupBox1 = MakeChoiceGroup(this, "GroupBox1", "Line color", {62, 0, 117, 97},
                              {"Color_LC1", "Color_LC2", "Color_LC3", "Color_LC4"}, line);
  GroupBox2 = MakeChoiceGroup(this, "GroupBox2", "Fill color", {181, 0, 117, 97},
                              {"Color_FC1", "Color_FC2", "Color_FC3", "Color_FC4"}, fill);
  // The named members must be set before the connects below read them.
  Color_LC1 = line[0], Color_LC2 = line[1], Color_LC3 = line[2], Color_LC4 = line[3];
  Color_FC1 = fill[0], Color_FC2 = fill[1], Color_FC3 = fill[2], Color_FC4 = fill[3];

  connect(SpeedButton14, &QToolButton::clicked, this, &ColorPage::SpeedButton14Click);
  connect(SpeedButton15, &QToolButton::clicked, this, &ColorPage::SpeedButton15Click);
  // `clicked` comes once per click on the button that gets checked; `toggled` would
  // also come from the partner that loses its mark and redraw twice.
  for (QRadioButton* b :
       {Color_LC1, Color_LC2, Color_LC3, Color_LC4, Color_FC1, Color_FC2, Color_FC3, Color_FC4})
    connect(b, &QRadioButton::clicked, this, &ColorPage::Color_LC1Click);
}

void ColorPage::SpeedButton14Click() { host_.LoadColorMap(PictureSource::File); }
void ColorPage::SpeedButton15Click() { host_.LoadColorMap(PictureSource::Clipboard); }
void ColorPage::Color_LC1Click() { host_.RedrawPattern(); }

}  // namespace kalido
