#include "engine/generators/page_registry.h"

#include <array>
#include <tuple>

#include "engine/generators/crv_line.h"
#include "engine/generators/liss1.h"
#include "engine/generators/liss2.h"
#include "engine/generators/mosaic.h"
#include "engine/generators/non_overlap.h"
#include "engine/generators/obj_fill.h"
#include "engine/generators/radial.h"
#include "engine/generators/rapid.h"
#include "engine/generators/rays.h"
#include "engine/generators/rnd_lines.h"
#include "engine/generators/rnd_path.h"
#include "engine/generators/rnd_points.h"
#include "engine/generators/web.h"

namespace kalido {
namespace {

// Wide pens and the colour rule with the most random draws, on top of a page's own
// heaviest settings; the start-up mask turns on the candidate search.
ControlSettings Heavy(ControlSettings own, bool mask = false) {
  own.insert(own.end(), {{"LW_CB1", "1"}, {"LW_1", "32"}, {"Color_LC4", "1"}, {"Color_FC4", "1"}});
  if (mask) own.push_back({"Mask_CB1", "1"});
  return own;
}

// One row per page, in PageId order.
auto MakePages() {
  using P = PageId;
  using S = PointSetup;
  return std::to_array<GeneratorPage>({
      {P::Rapid, "Rapid", &Generate<&ReadRapidSettings, &DrawRapid>, S::Hidden, false, "epic1_1",
       // The most points, the three arms as long as the square holds (73 x 3 = 219 of
       // its 220-pixel half) at their start speeds, which loop the curve over the square.
       Heavy({{"epic1_1", "2000"}, {"epic1_R1", "73"}, {"epic1_R2", "73"}, {"epic1_R3", "73"}})},
      {P::Liss1, "Liss1", &Generate<&ReadLiss1Settings, &DrawLiss1>, S::Hidden, false, "Liss1_1",
       // The most points at full amplitude, fastest frequencies.
       Heavy({{"Liss1_1", "2000"}, {"SS1", "6.28"}, {"SS2", "6.28"}, {"SS3", "6.28"}})},
      {P::Rays1, "Rays 1", &Generate<&ReadRays1Settings, &DrawRays1>, S::RayFan, false, "Rays1_1",
       Heavy({{"Rays1_1", "180"}, {"Rays1_CB2", "1"}})},
      {P::Rays2, "Rays 2", &Generate<&ReadRays2Settings, &DrawRays2>, S::RayRing, false, "Rays2_1",
       Heavy({{"Rays2_1", "500"}, {"Rays2_2", "100"}})},
      {P::ObjFill, "OBJ Fill", &Generate<&ReadObjFillSettings, &DrawObjFill>, S::Hidden, false,
       "Fill1_1",
       // No spread, so every ellipse has the largest size, 200.
       Heavy({{"Fill1_1", "500"},
              {"Fill1_2", "200"},
              {"Fill1_3", "0"},
              {"Fill1_CB1", "0"},
              {"Fill1_RB1", "1"}})},
      {P::RndPath, "Rnd path", &Generate<&ReadRndPathSettings, &DrawRndPath>, S::Hidden, false,
       "Line1_1", Heavy({{"Line1_1", "500"}})},
      {P::RndPoints, "Rnd points", &Generate<&ReadRndPointsSettings, &DrawRndPoints>, S::Hidden,
       true, "Line2_1",
       // No spread gives every stroke the widest pen.
       Heavy({{"Line2_1", "2000"}, {"Line2_2", "0"}, {"Line2_RB3", "1"}}, true)},
      {P::RndLines, "Rnd lines", &Generate<&ReadRndLinesSettings, &DrawRndLines>, S::Hidden, true,
       "Line4_1",
       Heavy({{"Line4_1", "1000"}, {"Line4_2", "200"}, {"Line4_3", "0"}, {"Line4_4", "360"}},
             true)},
      {P::CrvLine, "Crv line", &Generate<&ReadCrvLineSettings, &DrawCrvLine>, S::Hidden, false,
       "Line3_1",
       Heavy({{"Line3_1", "1000"}, {"Line3_2", "15"}, {"Line3_3", "0"}, {"Line3_4", "180"}})},
      {P::Web, "Web", &Generate<&ReadWebSettings, &DrawWeb>, S::Hidden, false, "Web1_1",
       Heavy({{"Web1_1", "100"}, {"Color_LC2", "1"}})},
      {P::Liss2, "Liss2", &Generate<&ReadLiss2Settings, &DrawLiss2>, S::Hidden, false, "Liss2_1",
       Heavy({{"Liss2_1", "5000"},
              {"Liss2_2", "6.28"},
              {"Liss2_3", "6.28"},
              {"Liss2_4", "6.28"},
              {"Liss2_5", "6.28"},
              {"Liss2_F", "1"}})},
      {P::Mosaic, "Mosaic", &Generate<&ReadMosaicSettings, &DrawMosaic>, S::Hidden, true, "MTB1",
       // The most cells (quads), folded by the largest deformation and grown over
       // their neighbours by the most negative spacing.
       Heavy({{"MTB1", "100"}, {"MTB2", "120"}, {"MTB3", "-10"}, {"RadioGroup1", "0"}}),
       /*readsClock=*/true},
      {P::Radial, "Radial", &Generate<&ReadRadialSettings, &DrawRadial>, S::Hidden, true, "RTB1",
       // The smallest inner radius, ring width and arc give the most segments.
       Heavy({{"RTB1", "1"}, {"RTB2", "3"}, {"RTB3", "3"}})},
      {P::NonOverlap, "NonOverlap", &Generate<&ReadNonOverlapSettings, &DrawNonOverlap>, S::Hidden,
       false, "OC_TB1",
       // The most circles, "Down" radii up to 311 times the largest maximum, so that
       // most candidates are rejected against a long list.
       Heavy({{"OC_TB1", "1000"}, {"OC_TB2", "70"}, {"OC_TB3", "0"}, {"OC_RG1", "2"}})},
  });
}
using PageRows = decltype(MakePages());
static_assert(std::tuple_size_v<PageRows> == kGeneratorPageCount,
              "one registry row per PageId, no more and no fewer");

const PageRows& Pages() {
  static const PageRows kPages = MakePages();
  return kPages;
}

}  // namespace

std::span<const GeneratorPage> GeneratorPages() { return Pages(); }

const GeneratorPage& GeneratorPageAt(int index) {
  return Pages().at(static_cast<std::size_t>(index));
}

bool SetupPagePoints(ControlPoints& points, int index) {
  if (index < 0 || index >= kGeneratorPageCount) return false;
  return SetupPoints(points, GeneratorPageAt(index).points);
}

}  // namespace kalido
