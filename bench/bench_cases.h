#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/generators/heaviest_settings.h"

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
// HeaviestSettings: the maxima of the sliders that add objects, points or pen
// width, the colour rules with the most draws, the mask where it adds a search),
// and a few more heavy cases: NonOverlap's 1000 circles with each spread type at
// the largest and smallest maximum radius, and Mosaic's hexagons.
inline std::vector<PageCase> PageCases() {
  const std::map<int, std::string> firstSlider = {
      {0, "epic1_1"},  {1, "Liss1_1"}, {2, "Rays1_1"}, {3, "Rays2_1"}, {4, "Fill1_1"},
      {5, "Line1_1"},  {6, "Line2_1"}, {7, "Line4_1"}, {8, "Line3_1"}, {9, "Web1_1"},
      {10, "Liss2_1"}, {11, "MTB1"},   {12, "RTB1"},   {13, "OC_TB1"}};
  std::vector<PageCase> cases;
  auto add = [&](int page, std::string label, Settings settings) {
    const bool heaviest = label != "defaults";
    cases.push_back({page, std::move(label), heaviest, std::move(settings), firstSlider.at(page)});
  };
  const int order[] = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (const int page : order) {
    add(page, "defaults", {});
    add(page, "heaviest", HeaviestSettings(page));
    if (page == 13) {
      static const char* kSpreadNames[] = {"random", "up", "down"};
      for (const char* spread : {"0", "1", "2"})
        for (const char* max : {"70", "10"})
          add(13, std::string("1000 ") + kSpreadNames[spread[0] - '0'] + " max " + max,
              {{"OC_TB1", "1000"}, {"OC_TB2", max}, {"OC_RG1", spread}});
    }
    if (page == 11) add(11, "100 hexagons", {{"MTB1", "100"}, {"RadioGroup1", "1"}});
  }
  return cases;
}

}  // namespace kalido::bench
