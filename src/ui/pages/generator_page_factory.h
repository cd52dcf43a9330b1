#pragma once
#include <QWidget>

#include "ui/pages/page_host.h"

namespace kalido {

// The page widget of generator page `index` (0..13), or null while that page has
// none yet. Page objects are named TabSheet<N> as in the window's layout.
QWidget* CreateGeneratorPage(int index, PageHost& host);

// Object names of the generator pages by index.
const char* GeneratorSheetName(int index);

}  // namespace kalido
