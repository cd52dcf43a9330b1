/*
 * Links the generator pages of the engine's registry to the widgets that show them, through one
 * constant table. CreateGeneratorPage turns an index into a page id, finds that id's row, calls
 * the row's create function and names the result. Pages that need no special behaviour share
 * DataPage and differ only in their items, while the others have a class of their own.
 */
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
  // No parent is passed, so the caller takes over the widget and has to give it a parent or delete
  // it.
  return new Page(host);
}

// A page that is plain data: its items in the engine's page layouts.
template <PageId Id>
QWidget* MakeData(PageHost& host) {
  // The id is a template argument because create takes nothing but the host: this way each data
  // page gets a function of its own with the signature the table needs.
  return new DataPage(host, PageItems(Id));
}

// Spin boxes with their step buttons, the radio group whose slider maximum follows
// another, and the Rays pages (drawn only while shown, dragged points) are written
// by hand.
constexpr auto kPageWidgets = std::to_array<GeneratorPageWidget>({
    {PageId::Rapid, "TabSheet10", &Make<RapidPage>},
    {PageId::Liss1, "TabSheet8", &Make<Liss1Page>},
    {PageId::Rays1, "TabSheet1", &Make<Rays1Page>},
    {PageId::Rays2, "TabSheet2", &Make<Rays2Page>},
    {PageId::ObjFill, "TabSheet3", &MakeData<PageId::ObjFill>},
    {PageId::RndPath, "TabSheet4", &MakeData<PageId::RndPath>},
    {PageId::RndPoints, "TabSheet5", &MakeData<PageId::RndPoints>},
    {PageId::RndLines, "TabSheet9", &MakeData<PageId::RndLines>},
    {PageId::CrvLine, "TabSheet7", &MakeData<PageId::CrvLine>},
    {PageId::Web, "TabSheet11", &MakeData<PageId::Web>},
    {PageId::Liss2, "TabSheet13", &Make<Liss2Page>},
    {PageId::Mosaic, "TabSheet14", &MakeData<PageId::Mosaic>},
    {PageId::Radial, "TabSheet15", &MakeData<PageId::Radial>},
    {PageId::NonOverlap, "TabSheet16", &Make<NonOverlapPage>},
});

}  // namespace

std::span<const GeneratorPageWidget> GeneratorPageWidgets() { return kPageWidgets; }

// Searches the rows by id, since their order says nothing about the page index. The returned
// reference points into the constant table and stays valid for the whole run.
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
  // The name is set after construction, so a page's constructor can't rely on it.
  page->setObjectName(row.sheetName);
  return page;
}

}  // namespace kalido
