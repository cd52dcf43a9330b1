#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/generators/page_registry.h"

namespace kalido::bench {

using Settings = ControlSettings;

// One row of the benchmark table: a generator page with its controls set as a
// user would set them, in order, from the start-up state.
struct PageCase {
  int page;
  std::string label;  // "defaults" or what makes the heavy case heavy
  bool heaviest;      // judged against the one-frame target instead of the slider one
  Settings settings;
  std::string slider;  // the page's first slider, moved by one step in the slider benchmark
};

// Every page at its start-up values and at its heaviest settings (the project's
// registry's heaviest settings: the maxima of the sliders that add objects, points or pen
// width, the colour rules with the most draws, the mask where it adds a search),
// and a few more heavy cases: NonOverlap's 1000 circles with each spread type at
// the largest and smallest maximum radius, and Mosaic's hexagons.
inline std::vector<PageCase> PageCases() {
  std::vector<PageCase> cases;
  auto add = [&](int page, std::string label, Settings settings) {
    const bool heaviest = label != "defaults";
    cases.push_back(
        {page, std::move(label), heaviest, std::move(settings), GeneratorPageAt(page).mainSlider});
  };
  // The start-up page first, then the others in tab order.
  std::vector<PageId> order{kStartPage};
  for (const GeneratorPage& page : GeneratorPages())
    if (page.id != kStartPage) order.push_back(page.id);
  for (const PageId id : order) {
    const int page = PageIndex(id);
    add(page, "defaults", {});
    add(page, "heaviest", GeneratorPageAt(page).heaviest);
    if (id == PageId::NonOverlap) {
      static const char* kSpreadNames[] = {"random", "up", "down"};
      for (const char* spread : {"0", "1", "2"})
        for (const char* max : {"70", "10"})
          add(page, std::string("1000 ") + kSpreadNames[spread[0] - '0'] + " max " + max,
              {{"OC_TB1", "1000"}, {"OC_TB2", max}, {"OC_RG1", spread}});
    }
    if (id == PageId::Mosaic) add(page, "100 hexagons", {{"MTB1", "100"}, {"RadioGroup1", "1"}});
  }
  return cases;
}

}  // namespace kalido::bench
