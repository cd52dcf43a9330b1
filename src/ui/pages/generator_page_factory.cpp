#include "ui/pages/generator_page_factory.h"

#include <array>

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

const char* GeneratorSheetName(int index) {
  static constexpr std::array<const char*, 14> kNames{
      "TabSheet10", "TabSheet8",  "TabSheet1",  "TabSheet2", "TabSheet3",
      "TabSheet4",  "TabSheet5",  "TabSheet9",  "TabSheet7", "TabSheet11",
      "TabSheet13", "TabSheet14", "TabSheet15", "TabSheet16"};
  return kNames.at(index);
}

QWidget* CreateGeneratorPage(int index, PageHost& host) {
  switch (index) {
    case 0:
      return new RapidPage(host);
    case 1:
      return new Liss1Page(host);
    case 2:
      return new Rays1Page(host);
    case 3:
      return new Rays2Page(host);
    case 4:
      return new ObjFillPage(host);
    case 5:
      return new RndPathPage(host);
    case 6:
      return new RndPointsPage(host);
    case 7:
      return new RndLinesPage(host);
    case 8:
      return new CrvLinePage(host);
    case 9:
      return new WebPage(host);
    case 10:
      return new Liss2Page(host);
    case 11:
      return new MosaicPage(host);
    case 12:
      return new RadialPage(host);
    case 13:
      return new NonOverlapPage(host);
    default:
      return nullptr;
  }
}

}  // namespace kalido
