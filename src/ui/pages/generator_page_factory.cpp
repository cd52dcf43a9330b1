#include "ui/pages/generator_page_factory.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "ui/pages/data_page.h"
#include "ui/pages/liss1_page.h"
#include "ui/pages/liss2_page.h"
#include "ui/pages/non_overlap_page.h"
#include "ui/pages/rapid_page.h"
#include "ui/pages/rays1_page.h"
#include "ui/pages/rays2_page.h"

namespace kalido {
namespace {

template <class Page>
QWidget* Make(PageHost& host) {
  return new Page(host);
}

template <const auto& Items>
QWidget* MakeData(PageHost& host) {
  return new DataPage(host, Items);
}

// The pages that are plain data: their widgets in creation order.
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

constexpr const char* kCellShapes[] = {"Quad", "Hexagon"};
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

// Spin boxes with their step buttons, the radio group whose slider maximum follows
// another, and the Rays pages (drawn only while shown, dragged points) are written
// by hand.
constexpr auto kPageWidgets = std::to_array<GeneratorPageWidget>({
    {PageId::Rapid, "TabSheet10", &Make<RapidPage>},
    {PageId::Liss1, "TabSheet8", &Make<Liss1Page>},
    {PageId::Rays1, "TabSheet1", &Make<Rays1Page>},
    {PageId::Rays2, "TabSheet2", &Make<Rays2Page>},
    {PageId::ObjFill, "TabSheet3", &MakeData<kObjFill>},
    {PageId::RndPath, "TabSheet4", &MakeData<kRndPath>},
    {PageId::RndPoints, "TabSheet5", &MakeData<kRndPoints>},
    {PageId::RndLines, "TabSheet9", &MakeData<kRndLines>},
    {PageId::CrvLine, "TabSheet7", &MakeData<kCrvLine>},
    {PageId::Web, "TabSheet11", &MakeData<kWeb>},
    {PageId::Liss2, "TabSheet13", &Make<Liss2Page>},
    {PageId::Mosaic, "TabSheet14", &MakeData<kMosaic>},
    {PageId::Radial, "TabSheet15", &MakeData<kRadial>},
    {PageId::NonOverlap, "TabSheet16", &Make<NonOverlapPage>},
});

}  // namespace

std::span<const GeneratorPageWidget> GeneratorPageWidgets() { return kPageWidgets; }

const GeneratorPageWidget& GeneratorPageWidgetFor(PageId id) {
  const auto it = std::find_if(kPageWidgets.begin(), kPageWidgets.end(),
                               [id](const GeneratorPageWidget& w) { return w.id == id; });
  if (it == kPageWidgets.end())
    throw std::logic_error("no page widget for generator page " +
                           std::string(GeneratorPageAt(id).caption));
  return *it;
}

QWidget* CreateGeneratorPage(int index, PageHost& host) {
  const GeneratorPageWidget& row = GeneratorPageWidgetFor(GeneratorPageAt(index).id);
  QWidget* page = row.create(host);
  page->setObjectName(row.sheetName);
  return page;
}

}  // namespace kalido
