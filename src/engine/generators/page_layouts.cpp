/*
 * Holds the widget rows of the generator pages as constexpr tables and answers lookups in them.
 * Small builders fill in a PageItem per widget, the page tables string these together in creation
 * order, and kPages maps a page's index to its table. PageItems picks the table by id,
 * PageItemNamed searches it by name, and SliderCaption turns a found slider and a position into
 * the text for its caption label. The results of the two lookups point into the tables themselves,
 * so nothing is built or owned at run time; only captions are new strings.
 */
#include "engine/generators/page_layouts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace kalido {
namespace {

using K = PageItem::Kind;

constexpr PageItem GroupBox(const char* name, const char* caption, PagePlace place) {
  return {K::GroupBox, name, place, caption};
}
// A slider inside group box `box`, which shows its caption.
constexpr PageItem BoxedSlider(const char* name, const char* box, PagePlace place, int tickInterval,
                               int pageStep, int lineStep, const char* format) {
  // The box name fills captionLabel here and `inside` below, so the slider writes its caption into
  // the same frame that holds it. This is also the builder that takes a line step; Slider and
  // CaptionSlider leave it at 1.
  PageItem item{K::Slider, name, place, nullptr, tickInterval, pageStep, lineStep, box, format};
  item.inside = box;
  return item;
}
constexpr PageItem SpinBox(const char* name, PagePlace place) { return {K::SpinBox, name, place}; }
constexpr PageItem StepButton(const char* name, const char* text, int tag, PagePlace place) {
  PageItem item{K::StepButton, name, place, text};
  // The tag is the last member of PageItem, so it is set by name instead of spelling out the
  // slider and list members before it.
  item.tag = tag;
  return item;
}
// The item keeps a span over `items`, not a copy, so the array has to outlive it. The lists below
// are namespace-scope constants for that reason.
constexpr PageItem ComboBox(const char* name, std::span<const char* const> items, PagePlace place) {
  PageItem item{K::ComboBox, name, place};
  item.items = items;
  return item;
}

// One arm of Rapid: its length slider, then its speed.
#define KALIDO_RAPID_ARM(label, r, slider, speedLabel, p, spin, top)                  \
  Label(label, r, {8, (top) + 4, 20, 17}), Slider(slider, {28, top, 150, 25}, 5, 10), \
      Label(speedLabel, p, {190, (top) + 4, 16, 17}), SpinBox(spin, {208, (top) + 2, 81, 21})

// Each arm expands to four items with no comma after the last, and the other places derive from
// `top`: with top = 64 the two labels sit at 68 and the spin box at 66, which lines them up with
// the slider. Arms are 36 points apart.
constexpr PageItem kRapid[] = {
    Label("epic1_L1", "Number of steps", {16, 8, 200, 17}),
    CaptionSlider("epic1_1", {8, 24, 281, 25}, 50, 10, "epic1_L1", "Number of steps = %1"),
    KALIDO_RAPID_ARM("Label5", "R1", "epic1_R1", "Label2", "p1", "ESS1", 64),
    KALIDO_RAPID_ARM("Label6", "R2", "epic1_R2", "Label3", "p2", "ESS2", 100),
    KALIDO_RAPID_ARM("Label7", "R3", "epic1_R3", "Label4", "p3", "ESS3", 136),
};
#undef KALIDO_RAPID_ARM

// A row of a Lissajous page: caption, spin box, and its two step buttons (tag `n`).
#define KALIDO_SPIN_ROW(label, caption, spin, plus, minus, n, top)                 \
  Label(label, caption, {8, (top) + 3, 72, 17}), SpinBox(spin, {82, top, 97, 21}), \
      StepButton(plus, "+.01", n, {184, top, 36, 21}),                             \
      StepButton(minus, "-.01", n, {222, top, 36, 21})

// Rows top to bottom: frequency of x (SS1), frequency of y (SS3), phase (SS2).
constexpr PageItem kLiss1[] = {
    Label("Liss1_L1", "Number of steps", {16, 8, 200, 17}),
    CaptionSlider("Liss1_1", {8, 24, 281, 25}, 50, 10, "Liss1_L1", "Number of steps = %1"),
    KALIDO_SPIN_ROW("Liss1_LF1", "Frequency 1", "SS1", "SpeedButton1", "SpeedButton5", 1, 60),
    KALIDO_SPIN_ROW("Liss1_LF2", "Frequency 2", "SS3", "SpeedButton3", "SpeedButton7", 3, 88),
    KALIDO_SPIN_ROW("Liss1_LF3", "Delta phase", "SS2", "SpeedButton2", "SpeedButton6", 2, 116),
    CheckBox("Liss1_CB1", "Dec X", {8, 152, 97, 17}),
    CheckBox("Liss1_CB2", "Dec Y", {8, 176, 97, 17}),
};

constexpr PageItem kRays1[] = {
    Label("Rays1_L1", "Number of rays", {24, 8, 145, 17}),
    CaptionSlider("Rays1_1", {16, 24, 273, 25}, 10, 10, "Rays1_L1", "Number of rays = %1"),
    CheckBox("Rays1_CB2", "Random", {24, 64, 97, 17}),
};

constexpr PageItem kRays2[] = {
    Label("Rays2_L1", "Number of rays", {24, 8, 145, 17}),
    // No page step is given for this slider; the usual 10 serves.
    CaptionSlider("Rays2_1", {16, 24, 273, 25}, 10, 10, "Rays2_L1", "Number of rays = %1"),
    Label("Rays2_L2", "Spread", {24, 64, 145, 17}),
    CaptionSlider("Rays2_2", {16, 80, 273, 25}, 5, 1, "Rays2_L2", "Spread = %1 %"),
};

// ReadObjFillSettings looks these controls up by the same names, so a rename has to be made in
// both places. "Equal sides" is created before the radio buttons and therefore precedes them in
// focus order, although it stands to their right. The space that ends the "Max. size" format is
// part of the caption.
constexpr PageItem kObjFill[] = {
    Label("Fill1_L1", "Number of objects", {24, 8, 200, 17}),
    CaptionSlider("Fill1_1", {16, 24, 273, 25}, 10, 2, "Fill1_L1", "Number of objects = %1"),
    Label("Fill1_L2", "Max. size", {24, 56, 200, 17}),
    CaptionSlider("Fill1_2", {16, 72, 273, 25}, 5, 1, "Fill1_L2", "Max. size = %1 "),
    Label("Fill1_L3", "Spread", {24, 104, 200, 17}),
    CaptionSlider("Fill1_3", {16, 120, 273, 25}, 5, 1, "Fill1_L3", "Spread = %1 %"),
    CheckBox("Fill1_CB1", "Equal sides", {170, 160, 115, 17}),
    RadioButton("Fill1_RB1", "Ellipses", {24, 160, 140, 17}),
    RadioButton("Fill1_RB2", "Rectangles", {24, 180, 140, 17}),
    RadioButton("Fill1_RB3", "Lines", {24, 200, 140, 17}),
};

constexpr PageItem kRndPath[] = {
    Label("Line1_L1", "Number of points", {24, 8, 200, 17}),
    CaptionSlider("Line1_1", {16, 24, 273, 25}, 10, 2, "Line1_L1", "Number of points = %1"),
};

constexpr PageItem kRndPoints[] = {
    Label("Line2_L1", "Number of lines", {24, 8, 200, 17}),
    CaptionSlider("Line2_1", {16, 24, 273, 25}, 50, 2, "Line2_L1", "Number of lines = %1"),
    Label("Line2_L2", "Line width spread", {24, 56, 200, 17}),
    CaptionSlider("Line2_2", {16, 72, 273, 25}, 5, 1, "Line2_L2", "Line width spread = %1 %"),
    WrappedLabel("Label1", "(!) Only if 'Line width depends of length' launched",
                 {24, 100, 265, 30}),
    RadioButton("Line2_RB1", "Horizontal stroke", {24, 140, 150, 17}),
    RadioButton("Line2_RB2", "Vertical stroke", {24, 160, 150, 17}),
    RadioButton("Line2_RB3", "Diagonal stroke", {24, 180, 150, 17}),
};

// The first label starts as "Number of objects" and reads "Number of lines = ..." once its slider
// has written its caption. The two spaces before "deg" are part of the text as well.
constexpr PageItem kRndLines[] = {
    Label("Line4_L1", "Number of objects", {24, 8, 200, 17}),
    CaptionSlider("Line4_1", {16, 24, 273, 25}, 25, 2, "Line4_L1", "Number of lines = %1"),
    Label("Line4_L2", "Max. length", {24, 56, 200, 17}),
    CaptionSlider("Line4_2", {16, 72, 273, 25}, 5, 1, "Line4_L2", "Max. length = %1 "),
    Label("Line4_L3", "Length spread", {24, 104, 200, 17}),
    CaptionSlider("Line4_3", {16, 120, 273, 25}, 12, 1, "Line4_L3", "Length spread = %1 %"),
    Label("Line4_L4", "Max angle", {24, 152, 200, 17}),
    CaptionSlider("Line4_4", {16, 168, 273, 25}, 12, 1, "Line4_L4", "Max angle = %1  deg"),
};

constexpr PageItem kCrvLine[] = {
    Label("Line3_L1", "Number of steps", {24, 8, 200, 17}),
    CaptionSlider("Line3_1", {16, 24, 273, 25}, 25, 2, "Line3_L1", "Number of steps = %1"),
    Label("Line3_L2", "Max length", {24, 56, 200, 17}),
    CaptionSlider("Line3_2", {16, 72, 273, 25}, 1, 1, "Line3_L2", "Max length = %1 "),
    Label("Line3_L3", "Length spread", {24, 104, 200, 17}),
    CaptionSlider("Line3_3", {16, 120, 273, 25}, 5, 1, "Line3_L3", "Length spread = %1 %"),
    Label("Line3_L4", "Max angle", {24, 152, 200, 17}),
    CaptionSlider("Line3_4", {16, 168, 273, 25}, 5, 1, "Line3_L4", "Max angle = %1 "),
};

constexpr PageItem kWeb[] = {
    Label("Web1_L1", "Number of steps", {24, 8, 145, 17}),
    CaptionSlider("Web1_1", {16, 24, 273, 25}, 5, 2, "Web1_L1", "Number of steps = %1"),
};

// Positions in the list count from 0, so the control table's maximum for Liss2_F must be the
// number of entries less one, here 1. Adding a formula means raising that maximum too.
constexpr const char* kFormulas[] = {"r*sin(f3*f)", "r*sin(f)*cos(f3*f)"};
// Step button tags follow the rows here, 1 to 4, and tag n belongs to spin box Liss2_(n + 1). In
// kLiss1 they follow the digit in the spin box name instead, so its second row carries tag 3.
constexpr PageItem kLiss2[] = {
    Label("Liss2_L1", "Number of steps", {16, 8, 200, 17}),
    CaptionSlider("Liss2_1", {8, 24, 281, 25}, 100, 10, "Liss2_L1", "Number of steps = %1"),
    KALIDO_SPIN_ROW("Label9", "Frequency 1", "Liss2_2", "SpeedButton16", "SpeedButton17", 1, 58),
    KALIDO_SPIN_ROW("Label10", "Frequency 2", "Liss2_3", "SpeedButton18", "SpeedButton19", 2, 86),
    KALIDO_SPIN_ROW("Label11", "Frequency 3", "Liss2_4", "SpeedButton20", "SpeedButton21", 3, 114),
    KALIDO_SPIN_ROW("Label12", "Delta phase", "Liss2_5", "SpeedButton22", "SpeedButton23", 4, 142),
    ComboBox("Liss2_F", kFormulas, {8, 174, 150, 21}),
    Label("Label8", "Tip: keep f1=f2", {166, 177, 120, 17}),
};
#undef KALIDO_SPIN_ROW

constexpr const char* kCellShapes[] = {"Quad", "Hexagon"};
// These sliders have no caption format, so SliderCaption yields an empty string for them and their
// labels keep the stored text.
constexpr PageItem kMosaic[] = {
    Label("Label13", "# of cells", {24, 8, 145, 17}),
    Slider("MTB1", {16, 24, 273, 25}, 5, 2),
    Label("Label14", "Deform, %", {24, 64, 145, 17}),
    Slider("MTB2", {16, 80, 273, 25}, 5, 2),
    Label("Label15", "Cell Spacing", {24, 120, 145, 17}),
    Slider("MTB3", {16, 136, 273, 25}, 1, 2),
    RadioGroupItem("RadioGroup1", "Cell Shape", kCellShapes, 1, {88, 176, 129, 57}),
};

constexpr PageItem kRadial[] = {
    Label("Label16", "Inside radius", {24, 8, 145, 17}),  Slider("RTB1", {16, 24, 273, 25}, 5, 2),
    Label("Label17", "Radial length", {24, 64, 145, 17}), Slider("RTB2", {16, 80, 273, 25}, 1, 2),
    Label("Label18", "Arc length", {24, 120, 145, 17}),   Slider("RTB3", {16, 136, 273, 25}, 1, 2),
};

// The stored captions of the boxes differ from the ones their sliders write.
constexpr PagePlace kSliderInBox{8, 24, 249, 25};
constexpr const char* kSpreadTypes[] = {"Random", "Up", "Down"};
// Each box must come before the slider inside it, because the slider refers to it by name both as
// its parent and as its caption label. Slider places count from the corner of the box, which lets
// all three share kSliderInBox: 8 + 249 = 257 fits the box width of 265. The minimum radius
// (OC_TB3) stands above the maximum (OC_TB2), against the order of their numbers.
constexpr PageItem kNonOverlap[] = {
    GroupBox("OC_GB1", "# of shapes = 600", {16, 8, 265, 57}),
    BoxedSlider("OC_TB1", "OC_GB1", kSliderInBox, 50, 100, 50, "# of Shapes = %1"),
    GroupBox("OC_GB3", "Min. radius = 0", {16, 72, 265, 57}),
    BoxedSlider("OC_TB3", "OC_GB3", kSliderInBox, 1, 5, 1, "Min radius = %1"),
    GroupBox("OC_GB2", "Max. radius = 50", {16, 136, 265, 57}),
    BoxedSlider("OC_TB2", "OC_GB2", kSliderInBox, 2, 5, 1, "Max radius = %1"),
    RadioGroupItem("OC_RG1", "Spread type", kSpreadTypes, 3, {16, 200, 265, 49}),
};

// Indexed by PageId; checked against the registry's order below.
constexpr std::array<std::span<const PageItem>, kGeneratorPageCount> kPages = {
    kRapid,    kLiss1,   kRays1, kRays2, kObjFill, kRndPath, kRndPoints,
    kRndLines, kCrvLine, kWeb,   kLiss2, kMosaic,  kRadial,  kNonOverlap,
};

}  // namespace

