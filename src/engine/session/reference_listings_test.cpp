// Regression guard for every change to the generators and the redraw path: the
// command stream of each render job in tests/reference/ must stay exactly as it was.
// The listings there are NOT expected values worked out from the rules of the
// patterns; they were recorded from the program itself. Each file holds one job
// as "# key value" header lines (page, seed, clock, runs, set NAME=VALUE ...) and
// below them the command listing of its drawing. When a generator's behaviour is
// changed on purpose, re-record them all with
//   bash scripts/record_references.sh
// and check the changes in the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/attributes/attributes.h"
#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "engine/session/render_job.h"

namespace kalido {
namespace {

namespace fs = std::filesystem;

struct ReferenceCase {
  fs::path path;
  std::string header;  // the "# ..." lines, kept as they are when re-recording
  RenderJob job;
  std::string listing;
};

int PageByCaption(const std::string& caption) {
  for (int i = 0; i < kGeneratorPageCount; ++i)
    if (caption == GeneratorPageAt(i).caption) return i;
  return -1;
}

// Reads one file; adds a test failure for a header line it does not understand.
ReferenceCase ReadCase(const fs::path& path) {
  ReferenceCase c{path, {}, {}, {}};
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (in.peek() == '#' && std::getline(in, line)) {
    c.header += line + "\n";
    // "# key value", the value being the rest of the line.
    const std::size_t keyStart = line.find_first_not_of("# ");
    const std::size_t space = line.find(' ', keyStart);
    const std::string key = line.substr(keyStart, space - keyStart);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "page") {
      c.job.page = PageByCaption(value);
      EXPECT_GE(c.job.page, 0) << path << ": no page " << value;
    } else if (key == "seed") {
      c.job.seed = static_cast<std::uint32_t>(std::stoul(value));
    } else if (key == "clock") {
      c.job.clock = static_cast<std::uint32_t>(std::stoul(value));
    } else if (key == "runs") {
      c.job.runs = std::stoi(value);
    } else if (key == "set") {
      const auto eq = value.find('=');
      c.job.sets.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else {
      ADD_FAILURE() << path << ": unknown header line " << line;
    }
  }
  c.listing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return c;
}

std::vector<ReferenceCase> ReadCases() {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(KALIDO_SOURCE_DIR) / "tests/reference"))
    if (entry.path().extension() == ".txt") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<ReferenceCase> cases;
  for (const fs::path& path : paths) cases.push_back(ReadCase(path));
  return cases;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where two listings part: the first differing command with a few equal ones before
// it and the next few of each side, or "" when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  std::ostringstream out;
  out << "first difference at command " << i + 1 << " (recorded " << want.size()
      << " commands, now " << got.size() << ")\n";
  constexpr std::size_t kContext = 3, kShown = 6;
  for (std::size_t k = i > kContext ? i - kContext : 0; k < i; ++k) out << "  " << want[k] << "\n";
  for (std::size_t k = i; k < want.size() && k < i + kShown; ++k) out << "- " << want[k] << "\n";
  for (std::size_t k = i; k < got.size() && k < i + kShown; ++k) out << "+ " << got[k] << "\n";
  if (i == want.size() && i == got.size()) out << "(the listings differ only in line ends)\n";
  return out.str();
}

std::string ListingOf(const RenderJob& job) {
  const RenderResult result = RunRenderJob(job);
  EXPECT_NE(result.status, RenderStatus::BadSettings) << result.error;
  return result.drawing ? WriteCommandListing(*result.drawing) : std::string();
}

TEST(FirstDifference, ShowsTheFirstDifferingCommandsOfEachSide) {
  EXPECT_EQ(FirstDifference("a\nb\n", "a\nb\n"), "");
  EXPECT_EQ(FirstDifference("a\nb\nc\n", "a\nx\nc\n"),
            "first difference at command 2 (recorded 3 commands, now 3)\n"
            "  a\n- b\n- c\n+ x\n+ c\n");
  EXPECT_EQ(FirstDifference("a\n", "a\nb\n"),
            "first difference at command 2 (recorded 1 commands, now 2)\n  a\n+ b\n");
}

// KALIDO_RECORD_REFERENCES=1 rewrites every listing from the program as it is now.
TEST(ReferenceListings, CommandStreamsAreAsRecorded) {
  const bool record = std::getenv("KALIDO_RECORD_REFERENCES") != nullptr;
  const std::vector<ReferenceCase> cases = ReadCases();
  std::vector<bool> pageSeen(kGeneratorPageCount, false);
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    if (c.job.page < 0) continue;
    pageSeen[c.job.page] = true;
    const std::string listing = ListingOf(c.job);
    if (record) {
      std::ofstream(c.path, std::ios::binary) << c.header << listing;
      continue;
    }
    if (const std::string diff = FirstDifference(c.listing, listing); !diff.empty())
      ADD_FAILURE() << diff;
  }
  for (int page = 0; page < kGeneratorPageCount; ++page)
    EXPECT_TRUE(pageSeen[page]) << "no reference listing for " << GeneratorPageAt(page).caption;
}

// Pushes a renderer setting into `values` as the control's widget would report it:
// typed, and a checked radio button's group reporting its other buttons unchecked.
void PushAsWidget(ControlValues& values, const std::string& name, const std::string& text) {
  const ControlDef& d = ControlNamed(name);
  switch (d.kind) {
    case ControlKind::Slider:
      return values.SetPosition(name, std::stoi(text));
    case ControlKind::CheckBox:
      return values.SetChecked(name, text == "1");
    case ControlKind::RadioButton:
      for (const ControlDef& other : AllControls())
        if (other.kind == ControlKind::RadioButton && other.group == d.group)
          values.SetChecked(other.name, false);
      return values.SetChecked(name, true);
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      return values.SetItemIndex(name, std::stoi(text));
    case ControlKind::SpinBox:
      return values.SetSpinValue(name, ParseDecimal(text).value_or(0), text);
  }
}

// The window's way to a drawing: its widgets push each change into the session, which
// then redraws its page. Every recorded job drawn that way gives its listing.
TEST(ReferenceListings, ASessionFedByItsControlsDrawsThemToo) {
  for (const ReferenceCase& c : ReadCases()) {
    SCOPED_TRACE(c.path.filename().string());
    if (c.job.page < 0) continue;
    RenderJob start = c.job;
    std::erase_if(start.sets, [](const auto& set) { return FindControl(set.first) != nullptr; });
    PatternSession session;
    ASSERT_EQ(PrepareRender(start, session), "");
    for (const auto& [name, text] : c.job.sets)
      if (FindControl(name)) PushAsWidget(session.controls(), name, text);
    session.mask().MeasureMask(ReadAttributes(session.controls()).maskInvert);
    for (int run = 0; run < c.job.runs; ++run) session.Redraw();
    ASSERT_TRUE(session.currentDrawing());
    if (const std::string diff =
            FirstDifference(c.listing, WriteCommandListing(*session.currentDrawing()));
        !diff.empty())
      ADD_FAILURE() << diff;
  }
}

}  // namespace
}  // namespace kalido
