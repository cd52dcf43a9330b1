/*
 * Holds the one constant array that describes the controls, and the lookups over it. Small
 * constexpr builders fill in the fields that matter for a kind and leave the others neutral. The
 * lookups scan the array linearly and hand out pointers or references into it, not copies, so
 * other code can turn a result into an index by subtracting the start of AllControls. FindControl
 * reports a missing name as null, and ControlNamed builds on it to throw instead.
 */
#include "engine/controls/control_table.h"

#include <algorithm>
#include <array>
#include <string>

namespace kalido {
namespace {

using K = ControlKind;

constexpr ControlDef Slider(std::string_view n, int min, int max, int start) {
  return {n, K::Slider, min, max, static_cast<Real>(start)};
}
// A slider whose Max is the position of `leader`, which starts at `leaderStart`.
constexpr ControlDef FollowingSlider(std::string_view n, int min, int start,
                                     std::string_view leader, int leaderStart) {
  // leaderStart has to equal the start in the leader's own entry, as nothing here compares the
  // two: OC_TB3 passes 50, the start of OC_TB2.
  ControlDef d = Slider(n, min, leaderStart, start);
  d.maxFollows = leader;
  return d;
}
constexpr ControlDef Check(std::string_view n, bool start) {
  return {n, K::CheckBox, 0, 1, start ? Real(1) : Real(0)};
}
// The group string alone ties radio buttons together, so it must be spelled alike in each of their
// entries. In the table one button per group starts on.
constexpr ControlDef Radio(std::string_view n, std::string_view group, bool start) {
  return {n, K::RadioButton, 0, 1, start ? Real(1) : Real(0), group};
}
constexpr ControlDef Items(std::string_view n, K kind, int count, int start) {
  // The minimum of -1 stands for no item chosen, so a count of 3 gives the range -1 to 2.
  return {n, kind, -1, count - 1, static_cast<Real>(start)};
}
// Spin boxes hold the values the window's show step gives them, in `showOrder`.
constexpr ControlDef Spin(std::string_view n, Real start, Real max, int showOrder) {
  // The integer range stays 0 because a spin box's limit can be fractional, as 157/25 is; the
  // limit goes into spinMax. The empty group only keeps the later fields in position.
  return {n, K::SpinBox, 0, 0, start, {}, max, showOrder};
}

// An entry's position is its index in a ControlState, so inserting or reordering entries changes
// what a stored state means, while appending at the end keeps shorter, older states aligned. Names
// must be unique, because a lookup stops at the first match.
constexpr auto kControls = std::to_array<ControlDef>({
    // Rapid
    Slider("epic1_1", 1, 2000, 628),
    Slider("epic1_R1", 1, 150, 75),
    Slider("epic1_R2", 1, 150, 75),
    Slider("epic1_R3", 1, 150, 50),
    Spin("ESS1", Ratio(13, 10), 2, 3),
    Spin("ESS2", Ratio(1, 10), 2, 4),
    Spin("ESS3", Ratio(7, 5), 2, 5),
    // Liss1
    Slider("Liss1_1", 1, 2000, 1570),
    Spin("SS1", Ratio(6, 5), Ratio(157, 25), 0),
    Spin("SS2", 0, Ratio(157, 25), 1),
    Spin("SS3", Ratio(109, 100), Ratio(157, 25), 2),
    Check("Liss1_CB1", false),
    Check("Liss1_CB2", false),
    // Rays 1, Rays 2
    Slider("Rays1_1", 1, 180, 100),
    Check("Rays1_CB2", false),
    Slider("Rays2_1", 1, 500, 150),
    Slider("Rays2_2", 0, 100, 50),
    // OBJ Fill
    Slider("Fill1_1", 1, 500, 150),
    Slider("Fill1_2", 0, 200, 50),
    Slider("Fill1_3", 0, 100, 50),
    Check("Fill1_CB1", true),
    Radio("Fill1_RB1", "Fill1", true),
    Radio("Fill1_RB2", "Fill1", false),
    Radio("Fill1_RB3", "Fill1", false),
    // Rnd path, Rnd points, Rnd lines
    Slider("Line1_1", 1, 500, 150),
    Slider("Line2_1", 1, 2000, 150),
    Slider("Line2_2", 0, 100, 50),
    Radio("Line2_RB1", "Line2", true),
    Radio("Line2_RB2", "Line2", false),
    Radio("Line2_RB3", "Line2", false),
    Slider("Line4_1", 1, 1000, 150),
    Slider("Line4_2", 2, 200, 50),
    Slider("Line4_3", 0, 100, 50),
    Slider("Line4_4", 0, 360, 50),
    // Crv line
    Slider("Line3_1", 1, 1000, 150),
    Slider("Line3_2", 2, 15, 5),
    Slider("Line3_3", 0, 100, 50),
    Slider("Line3_4", 0, 180, 15),
    // Web
    Slider("Web1_1", 1, 100, 100),
    // Liss2
    Slider("Liss2_1", 1, 5000, 1570),
    Spin("Liss2_2", 1, Ratio(157, 25), 6),
    Spin("Liss2_3", 1, Ratio(157, 25), 7),
    Spin("Liss2_4", 1, Ratio(157, 25), 8),
    Spin("Liss2_5", 0, Ratio(157, 25), 9),
    Items("Liss2_F", K::ComboBox, 2, 0),
    // Mosaic, Radial
    Slider("MTB1", 1, 100, 20),
    Slider("MTB2", 0, 120, 80),
    Slider("MTB3", -10, 20, 2),
    Items("RadioGroup1", K::RadioGroup, 2, 1),
    Slider("RTB1", 1, 200, 20),
    Slider("RTB2", 3, 20, 7),
    Slider("RTB3", 3, 20, 15),
    // NonOverlap: the minimum radius OC_TB3 never passes the maximum OC_TB2.
    Slider("OC_TB1", 1, 1000, 600),
    FollowingSlider("OC_TB3", 0, 0, "OC_TB2", 50),
    Slider("OC_TB2", 10, 70, 50),
    Items("OC_RG1", K::RadioGroup, 3, 0),
    // Line Width, Color, Mask
    Slider("LW_1", 1, 32, 4),
    Check("LW_CB1", false),
    Radio("Color_LC1", "LineColor", true),
    Radio("Color_LC2", "LineColor", false),
    Radio("Color_LC3", "LineColor", false),
    Radio("Color_LC4", "LineColor", false),
    Radio("Color_FC1", "FillColor", true),
    Radio("Color_FC2", "FillColor", false),
    Radio("Color_FC3", "FillColor", false),
    Radio("Color_FC4", "FillColor", false),
    Check("Mask_CB1", false),
    Check("Mask_CB2", false),
});

}  // namespace

std::span<const ControlDef> AllControls() { return kControls; }

const ControlDef* FindControl(std::string_view name) {
  auto it = std::find_if(kControls.begin(), kControls.end(),
                         [&](const ControlDef& d) { return d.name == name; });
  return it == kControls.end() ? nullptr : &*it;
}

UnknownControl::UnknownControl(std::string_view name)
    : std::logic_error("no control named \"" + std::string(name) + "\" in the control table") {}

const ControlDef& ControlNamed(std::string_view name) {
  if (const ControlDef* d = FindControl(name)) return *d;
  throw UnknownControl(name);
}

// Returns the first match only, so a leader can have one follower at most. Ordinary entries have
// an empty maxFollows and would match an empty leader, so pass a real slider name.
const ControlDef* MaxFollowerOf(std::string_view leader) {
  auto it = std::find_if(kControls.begin(), kControls.end(),
                         [&](const ControlDef& d) { return d.maxFollows == leader; });
  return it == kControls.end() ? nullptr : &*it;
}

}  // namespace kalido