std::span<const PageItem> PageItems(PageId id) {
  const int index = PageIndex(id);
  // std::array's operator[] does not check its index, so both ends are tested first. A value such
  // as PageId::Count ends here.
  if (index < 0 || index >= kGeneratorPageCount)
    throw std::logic_error("no generator page " + std::to_string(index));
  return kPages[static_cast<std::size_t>(index)];
}

// The search is linear and the first match wins, which is enough because names are unique within a
// page. The reference points into a constant table and stays valid for the whole run.
const PageItem& PageItemNamed(PageId id, std::string_view name) {
  const std::span<const PageItem> items = PageItems(id);
  // item.name is a plain C string; comparing it with a string_view compares the characters, not
  // the pointers.
  const auto it = std::find_if(items.begin(), items.end(),
                               [name](const PageItem& item) { return item.name == name; });
  if (it == items.end())
    throw std::logic_error("page " + std::string(GeneratorPageAt(id).caption) + " has no item " +
                           std::string(name));
  return *it;
}

std::string SliderCaption(const PageItem& slider, int position) {
  // A string_view must not be built from a null pointer, so sliders without a format leave before
  // the loop.
  if (!slider.captionFormat) return {};
  const std::string number = std::to_string(position);
  std::string text;
  // Each pass copies the text up to the next mark, adds the number and drops both from `rest`.
  // With "Spread = %1 %" and position 7, the mark is at 9: "Spread = " and "7" are added, " %"
  // remains, and the next pass finds no mark and adds it as it is. A format that ends in the mark
  // leaves `rest` empty, which ends the loop. The number goes only into `text`, so it is never
  // searched for marks.
  for (std::string_view rest = slider.captionFormat; !rest.empty();) {
    const std::size_t at = rest.find("%1");
    if (at == std::string_view::npos) {
      text += rest;
      break;
    }
    text += rest.substr(0, at);
    text += number;
    // Skips the two characters of the mark along with the text before it; without this the same
    // mark would be found forever.
    rest.remove_prefix(at + 2);
  }
  return text;
}

}  // namespace kalido
