#pragma once
#include <QWidget>
#include <span>

#include "engine/generators/page_registry.h"
#include "ui/pages/page_host.h"

namespace kalido {

// The window's side of the page registry: for each generator page, the object name
// of its page widget (TabSheet<N> as in the window's layout) and how to build it.
struct GeneratorPageWidget {
  PageId id;
  const char* sheetName;
  QWidget* (*create)(PageHost& host);
};

// One row per generator page, in no particular order.
std::span<const GeneratorPageWidget> GeneratorPageWidgets();

// The row of page `id`; a page without a row is a programming error and throws.
const GeneratorPageWidget& GeneratorPageWidgetFor(PageId id);

// The page widget of generator page `index` (a PageId index), named by its sheet name.
QWidget* CreateGeneratorPage(int index, PageHost& host);

}  // namespace kalido
