#include "ui/pages/generator_page_factory.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "ui/pages/crv_line_page.h"
#include "ui/pages/liss1_page.h"
#include "ui/pages/liss2_page.h"
#include "ui/pages/mosaic_page.h"
#include "ui/pages/non_overlap_page.h"
#include "ui/pages/obj_fill_page.h"
#include "ui/pages/radial_page.h"
#include "ui/pages/rapid_page.h"
#include "ui/pages/rays1_page.h"
#include "ui/pages/rays2_page.h"
#include "ui/pages/rnd_lines_page.h"
#include "ui/pages/rnd_path_page.h"
#include "ui/pages/rnd_points_page.h"
#include "ui/pages/web_page.h"

namespace kalido {
namespace {

template <class Page>
QWidget* Make(PageHost& host) {
  return new Page(host);
}

constexpr auto kPageWidgets = std::to_array<GeneratorPageWidget>({
    {PageId::Rapid, "TabSheet10", &Make<RapidPage>},
    {PageId::Liss1, "TabSheet8", &Make<Liss1Page>},
    {PageId::Rays1, "TabSheet1", &Make<Rays1Page>},
    {PageId::Rays2, "TabSheet2", &Make<Rays2Page>},
    {PageId::ObjFill, "TabSheet3", &Make<ObjFillPage>},
    {PageId::RndPath, "TabSheet4", &Make<RndPathPage>},
    {PageId::RndPoints, "TabSheet5", &Make<RndPointsPage>},
    {PageId::RndLines, "TabSheet9", &Make<RndLinesPage>},
    {PageId::CrvLine, "TabSheet7", &Make<CrvLinePage>},
    {PageId::Web, "TabSheet11", &Make<WebPage>},
    {PageId::Liss2, "TabSheet13", &Make<Liss2Page>},
    {PageId::Mosaic, "TabSheet14", &Make<MosaicPage>},
    {PageId::Radial, "TabSheet15", &Make<RadialPage>},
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
