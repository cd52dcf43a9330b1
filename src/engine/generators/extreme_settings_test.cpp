// Every generator page at the extremes of its controls, with every colour choice and
// with masks that the candidate search cannot use: each run must end, record
// well-formed commands and leave the rest of the program's state as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/pixel_image.h"
#include "engine/drawing/raster.h"
#include "engine/generators/generator_test_context.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

// Passes reads through and notes every control name asked for.
class NotingReader final : public ControlReader {
 public:
  explicit NotingReader(const ControlReader& inner) : inner_(inner) {}
  int Position(std::string_view n) const override { return Note(n), inner_.Position(n); }
  bool Checked(std::string_view n) const override { return Note(n), inner_.Checked(n); }
  int ItemIndex(std::string_view n) const override { return Note(n), inner_.ItemIndex(n); }
  Real Value(std::string_view n) const override { return Note(n), inner_.Value(n); }
  const std::set<std::string, std::less<>>& names() const { return names_; }

 private:
  void Note(std::string_view n) const { names_.emplace(n); }
  const ControlReader& inner_;
  mutable std::set<std::string, std::less<>> names_;
};

// Masks beside the start-up one. None of the others leaves a candidate search any
// chance except SmallBlock, whose allowed pixels fill a 16 x 16 square.
enum class MaskCase { StartUp, SinglePixel, Empty, FarCorners, SmallBlock };

const char* MaskName(MaskCase m) {
  switch (m) {
    case MaskCase::StartUp:
      return "start-up";
    case MaskCase::SinglePixel:
      return "single pixel";
    case MaskCase::Empty:
      return "empty";
    case MaskCase::FarCorners:
      return "far corners";
    case MaskCase::SmallBlock:
      return "small block";
  }
  return "?";
}

Mask MakeMask(MaskCase m, bool invert) {
  std::vector<Point> allowed;
  switch (m) {
    case MaskCase::StartUp: {
      Mask mask = Mask::StartUp();
      mask.MeasureMask(invert);
      return mask;
    }
    case MaskCase::SinglePixel:
      allowed = {{200, 200}};
      break;
    case MaskCase::Empty:
      break;
    case MaskCase::FarCorners:
      allowed = {{10, 400}, {400, 10}};
      break;
    case MaskCase::SmallBlock:
      for (int y = 300; y < 316; ++y)
        for (int x = 300; x < 316; ++x) allowed.push_back({x, y});
      break;
  }
  return MaskAllowingOnly(allowed, invert);
}

// Far beyond anything a generator computes from the controls' ranges (the largest
// are NonOverlap's "Down" radii of about 22000), but well inside what a failed
// conversion of NaN or of an overflowing real to an integer yields.
constexpr std::int32_t kCoordinateLimit = 1 << 20;

struct RunCase {
  int page = 0;
  ControlSettings sets;
  MaskCase mask = MaskCase::StartUp;
  bool visible = true;

  std::string Describe() const {
    std::ostringstream out;
    out << "page " << page << " (" << GeneratorPageAt(page).caption << ")";
    for (const auto& [name, value] : sets)
      out << ' ' << name << '=' << (value.size() > 24 ? value.substr(0, 12) + "..." : value);
    out << ", mask " << MaskName(mask) << (visible ? "" : ", window hidden");
    return out.str();
  }
};

struct RunResult {
  bool recorded = false;
  std::optional<Drawing> drawing;
  std::set<std::string, std::less<>> namesRead;
};

