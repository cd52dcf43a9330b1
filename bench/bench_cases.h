#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kalido::bench {

using Settings = std::vector<std::pair<std::string, std::string>>;

// One row of the benchmark table: a generator page with its controls set as a
// user would set them, in order, from the start-up state.
struct PageCase {
  int page;
  std::string label;  // "defaults" or what makes the heavy case heavy
  bool heaviest;      // judged against the one-frame target instead of the slider one
  Settings settings;
  std::string slider;  // the page's first slider, moved by one step in the slider benchmark
};

// Every page at its start-up values and at the settings that make it do the most
// work: the maxima of the sliders that add objects, points or pen width.
inline std::vector<PageCase> PageCases() {
  const Settings wide = {{"LW_CB1", "1"}, {"LW_1", "32"}};
  auto with = [](Settings a, const Settings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<PageCase> cases;
  const std::map<int, std::string> firstSlider = {
      {0, "epic1_1"},  {1, "Liss1_1"}, {2, "Rays1_1"}, {3, "Rays2_1"}, {4, "Fill1_1"},
      {5, "Line1_1"},  {6, "Line2_1"}, {7, "Line4_1"}, {8, "Line3_1"}, {9, "Web1_1"},
      {10, "Liss2_1"}, {11, "MTB1"},   {12, "RTB1"},   {13, "OC_TB1"}};
  auto add = [&](int page, std::string label, Settings settings) {
    const bool heaviest = label != "defaults";
    cases.push_back({page, std::move(label), heaviest, std::move(settings), firstSlider.at(page)});
  };
  add(13, "defaults", {});
  for (const char* spread : {"0", "1", "2"}) {
    static const char* kSpreadNames[] = {"random", "up", "down"};
    const std::string name = kSpreadNames[spread[0] - '0'];
    for (const char* max : {"70", "10"})
      add(13, "1000 " + name + " max " + max,
          {{"OC_TB1", "1000"}, {"OC_TB2", max}, {"OC_RG1", spread}});
  }
  add(0, "defaults", {});
  add(0, "2000 steps", {{"epic1_1", "2000"}});
  add(1, "defaults", {});
  add(1, "2000 steps dec x", {{"Liss1_1", "2000"}, {"Liss1_CB1", "1"}});
  add(2, "defaults", {});
  add(2, "180 random wide",
      with({{"Rays1_1", "180"}, {"Rays1_CB2", "1"}, {"Color_LC2", "1"}}, wide));
  add(3, "defaults", {});
  add(3, "500 wide", with({{"Rays2_1", "500"}, {"Rays2_2", "100"}, {"Color_LC2", "1"}}, wide));
  add(4, "defaults", {});
  add(4, "500 size 200 wide",
      with({{"Fill1_1", "500"},
            {"Fill1_2", "200"},
            {"Fill1_3", "0"},
            {"Color_LC2", "1"},
            {"Color_FC4", "1"}},
           wide));
  add(5, "defaults", {});
  add(5, "500", {{"Line1_1", "500"}});
  add(6, "defaults", {});
  add(6, "2000 masked wide",
      with({{"Line2_1", "2000"},
            {"Line2_2", "100"},
            {"Line2_RB3", "1"},
            {"Mask_CB1", "1"},
            {"Color_LC4", "1"}},
           wide));
  add(7, "defaults", {});
  add(7, "1000 masked wide",
      with({{"Line4_1", "1000"},
            {"Line4_2", "200"},
            {"Line4_3", "0"},
            {"Line4_4", "360"},
            {"Mask_CB1", "1"}},
           wide));
  add(8, "defaults", {});
  add(8, "1000", {{"Line3_1", "1000"}, {"Line3_2", "15"}, {"Line3_3", "100"}, {"Line3_4", "180"}});
  add(9, "defaults", {});  // 100 lines, the slider's maximum, is the start value
  add(10, "defaults", {});
  add(10, "5000 steps", {{"Liss2_1", "5000"}, {"Liss2_F", "1"}});
  add(11, "defaults", {});
  add(11, "100 quads", {{"MTB1", "100"}, {"RadioGroup1", "0"}});
  add(11, "100 hexagons", {{"MTB1", "100"}, {"RadioGroup1", "1"}});
  add(12, "defaults", {});
  add(12, "R0 1 L 3 A 3", {{"RTB1", "1"}, {"RTB2", "3"}, {"RTB3", "3"}});
  return cases;
}

}  // namespace kalido::bench
