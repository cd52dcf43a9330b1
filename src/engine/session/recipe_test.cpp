/*
 * Compares whole command lines from RecipeText for a few settings, then searches longer recipes
 * for the parts whose order or presence matters.
 */
#include "engine/session/recipe.h"

#include <gtest/gtest.h>

#include "engine/controls/control_values.h"

namespace kalido {
namespace {

TEST(RecipeText, NamesOnlyWhatDiffersFromTheStart) {
  ControlValues values;
  ControlPoints points = ControlPoints::StartUp();
  // Page and seed are written even when nothing was changed, seed 0 included.
  EXPECT_EQ(RecipeText({13, 0, {}}, values, points, {}), "kalido-render --page 13 --seed 0");

  values.Set("Web1_1", "7");
  values.Set("Color_LC2", "1");
  values.Set("SS1", "1.21");
  values.Set("SS2", "0");  // unchanged
  values.Set("Fill1_CB1", "0");
  // Settings don't follow the order of the Set calls: Web1_1, set first, comes third.
  EXPECT_EQ(RecipeText({9, 1234, {}}, values, points, {}),
            "kalido-render --page 9 --set SS1=1.21 --set Fill1_CB1=0 --set Web1_1=7"
            " --set Color_LC2=1 --seed 1234");
}

TEST(RecipeText, PutsTheMaximumRadiusBeforeTheMinimumAndAddsClockPointsAndNotes) {
  ControlValues values;
  values.Set("OC_TB2", "70");
  values.Set("OC_TB3", "60");
  ControlPoints points = ControlPoints::StartUp();
  const std::string nonOverlap = RecipeText({13, 5, {}}, values, points, {});
  // Reading back refuses an OC_TB3 above OC_TB2, so the 70 must precede the 60.
  EXPECT_NE(nonOverlap.find("--set OC_TB2=70 --set OC_TB3=60"), std::string::npos) << nonOverlap;

  SetupPoints(points, PointSetup::RayRing);
  const std::string rays = RecipeText({3, 5, 99u, true}, values, points, {true, true});
  EXPECT_NE(rays.find("--set Point3=220,100 --set Point4=440,200 --seed 5 --clock 99"),
            std::string::npos)
      << rays;
  // Both pictures are flagged as loaded but no PNG bytes are passed, so notes stand in for picture
  // lines.
  EXPECT_NE(rays.find("\nNote: a loaded colour map"), std::string::npos);
  EXPECT_NE(rays.find("\nNote: a loaded placement mask"), std::string::npos);
}

}  // namespace
}  // namespace kalido
