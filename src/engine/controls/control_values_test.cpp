#include "engine/controls/control_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/controls/control_table.h"
#include "engine/session/drawing_snapshot.h"

namespace kalido {
namespace {

using R = ControlValues::SetResult;

TEST(ControlValues, StartAtTheValuesAfterStartUp) {
  ControlValues v;
  EXPECT_EQ(v.Position("Web1_1"), 100);
  EXPECT_EQ(v.Position("OC_TB1"), 600);
  EXPECT_TRUE(v.Checked("Fill1_CB1"));
  EXPECT_TRUE(v.Checked("Color_LC1"));
  EXPECT_FALSE(v.Checked("Color_LC2"));
  EXPECT_EQ(v.ItemIndex("RadioGroup1"), 1);
  EXPECT_EQ(v.Value("SS3"), 1.09L);
  EXPECT_EQ(v.Value("SS2"), 0.0L);
}

TEST(ControlValues, SlidersClampIntoTheirRange) {
  ControlValues v;
  EXPECT_EQ(v.Set("Web1_1", "0"), R::Ok);
  EXPECT_EQ(v.Position("Web1_1"), 1);
  EXPECT_EQ(v.Set("Web1_1", "1000"), R::Ok);
  EXPECT_EQ(v.Position("Web1_1"), 100);
  EXPECT_EQ(v.Set("MTB3", "-11"), R::Ok);
  EXPECT_EQ(v.Position("MTB3"), -10);
}

TEST(ControlValues, MaximumRadiusCarriesTheMinimumSlidersMaximum) {
  ControlValues v;
  ASSERT_EQ(v.Set("OC_TB3", "40"), R::Ok);
  ASSERT_EQ(v.Set("OC_TB2", "20"), R::Ok);  // lowers the minimum to the new maximum
  EXPECT_EQ(v.Position("OC_TB3"), 20);
  ASSERT_EQ(v.Set("OC_TB3", "60"), R::Ok);  // clamped by the moved maximum
  EXPECT_EQ(v.Position("OC_TB3"), 20);
  ASSERT_EQ(v.Set("OC_TB2", "70"), R::Ok);  // raising leaves the minimum where it is
  EXPECT_EQ(v.Position("OC_TB3"), 20);
}

TEST(ControlValues, RadioButtonsExcludeTheRestOfTheirGroup) {
  ControlValues v;
  ASSERT_EQ(v.Set("Color_LC3", "1"), R::Ok);
  EXPECT_FALSE(v.Checked("Color_LC1"));
  EXPECT_TRUE(v.Checked("Color_LC3"));
  EXPECT_TRUE(v.Checked("Color_FC1"));  // the other group is untouched
  EXPECT_EQ(v.Set("Color_LC3", "0"), R::BadValue);
}

TEST(ControlValues, RejectsUnknownNamesAndMalformedValues) {
  ControlValues v;
  struct Case {
    const char* name;
    const char* value;
    R expected;
  };
  const Case cases[] = {
      {"Nope", "1", R::UnknownName},  {"Web1_1", "x", R::BadValue}, {"Web1_1", "", R::BadValue},
      {"Web1_1", "5.5", R::BadValue}, {"LW_CB1", "2", R::BadValue}, {"OC_RG1", "3", R::BadValue},
      {"OC_RG1", "-1", R::Ok},        {"Liss2_F", "-1", R::Ok},     {"SS1", "1e5", R::BadValue},
      {"SS1", "-0.25", R::Ok},        {"SS1", "7", R::Ok},          {"SS1", "1,5", R::BadValue},
  };
  for (const Case& c : cases)
    EXPECT_EQ(v.Set(c.name, c.value), c.expected) << c.name << "=" << c.value;
  EXPECT_EQ(v.Value("SS1"), 7.0L);  // spin boxes are not range-checked
}

// What a widget pushes: the same range rules as a typed setting, with the text the
// box shows kept beside the value.
TEST(ControlValues, PushedValuesFollowTheControlsRules) {
  ControlValues v;
  v.SetPosition("Web1_1", 1000);
  EXPECT_EQ(v.Position("Web1_1"), 100);
  v.SetPosition("OC_TB3", 40);
  v.SetPosition("OC_TB2", 20);  // the leader carries its follower's position down
  EXPECT_EQ(v.Position("OC_TB3"), 20);
  v.SetPosition("OC_TB3", 60);  // and bounds it
  EXPECT_EQ(v.Position("OC_TB3"), 20);

  // A radio button reports only its own mark; its group's buttons report theirs.
  v.SetChecked("Color_LC3", true);
  EXPECT_TRUE(v.Checked("Color_LC1"));
  v.SetChecked("Color_LC1", false);
  EXPECT_FALSE(v.Checked("Color_LC1"));
  EXPECT_TRUE(v.Checked("Color_LC3"));

  v.SetItemIndex("Liss2_F", -1, "r*cos(f)");
  v.SetSpinValue("SS1", 1.5L, "1.50");
  v.SetItemIndex("OC_RG1", 9);  // past the last item: the last one
  EXPECT_EQ(v.ItemIndex("Liss2_F"), -1);
  EXPECT_EQ(v.Value("SS1"), 1.5L);
  EXPECT_EQ(v.ItemIndex("OC_RG1"), ControlNamed("OC_RG1").max);
  const ControlState& state = v.state();
  EXPECT_EQ(state.texts[ControlIndex("Liss2_F")], "r*cos(f)");
  EXPECT_EQ(state.texts[ControlIndex("SS1")], "1.50");
  EXPECT_EQ(SnapshotControls(state).Position("OC_TB3"), 20);

  // A renderer setting leaves the text to the standard form of the value.
  ASSERT_EQ(v.Set("Liss2_F", "1"), R::Ok);
  EXPECT_EQ(v.ItemIndex("Liss2_F"), 1);
}

TEST(ControlValues, APushFromAWidgetOfAnotherKindIsAProgrammingError) {
  ControlValues v;
  EXPECT_THROW(v.SetPosition("LW_CB1", 1), std::logic_error);
  EXPECT_THROW(v.SetChecked("Web1_1", true), std::logic_error);
  EXPECT_THROW(v.SetItemIndex("SS1", 0), std::logic_error);
  EXPECT_THROW(v.SetSpinValue("OC_RG1", 1), std::logic_error);
  EXPECT_THROW(v.SetPosition("Web1_9", 1), UnknownControl);
  EXPECT_EQ(v.state(), ControlValues().state());  // nothing changed
}

TEST(ControlValues, AStateSetWholeIsReadBack) {
  ControlState state = ControlState::StartUp();
  state.values[ControlIndex("Web1_1")] = 7;
  state.texts[ControlIndex("SS2")] = "0.";
  ControlValues v;
  v.SetState(state);
  EXPECT_EQ(v.Position("Web1_1"), 7);
  EXPECT_EQ(v.state(), state);
  // A state from an older table (fewer controls) takes the start values for the rest.
  ControlState shorter = state;
  shorter.values.pop_back();
  shorter.texts.pop_back();
  v.SetState(shorter);
  EXPECT_EQ(v.state().values.size(), AllControls().size());
  EXPECT_EQ(v.state().values.back(), AllControls().back().start);
}

TEST(ControlTable, NamesAreUniqueAndStartsLieInRange) {
  for (const ControlDef& d : AllControls()) {
    EXPECT_EQ(FindControl(d.name), &d) << d.name;
    if (d.kind == ControlKind::Slider) {
      EXPECT_GE(d.start, d.min) << d.name;
      EXPECT_LE(d.start, d.max) << d.name;
    }
  }
}

// A name the program writes that is not in the table must stop the program in every
// build type, not read as 0 or as some start value. A name a user gives (the
// renderer's --set, a recipe) is reported instead.
TEST(ControlNames, AMisspeltNameFailsLoudly) {
  ControlValues v;
  EXPECT_THROW(v.Position("OC_TB9"), UnknownControl);
  EXPECT_THROW(v.Checked("Mask_CB3"), UnknownControl);
  EXPECT_THROW(v.ItemIndex("OC_RG2"), UnknownControl);
  EXPECT_THROW(v.Value("SS4"), UnknownControl);
  EXPECT_THROW(v.SliderMax("web1_1"), UnknownControl);  // names are case-sensitive
  EXPECT_THROW(ControlNamed("Liss2 F"), UnknownControl);
  EXPECT_THROW(SnapshotControls(ControlState::StartUp()).Position("Rays1_2"), UnknownControl);
  try {
    ControlNamed("Rays1_CB3");
    ADD_FAILURE() << "no exception";
  } catch (const UnknownControl& e) {
    EXPECT_NE(std::string(e.what()).find("Rays1_CB3"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FindControl("Rays1_CB3"), nullptr);
  EXPECT_EQ(v.Set("Rays1_CB3", "1"), R::UnknownName);
}

TEST(ControlTable, AFollowingMaximumStartsAtItsLeadersStartPosition) {
  std::vector<std::string_view> followers;
  for (const ControlDef& d : AllControls()) {
    if (d.maxFollows.empty()) continue;
    followers.push_back(d.name);
    const ControlDef& leader = ControlNamed(d.maxFollows);
    EXPECT_EQ(d.kind, ControlKind::Slider) << d.name;
    EXPECT_EQ(leader.kind, ControlKind::Slider) << d.name;
    EXPECT_EQ(d.max, static_cast<int>(leader.start)) << d.name;
    EXPECT_EQ(MaxFollowerOf(leader.name), &d) << d.name;
    EXPECT_EQ(ControlValues().SliderMax(d.name), d.max) << d.name;
  }
  EXPECT_EQ(followers, std::vector<std::string_view>{"OC_TB3"});
  EXPECT_EQ(MaxFollowerOf("OC_TB1"), nullptr);
}

// The show step sets the spin boxes one after the other, each in its own place.
TEST(ControlTable, SpinBoxesHaveDistinctShowPlaces) {
  std::vector<int> order;
  for (const ControlDef& d : AllControls())
    if (d.kind == ControlKind::SpinBox) order.push_back(d.showOrder);
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
}

}  // namespace
}  // namespace kalido
