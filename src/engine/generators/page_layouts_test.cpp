/*
 * Checks the layout tables against the control table and against themselves, then the two lookups
 * and the caption text. The first two tests walk every page, so a new page or widget is covered
 * without a new case. Slider captions are compared with full literal strings, spaces included.
 */
#include "engine/generators/page_layouts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/controls/control_table.h"
#include "engine/session/trig_argument_sweep.h"

namespace kalido {
namespace {

using K = PageItem::Kind;

// The control kind a value-carrying item must have in the control table; false for
// items that carry no value.
bool ControlKindOf(K kind, ControlKind& out) {
  switch (kind) {
    case K::Slider:
      out = ControlKind::Slider;
      return true;
    case K::CheckBox:
      out = ControlKind::CheckBox;
      return true;
    case K::RadioButton:
      out = ControlKind::RadioButton;
      return true;
    case K::RadioGroup:
      out = ControlKind::RadioGroup;
      return true;
    case K::SpinBox:
      out = ControlKind::SpinBox;
      return true;
    case K::ComboBox:
      out = ControlKind::ComboBox;
      return true;
    // Labels, group boxes and step buttons end up here. `out` is left unset, so a caller may read
    // it only after a true result.
    default:
      return false;
  }
}

TEST(PageLayouts, EveryPageHoldsExactlyItsOwnControlsOfTheTablesKinds) {
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    SCOPED_TRACE(GeneratorPageAt(page).caption);
    std::set<std::string> laidOut;
    for (const PageItem& item : PageItems(static_cast<PageId>(page))) {
      ControlKind kind;
      if (!ControlKindOf(item.kind, kind)) continue;
      const ControlDef* def = FindControl(item.name);
      // An ASSERT, since `def` is dereferenced next; it ends the whole test, not just this page.
      ASSERT_NE(def, nullptr) << item.name;
      EXPECT_EQ(def->kind, kind) << item.name;
      EXPECT_TRUE(laidOut.insert(item.name).second) << item.name << " twice";
      if (!item.items.empty()) {
        // List positions start at 0: the three spread types need a control maximum of 2.
        EXPECT_EQ(static_cast<int>(item.items.size()), def->max + 1);
      }
    }
    // The page's controls by their name prefix: none is missing from its layout.
    std::set<std::string> owned;
    for (const ControlDef& d : AllControls())
      for (std::string_view prefix : OwnControlPrefixes(page))
        if (d.name.starts_with(prefix)) owned.insert(std::string(d.name));
    // Equality works both ways: it catches a control the layout lacks and one laid out on a page
    // whose prefixes do not cover it.
    EXPECT_EQ(laidOut, owned);
  }
}

TEST(PageLayouts, CaptionsAndBoxesNameAnEarlierItemOfTheSamePage) {
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    SCOPED_TRACE(GeneratorPageAt(page).caption);
    std::map<std::string, K> before;
    for (const PageItem& item : PageItems(static_cast<PageId>(page))) {
      // The item is entered before its own references are checked, but a slider naming itself
      // still fails, as its kind is neither Label nor GroupBox.
      EXPECT_TRUE(before.emplace(item.name, item.kind).second) << item.name << " twice";
      if (item.captionLabel) {
        // A caption goes into a label or a group box, which the slider's format fills.
        const auto it = before.find(item.captionLabel);
        ASSERT_NE(it, before.end()) << item.name;
        EXPECT_TRUE(it->second == K::Label || it->second == K::GroupBox) << item.name;
        // Constructing a std::string from null is undefined, so this has to stop the test first.
        ASSERT_NE(item.captionFormat, nullptr);
        EXPECT_NE(std::string(item.captionFormat).find("%1"), std::string::npos);
      }
      if (item.inside) {
        const auto it = before.find(item.inside);
        ASSERT_NE(it, before.end()) << item.name;
        EXPECT_EQ(it->second, K::GroupBox) << item.name;
      }
      // The check runs in both directions: these three kinds must have no text, and the others
      // must have one.
      const bool hasText =
          item.kind != K::Slider && item.kind != K::SpinBox && item.kind != K::ComboBox;
      EXPECT_EQ(item.text != nullptr, hasText) << item.name;
    }
  }
}

TEST(PageLayouts, SliderCaptionPutsThePositionInPlaceOfTheMark) {
  struct Case {
    PageId page;
    const char* slider;
    int position;
    const char* caption;
  };
  const Case cases[] = {
      {PageId::Rays2, "Rays2_2", 7, "Spread = 7 %"},
      {PageId::NonOverlap, "OC_TB1", 100, "# of Shapes = 100"},
      {PageId::NonOverlap, "OC_TB3", 0, "Min radius = 0"},
      {PageId::RndLines, "Line4_4", 45, "Max angle = 45  deg"},
      {PageId::ObjFill, "Fill1_2", 12, "Max. size = 12 "},
      {PageId::Liss2, "Liss2_1", 1000, "Number of steps = 1000"},
      {PageId::Mosaic, "MTB1", 3, ""},  // a slider that writes no caption
  };
  for (const Case& c : cases)
    EXPECT_EQ(SliderCaption(PageItemNamed(c.page, c.slider), c.position), c.caption) << c.slider;
  // The stored caption of a box is not what its slider writes.
  EXPECT_STREQ(PageItemNamed(PageId::NonOverlap, "OC_GB1").text, "# of shapes = 600");
}

TEST(PageLayouts, AnItemOfAnotherPageIsAProgrammingError) {
  // Rays2_1 exists, but on another page, so the search must stay within the page asked for.
  EXPECT_THROW(PageItemNamed(PageId::Rays1, "Rays2_1"), std::logic_error);
  EXPECT_THROW(PageItems(PageId::Count), std::logic_error);
}

}  // namespace
}  // namespace kalido
