#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/controls/control_values.h"
#include "engine/generators/generator.h"

namespace kalido {

// The settings at which each page's generator does the most work: the most objects,
// the largest or widest ones, colours that draw two random numbers each, and the
// placement mask where it adds a candidate search. Used by the extreme-settings
// sweep and by the benchmark that states how long such a run may take.
inline const ControlSettings& HeaviestSettings(int page) {
  // Wide pens and the colour rule with the most random draws.
  auto heavy = [](ControlSettings own, bool mask) {
    own.insert(own.end(),
               {{"LW_CB1", "1"}, {"LW_1", "32"}, {"Color_LC4", "1"}, {"Color_FC4", "1"}});
    if (mask) own.push_back({"Mask_CB1", "1"});
    return own;
  };
  static const std::array<ControlSettings, kGeneratorPageCount> kHeaviest{{
      // Rapid: the most points, arms reaching far past the square.
      heavy({{"epic1_1", "2000"},
             {"epic1_R1", "150"},
             {"epic1_R2", "150"},
             {"epic1_R3", "150"},
             {"ESS1", "2"},
             {"ESS2", "2"},
             {"ESS3", "2"}},
            false),
      // Liss1: the most points at full amplitude, fastest frequencies.
      heavy({{"Liss1_1", "2000"}, {"SS1", "6.28"}, {"SS2", "6.28"}, {"SS3", "6.28"}}, false),
      heavy({{"Rays1_1", "180"}, {"Rays1_CB2", "1"}}, false),
      heavy({{"Rays2_1", "500"}, {"Rays2_2", "100"}}, false),
      // OBJ Fill: no spread, so every ellipse has the largest size, 200.
      heavy({{"Fill1_1", "500"},
             {"Fill1_2", "200"},
             {"Fill1_3", "0"},
             {"Fill1_CB1", "0"},
             {"Fill1_RB1", "1"}},
            false),
      heavy({{"Line1_1", "500"}}, false),
      // Rnd points: no spread gives every stroke the widest pen; the start-up mask
      // turns on the candidate search.
      heavy({{"Line2_1", "2000"}, {"Line2_2", "0"}, {"Line2_RB3", "1"}}, true),
      heavy({{"Line4_1", "1000"}, {"Line4_2", "200"}, {"Line4_3", "0"}, {"Line4_4", "360"}}, true),
      heavy({{"Line3_1", "1000"}, {"Line3_2", "15"}, {"Line3_3", "0"}, {"Line3_4", "180"}}, false),
      heavy({{"Web1_1", "100"}, {"Color_LC2", "1"}}, false),
      heavy({{"Liss2_1", "5000"},
             {"Liss2_2", "6.28"},
             {"Liss2_3", "6.28"},
             {"Liss2_4", "6.28"},
             {"Liss2_5", "6.28"},
             {"Liss2_F", "1"}},
            false),
      // Mosaic: the most cells (quads), folded by the largest deformation and grown
      // over their neighbours by the most negative spacing.
      heavy({{"MTB1", "100"}, {"MTB2", "120"}, {"MTB3", "-10"}, {"RadioGroup1", "0"}}, false),
      // Radial: the smallest inner radius, ring width and arc give the most segments.
      heavy({{"RTB1", "1"}, {"RTB2", "3"}, {"RTB3", "3"}}, false),
      // NonOverlap: the most circles, "Down" radii up to 311 times the largest
      // maximum, so that most candidates are rejected against a long list.
      heavy({{"OC_TB1", "1000"}, {"OC_TB2", "70"}, {"OC_TB3", "0"}, {"OC_RG1", "2"}}, false),
  }};
  return kHeaviest.at(page);
}

}  // namespace kalido
