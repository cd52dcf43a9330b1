/*
 * Maps a generator page's index to its sheet name and, for three of the indexes, to a new page
 * widget tied to the host.
 */
#include "ui/generator_page_factory.h"

#include <array>

#include "generators/rays1_page.h"
#include "generators/rays2_page.h"
#include "generators/web_page.h"

namespace kalido {

const char* GeneratorSheetName(int index) {
  static constexpr std::array<const char*, 14> kNames{
      "TabSheet10", "TabSheet8",  "TabSheet1",  "TabSheet2", "TabSheet3",
      "TabSheet4",  "TabSheet5",  "TabSheet9",  "TabSheet7", "TabSheet11",
      "TabSheet13", "TabSheet14", "TabSheet15", "TabSheet16"};
  // at() throws std::out_of_range for an index outside 0..13, negative ones included.
  return kNames.at(index);
}

// Gives nullptr for every index but 2, 3 and 9, so test the result before use.
QWidget* CreateGeneratorPage(int index, PageHost& host) {
  switch (index) {
    case 2:
      return new Rays1Page(host);
    case 3:
      return new Rays2Page(host);
    case 9:
      return new WebPage(host);
    default:
      return nullptr;
  }
}

}  // namespace kalido