void ExpectWellFormed(const Drawing& d, const DrawingFrame& frame) {
  EXPECT_EQ(d.frame(), frame);
  std::uint64_t nextPoint = 0;
  for (std::size_t i = 0; i < d.commands().size(); ++i) {
    const Command& c = d.commands()[i];
    SCOPED_TRACE("command " + std::to_string(i));
    const bool withPoints = c.kind == CommandKind::Polygon || c.kind == CommandKind::Polyline;
    if (withPoints) {
      // Point ranges follow each other without gaps, in recording order.
      EXPECT_EQ(c.first, nextPoint);
      EXPECT_GE(c.count, 1u);
      nextPoint = std::uint64_t{c.first} + c.count;
      ASSERT_LE(nextPoint, d.points().size());
    } else {
      EXPECT_EQ(c.first, 0u);
      EXPECT_EQ(c.count, 0u);
    }
    switch (c.kind) {
      case CommandKind::PenColor:
      case CommandKind::BrushColor:
        EXPECT_GE(c.a, 0);
        EXPECT_LE(c.a, 0xFFFFFF);
        break;
      case CommandKind::PenWidth:
        EXPECT_GE(c.a, 0);
        EXPECT_LE(c.a, 1000);
        break;
      case CommandKind::Ellipse:
      case CommandKind::Rectangle:
        for (std::int32_t v : {c.c, c.d})
          EXPECT_LT(std::abs(static_cast<long long>(v)), kCoordinateLimit);
        [[fallthrough]];
      case CommandKind::MoveTo:
      case CommandKind::LineTo:
        for (std::int32_t v : {c.a, c.b})
          EXPECT_LT(std::abs(static_cast<long long>(v)), kCoordinateLimit);
        break;
      case CommandKind::Polygon:
      case CommandKind::Polyline:
        for (const Point& p : d.PointsOf(c)) {
          EXPECT_LT(std::abs(static_cast<long long>(p.x)), kCoordinateLimit);
          EXPECT_LT(std::abs(static_cast<long long>(p.y)), kCoordinateLimit);
          if (::testing::Test::HasFailure()) return;
        }
        break;
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(nextPoint, d.points().size());
}

// Runs one setting in a fresh session the way the window does: the page's control
// points set up, the mask measured for the "Invert mask" box, a fixed clock and
// seed. Checks everything a run may and may not change.
RunResult RunOnce(const RunCase& run) {
  SCOPED_TRACE(run.Describe());
  RunResult result;
  ControlValues values;
  for (const auto& [name, value] : run.sets)
    EXPECT_EQ(values.Set(name, value), ControlValues::SetResult::Ok) << name << '=' << value;

  const DrawingFrame frame{1280, 1024, 338, 270};
  PatternSession session(frame);
  session.SetClock(std::make_unique<FixedSeedClock>(0x5EED));
  session.random().set_seed(20240611);
  SetupPagePoints(session.points(), run.page);
  const bool invert = values.Checked("Mask_CB2");
  session.mask() = MakeMask(run.mask, invert);
  // The opposite of what the run should set, so that a forgotten SetMaskColor shows.
  session.mask().SetMaskColor(!invert);

  const Mask maskBefore = session.mask();
  const ColorMap mapBefore = session.colorMap();
  const ControlPoints pointsBefore = session.points();
  const std::uint32_t seedBefore = session.random().seed();

  NotingReader reader(values);
  result.recorded = session.RunGenerator(run.page, reader, run.visible);
  result.namesRead = reader.names();
  for (const std::string& name : result.namesRead)
    EXPECT_NE(FindControl(name), nullptr) << "reads a control the window does not have: " << name;

  if (result.recorded) {
    result.drawing = session.currentDrawing();
    ExpectWellFormed(*result.drawing, frame);
  } else {
    // Only Rnd points and Rnd lines decline, and only for these two reasons; then
    // nothing at all has happened.
    EXPECT_TRUE(!run.visible || maskBefore.empty()) << "declined";
    EXPECT_FALSE(session.currentDrawing().has_value());
    EXPECT_EQ(session.random().seed(), seedBefore);
  }

  const Mask& mask = session.mask();
  EXPECT_TRUE(mask.SamePixels(maskBefore));
  EXPECT_EQ(mask.empty(), maskBefore.empty());
  EXPECT_EQ(mask.FrameRect().left, maskBefore.FrameRect().left);
  EXPECT_EQ(mask.FrameRect().top, maskBefore.FrameRect().top);
  EXPECT_EQ(mask.FrameRect().width, maskBefore.FrameRect().width);
  EXPECT_EQ(mask.FrameRect().height, maskBefore.FrameRect().height);
  // Only the pages that use the mask set maskColor, at every run.
  const bool setsMaskColor = GeneratorPageAt(run.page).usesMask && result.recorded;
  EXPECT_EQ(mask.maskColor(), Mask::ColourFor(setsMaskColor ? invert : !invert));
  EXPECT_TRUE(session.colorMap() == mapBefore);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(session.points().Position(n), pointsBefore.Position(n));
    EXPECT_EQ(session.points().shape(n).visible, pointsBefore.shape(n).visible);
  }
  EXPECT_EQ(session.frame(), frame);
  return result;
}

// The names ReadAttributes asks for: the Line Width, Color and Mask pages.
std::set<std::string, std::less<>> AttributeNames() {
  ControlValues values;
  NotingReader reader(values);
  ReadAttributes(reader);
  return reader.names();
}

// Texts that put a control at each of its extremes and at its start value.
std::vector<std::string> ExtremeTexts(const ControlDef& d, const ControlValues& values) {
  auto text = [](Real v) { return std::to_string(static_cast<long long>(v)); };
  switch (d.kind) {
    case ControlKind::Slider:
      return {text(d.min), text(d.start), text(values.SliderMax(d.name))};
    case ControlKind::CheckBox:
      return {"0", "1"};
    case ControlKind::RadioButton:
      return {"1"};  // the other buttons of its group are controls of their own
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox: {
      std::vector<std::string> items;
      for (int i = -1; i <= d.max; ++i) items.push_back(std::to_string(i));
      return items;
    }
    case ControlKind::SpinBox: {
      // The range, a step of the "+.01"/"-.01" buttons past it, and whatever can
      // be typed before the focus leaves: beyond the doubles, and the largest
      // value the box can show.
      const std::string beyondDoubles = "1" + std::string(400, '0');
      const std::string largest = FormatDecimal(std::numeric_limits<Real>::max());
      std::ostringstream start, max, pastMax;
      start.precision(20);
      max.precision(20);
      pastMax.precision(20);
      start << std::fixed << static_cast<long double>(d.start);
      max << std::fixed << static_cast<long double>(d.spinMax);
      pastMax << std::fixed << static_cast<long double>(d.spinMax + 0.01L);
      return {"0",           start.str(),         max.str(), "-0.01",      pastMax.str(),
              beyondDoubles, "-" + beyondDoubles, largest,   "-" + largest};
    }
  }
  return {};
}

ControlSettings Plus(ControlSettings base, const ControlSettings& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

class ExtremeSettingsTest : public ::testing::TestWithParam<int> {};

TEST_P(ExtremeSettingsTest, EveryControlAtItsExtremes) {
  const int page = GetParam();
  const auto attributes = AttributeNames();

  // The page's own controls: whatever the generator reads, found anew with every
  // setting tried, since some controls are read only under others.
  std::set<std::string, std::less<>> seen;
  std::deque<std::string> pending;
  auto add = [&](std::string_view name) {
    if (!attributes.contains(name) && seen.emplace(name).second) pending.emplace_back(name);
  };
  auto learn = [&](const RunResult& r) {
    for (const std::string& name : r.namesRead) {
      add(name);
      // A generator stops asking at the first checked button of a group: the
      // others are found through the group.
      const ControlDef* def = FindControl(name);
      if (def && def->kind == ControlKind::RadioButton)
        for (const ControlDef& other : AllControls())
          if (other.kind == ControlKind::RadioButton && other.group == def->group) add(other.name);
    }
  };
  learn(RunOnce({page, {}}));
  ASSERT_FALSE(seen.empty()) << "the generator reads none of its page's controls";
  const ControlValues defaults;
  while (!pending.empty()) {
    const std::string name = pending.front();
    pending.pop_front();
    const ControlDef* def = FindControl(name);
    ASSERT_NE(def, nullptr) << name;
    for (const std::string& text : ExtremeTexts(*def, defaults)) {
      learn(RunOnce({page, {{name, text}}}));
      if (HasFatalFailure()) return;
    }
  }

  // The line-width rule at its extremes.
  for (const char* width : {"1", "4", "32"}) RunOnce({page, {{"LW_CB1", "1"}, {"LW_1", width}}});

  // Every line and fill colour choice, with the start-up mask off, on and inverted.
  const ControlSettings maskStates[] = {
      {}, {{"Mask_CB1", "1"}}, {{"Mask_CB1", "1"}, {"Mask_CB2", "1"}}};
  for (int line = 1; line <= 4; ++line)
    for (int fill = 1; fill <= 4; ++fill)
      for (const ControlSettings& maskState : maskStates)
        RunOnce({page, Plus({{"Color_LC" + std::to_string(line), "1"},
                             {"Color_FC" + std::to_string(fill), "1"}},
                            maskState)});

  // Masks a candidate search cannot use (or barely), on and off, plain and inverted;
  // with the mask off they still matter, since an empty one stops Rnd points and
  // Rnd lines.
  for (MaskCase mask :
       {MaskCase::SinglePixel, MaskCase::Empty, MaskCase::FarCorners, MaskCase::SmallBlock})
    for (const ControlSettings& maskState :
         {ControlSettings{}, ControlSettings{{"Mask_CB2", "1"}}, maskStates[1], maskStates[2]})
      RunOnce({page, maskState, mask});

  // The window hidden.
  RunOnce({page, {}, MaskCase::StartUp, false});
}

TEST_P(ExtremeSettingsTest, HeaviestCorner) {
  const int page = GetParam();
  const ControlSettings& heaviest = GeneratorPageAt(page).heaviest;
  const RunResult first = RunOnce({page, heaviest});
  ASSERT_TRUE(first.recorded);
  EXPECT_FALSE(first.drawing->commands().empty());
  // The heaviest drawing lies in the square: a drawing whose shapes all fall outside
  // it would time work that paints nothing. At least 1 % of the square is painted.
  PixelImage image;
  RasterizeDrawing(*first.drawing, image);
  const PixelImage blank;
  int painted = 0;
  for (int i = 0; i < PixelImage::kWidth * PixelImage::kHeight; ++i)
    painted += image.data()[i] != blank.data()[i];
  EXPECT_GE(painted, PixelImage::kWidth * PixelImage::kHeight / 100);
  // The same settings, seed and clock give the same drawing: nothing depends on
  // memory the run did not write.
  const RunResult again = RunOnce({page, heaviest});
  EXPECT_TRUE(again.drawing == first.drawing);
  // At the heaviest settings with masks that the candidate search cannot use.
  for (MaskCase mask : {MaskCase::SinglePixel, MaskCase::Empty, MaskCase::FarCorners})
    RunOnce({page, heaviest, mask});
}

std::string PageName(const ::testing::TestParamInfo<int>& info) {
  std::string name = "Page" + std::to_string(info.param);
  for (const char* c = GeneratorPageAt(info.param).caption; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllPages, ExtremeSettingsTest, ::testing::Range(0, kGeneratorPageCount),
                         PageName);

// The heaviest settings name real controls with values they accept, for every page,
// also those whose generator is still to come.
TEST(HeaviestSettingsTest, NameControlsWithValidValues) {
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    ControlValues values;
    for (const auto& [name, value] : GeneratorPageAt(page).heaviest)
      EXPECT_EQ(values.Set(name, value), ControlValues::SetResult::Ok)
          << "page " << page << ": " << name << '=' << value;
  }
}

}  // namespace
}  // namespace kalido
