// A recipe read back must give the drawing it was written for; a damaged one must
// say what is wrong and give nothing.
#include "engine/session/recipe_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/base64.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"
#include "engine/session/recipe.h"
#include "engine/session/render_arguments.h"
#include "engine/session/render_job.h"

namespace kalido {
namespace {

TEST(Base64, EncodesTheStandardVectorsAndRefusesDamage) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(EncodeBase64(plain), coded);
    EXPECT_EQ(DecodeBase64(coded), std::string(plain));
  }
  const std::string bytes("\x00\xff\x80\x7f\x01", 5);
  EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
  for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zg==Zg==", "Zm 9v"})
    EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

// Settings that move every page off its start values.
constexpr const char* kSettings[] = {"epic1_1=900 ESS2=0.35 epic1_R3=20",
                                     "Liss1_1=700 SS2=1.5 Liss1_CB2=1",
                                     "Rays1_1=40 Rays1_CB2=1 Color_LC2=1",
                                     "Rays2_1=90 Rays2_2=12 LW_CB1=1 LW_1=9",
                                     "Fill1_1=60 Fill1_RB2=1 Color_FC2=1",
                                     "Line1_1=300",
                                     "Line2_1=80 Line2_RB3=1",
                                     "Line4_1=40 Line4_3=20",
                                     "Line3_1=30 Line3_4=7",
                                     "Web1_1=11",
                                     "Liss2_1=300 Liss2_3=2.25 Liss2_F=1",
                                     "MTB1=25 MTB2=40 RadioGroup1=1",
                                     "RTB1=6 RTB2=15",
                                     "OC_TB2=30 OC_TB3=25 OC_TB1=200 OC_RG1=2"};

TEST(RecipeReader, ReadingAWrittenRecipeGivesTheSameDrawingOnEveryPage) {
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    PatternSession session;
    session.SetClock(std::make_unique<FixedSeedClock>(31337u + page));
    session.random().set_seed(4000000000u - page);
    ControlValues values;
    std::string sets = kSettings[page];
    for (std::size_t start = 0; start < sets.size();) {
      std::size_t end = sets.find(' ', start);
      if (end == std::string::npos) end = sets.size();
      const std::string item = sets.substr(start, end - start);
      const auto eq = item.find('=');
      ASSERT_EQ(values.Set(item.substr(0, eq), item.substr(eq + 1)), ControlValues::SetResult::Ok)
          << item;
      start = end + 1;
    }
    SetupPagePoints(session.points(), page);
    if (GeneratorPageAt(page).points != PointSetup::Hidden) session.points().shape(3).left = 300;
    ASSERT_TRUE(session.RunGenerator(page, values, true)) << page;
    const std::string listing = WriteCommandListing(*session.currentDrawing());
    const std::string recipe = RecipeText(session.currentRun(), values, session.points(), {});
    const std::string svg = WriteSvg(*session.currentDrawing(), recipe);

    for (const std::string& file : {recipe, svg}) {
      const RecipeRead read = ReadRecipe(file);
      ASSERT_TRUE(read.contents) << page << ": " << read.error;
      const DrawingSnapshot& s = read.contents->snapshot;
      EXPECT_EQ(s.page, page);
      EXPECT_EQ(s.controls.values, ControlState::Read(values).values) << page;
      PatternSession again;
      ASSERT_TRUE(ReplaySnapshot(s, again)) << page;
      EXPECT_EQ(WriteCommandListing(*again.currentDrawing()), listing) << page;
    }
  }
}

TEST(RecipeReader, CarriesEmbeddedPictures) {
  RunRecord run{6, 77, std::nullopt};
  const std::string recipe = RecipeText(run, ControlValues(), ControlPoints::StartUp(),
                                        {true, true}, {std::string("map\0bytes", 9), "mask bytes"});
  const RecipeRead read = ReadRecipe(WriteSvg(Drawing(), recipe));
  ASSERT_TRUE(read.contents) << read.error;
  EXPECT_EQ(read.contents->colorMapPng, std::string("map\0bytes", 9));
  EXPECT_EQ(read.contents->maskPng, "mask bytes");
  EXPECT_TRUE(read.contents->snapshot.pictures.colorMapLoaded);
  EXPECT_TRUE(read.contents->snapshot.pictures.maskLoaded);
  EXPECT_EQ(read.contents->snapshot.seedBefore, 77u);
}

TEST(RecipeReader, NamesTheProblemOfADamagedRecipe) {
  const std::string good = "kalido-render --page 13 --set OC_TB1=200 --seed 5";
  const std::string goodSvg = WriteSvg(Drawing(), good);
  struct Case {
    std::string file;
    const char* message;  // a part of the expected message
  };
  const Case cases[] = {
      {"kalido-render --page 13 --set OC_TB9=200 --seed 5", "unknown control \"OC_TB9\""},
      {"kalido-render --page 13 --set OC_TB1=20000 --seed 5", "out of range (1..1000)"},
      {"kalido-render --page 13 --set OC_TB2=10 --set OC_TB3=20 --seed 5", "out of range (0..10)"},
      {"kalido-render --page 13 --set Mask_CB1=2 --seed 5", "out of range (0 or 1)"},
      {"kalido-render --page 13 --set OC_RG1=3 --seed 5", "out of range (-1..2)"},
      {"kalido-render --page 13 --set OC_TB1=2x0 --seed 5", "malformed value \"2x0\" for OC_TB1"},
      {"kalido-render --page 13 --set Color_LC2=0 --seed 5", "malformed value"},
      {"kalido-render --page 3 --set Point1=10;20 --seed 5", "malformed place"},
      {"kalido-render --page 13 --seed -5", "bad seed"},
      {"kalido-render --page 13 --seed 4294967296", "bad seed"},
      {"kalido-render --page 13 --set OC_TB1=200", ""},  // no seed: seed 0
      {"kalido-render --page 13 --set OC_TB1=200 --seed", "has no value"},
      {"kalido-render --page 14 --seed 5", "unknown page"},
      {"kalido-render --page 13 --runs 3 --seed 5", ""},  // as the renderer takes it
      {"kalido-render --page 13 --rounds 3 --seed 5", "unknown option \"--rounds\""},
      {"kalido-render --page 11 --seed 5", "without --clock N"},
      {"kalido-render --page 13 --set OC_TB1=200 --seed 5 -o out.svg", "--output names a file"},
      {"kalido-render --page 13 --set \"OC_TB1=200", "unclosed quote"},
      {good + "\ncolor-map-png: @@@@", "embedded colour map is damaged"},
      {good + "\nmask-png: QUJD", ""},  // well-formed: fine
      {good + "\nNote: a loaded colour map was in force; add --color-map FILE.", "does not carry"},
      {good + "\nrm -rf /", "unexpected line 2 in the recipe: \"rm -rf /\""},
      {good + "\nmask-png: QUJD\nmask-png: QUJD", "a second mask"},
      {"hello world", "not a KALIDO drawing"},
      {"", "not a KALIDO drawing"},
      {WriteSvg(Drawing()), "holds no KALIDO recipe"},
      {goodSvg.substr(0, goodSvg.size() / 2), "cut short"},
      {goodSvg.substr(0, goodSvg.find("</metadata>") - 3), "cut short"},
  };
  for (const Case& c : cases) {
    const RecipeRead read = ReadRecipe(c.file);
    if (*c.message == '\0') {
      EXPECT_TRUE(read.contents) << c.file << ": " << read.error;
      continue;
    }
    EXPECT_FALSE(read.contents) << c.file;
    EXPECT_NE(read.error.find(c.message), std::string::npos) << c.file << " gave: " << read.error;
  }
  ASSERT_TRUE(ReadRecipe(good).contents);
  ASSERT_TRUE(ReadRecipe(goodSvg).contents);
}

// The listing a recipe draws, or its message.
std::string RecipeListing(std::string_view recipe) {
  const RecipeRead read = ReadRecipe(recipe);
  if (!read.contents) return "refused: " + read.error;
  const RenderResult result =
      RunRecipeJob(read.contents->snapshot, std::nullopt, std::nullopt, {}, read.contents->runs);
  return result.drawing ? WriteCommandListing(*result.drawing) : "no drawing";
}

// The listing kalido-render's arguments draw.
std::string ArgumentsListing(std::vector<std::string_view> args) {
  const ParseResult parsed = ParseRenderArguments(args, ArgumentSource::CommandLine);
  if (!parsed.options) return "refused: " + parsed.error;
  const RenderResult result = RunRenderJob(parsed.options->job);
  return result.drawing ? WriteCommandListing(*result.drawing) : "no drawing";
}

// A recipe line is read as kalido-render reads its arguments: each recipe draws what
// the renderer draws for the same words.
TEST(RecipeReader, TakesWhatTheRendererTakes) {
  const struct {
    const char* recipe;
    std::vector<std::string_view> args;
  } cases[] = {
      // As the README writes it: page by name, no seed (seed 0), a comment after it.
      {"kalido-render --page Web --set Web1_1=7            # the 8 lines of the Web pattern",
       {"--page", "Web", "--set", "Web1_1=7", "--seed", "0"}},
      {"kalido-render --page 9 --set Web1_1=7 --seed 0", {"--page", "Web", "--set", "Web1_1=7"}},
      // Any order, any case, without the program's name, with blank lines around.
      {"\n\n--seed 0 --set Web1_1=7 --page wEb\n\n", {"--page", "9", "--set", "Web1_1=7"}},
      {"kalido-render --page 'Rays 1' --set Rays1_1=37 --set Point1=100,300 --seed 3",
       {"--page", "Rays 1", "--set", "Rays1_1=37", "--set", "Point1=100,300", "--seed", "3"}},
      {"kalido-render --page \"rnd points\" --set Line2_1=40 --set Color_LC2=1 --seed 8",
       {"--page", "6", "--set", "Line2_1=40", "--set", "Color_LC2=1", "--seed", "8"}},
      // Runs continue the random sequence; the drawing is the last one.
      {"kalido-render --page Web --set Web1_1=3 --set Color_LC2=1 --runs 2",
       {"--page", "Web", "--set", "Web1_1=3", "--set", "Color_LC2=1", "--runs", "2"}},
      {"kalido-render --page Mosaic --clock 42 --set MTB1=25 --runs 3 --seed 9",
       {"--page", "11", "--clock", "42", "--set", "MTB1=25", "--seed", "9"}},
      // Output options are the reader's business: checked, then left aside.
      {"kalido-render --page 13 --set OC_TB1=40 --format png --scale 2",
       {"--page", "13", "--set", "OC_TB1=40"}},
  };
  for (const auto& c : cases) {
    const std::string listing = ArgumentsListing(c.args);
    ASSERT_EQ(listing.rfind("refused", 0), std::string::npos) << listing;
    EXPECT_EQ(RecipeListing(c.recipe), listing) << c.recipe;
  }
  // Web with 7 lines from the corner: the second starts 440 / 7 = 62 pixels down.
  const std::string web = RecipeListing("kalido-render --page Web --set Web1_1=7");
  EXPECT_NE(web.find("move_to 0 62\nline_to 62 440\n"), std::string::npos) << web;
  // No seed is seed 0, and the snapshot says so.
  const RecipeRead read = ReadRecipe("--page Web");
  ASSERT_TRUE(read.contents) << read.error;
  EXPECT_EQ(read.contents->snapshot.seedBefore, 0u);
  EXPECT_EQ(read.contents->snapshot.page, 9);
}

// --runs K: the snapshot of the K-th run starts from the seed the runs before it left.
TEST(RecipeReader, RunsGiveTheSnapshotOfTheLastRun) {
  const RecipeRead read =
      ReadRecipe("kalido-render --page Web --set Web1_1=3 --set Color_LC2=1 --runs 3");
  ASSERT_TRUE(read.contents) << read.error;
  EXPECT_EQ(read.contents->runs, 3);
  DrawingSnapshot first = read.contents->snapshot;
  first.colorMap = std::make_shared<const ColorMap>(ColorMap::StartUp());
  first.mask = std::make_shared<const Mask>(Mask::StartUp());
  // Random line colours: each run of 3 lines draws 4 numbers (the start colour too).
  Random r(0);
  for (int i = 0; i < 8; ++i) r.RandomBelow(0xFFFFFF);
  EXPECT_EQ(LastOfRuns(first, 3).seedBefore, r.seed());
  EXPECT_EQ(LastOfRuns(first, 1).seedBefore, 0u);
}

// Pieces of any size give the same result as the whole input: a tag or an entity
// split between two pieces is still found.
TEST(RecipeReader, ReadsTheSameInAnyPieces) {
  const std::string recipe =
      RecipeText({6, 77, std::nullopt}, ControlValues(), ControlPoints::StartUp(), {true, true},
                 {std::string("map\0&<bytes>", 12), "mask bytes"});
  const std::string svg = WriteSvg(Drawing(), recipe);
  for (const std::string& input :
       {recipe, svg, svg.substr(0, svg.size() - 8), std::string("kalido-render --page 99")}) {
    const RecipeRead whole = ReadRecipe(input);
    for (const std::size_t piece : {1, 2, 3, 7, 11, 100}) {
      RecipeReader reader;
      for (std::size_t at = 0; at < input.size(); at += piece)
        if (!reader.Feed(std::string_view(input).substr(at, piece))) break;
      const RecipeRead read = reader.Finish();
      EXPECT_EQ(read.error, whole.error) << piece;
      ASSERT_EQ(read.contents.has_value(), whole.contents.has_value()) << piece;
      if (!read.contents) continue;
      EXPECT_EQ(read.contents->colorMapPng, std::string("map\0&<bytes>", 12));
      EXPECT_EQ(read.contents->maskPng, "mask bytes");
      EXPECT_EQ(read.contents->snapshot.seedBefore, 77u);
    }
  }
  EXPECT_NE(ReadRecipe(svg.substr(0, svg.size() - 8)).error.find("cut short"), std::string::npos);
}

// An input handed out piece by piece, made up as it is asked for: `lines` after the
// first, each the same, endless when `count` is zero.
class MadeUpInput {
 public:
  MadeUpInput(std::string first, std::string line, std::size_t count = 0)
      : pending_(std::move(first)), line_(std::move(line)), count_(count) {}
  std::ptrdiff_t operator()(char* buffer, std::size_t size) {
    ++calls_;
    std::size_t given = 0;
    while (given < size) {
      if (pending_.empty()) {
        if (count_ != 0 && made_ == count_) break;
        pending_ = line_;
        ++made_;
      }
      const std::size_t n = std::min(size - given, pending_.size());
      std::copy_n(pending_.data(), n, buffer + given);
      pending_.erase(0, n);
      given += n;
    }
    handedOut_ += given;
    return static_cast<std::ptrdiff_t>(given);
  }
  std::size_t handedOut_ = 0;
  int calls_ = 0;

 private:
  std::string pending_, line_;
  std::size_t count_, made_ = 0;
};

// A recipe is checked line by line as it is read: a bad line stops the reading, and
// lines and the whole input have bounds.
TEST(RecipeReader, StopsAtTheFirstBadLineWithoutReadingTheRest) {
  const std::string good = "kalido-render --page 13 --seed 5\n";
  const struct {
    std::string first;
    std::string line;  // repeated without end
    std::string message;
    std::size_t readAtMost;
  } cases[] = {
      // Short lines after a good first line: the second is already wrong.
      {good, "x\n", "unexpected line 2 in the recipe: \"x\"", 64 << 10},
      {good + "\n\n", "--page 3\n", "unexpected line 4", 64 << 10},
      // A first line that never ends.
      {"kalido-render --page 13 --set OC_TB1=5", "0",
       "line 1 of the recipe is longer than 16384 bytes", 64 << 10},
      // A picture line may be long, but not without end.
      {good + "mask-png: ", "QUJD", "line 2 of the recipe is longer than 4 MB: \"mask-png: QUJD",
       (4 << 20) + (64 << 10)},
      // Lines that are each fine, but too many of them.
      {good, std::string(999, ' ') + "\n", "larger than 32 MB", (32 << 20) + (64 << 10)},
      // A bad first line, the rest never looked at.
      {"kalido-render --page 13 --set Web1_1=900\n", "x\n", "out of range (1..100)", 64 << 10},
  };
  for (const auto& c : cases) {
    MadeUpInput input(c.first, c.line);
    const RecipeRead read = ReadRecipeFrom(std::ref(input));
    EXPECT_FALSE(read.contents);
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    EXPECT_LE(input.handedOut_, c.readAtMost) << c.message;
  }
  // The same lines, as many as fit, end in a good recipe.
  MadeUpInput blank(good, std::string(999, ' ') + "\n", 1000);
  const RecipeRead read = ReadRecipeFrom(std::ref(blank));
  EXPECT_TRUE(read.contents) << read.error;
  EXPECT_EQ(ReadRecipeFrom([](char*, std::size_t) { return std::ptrdiff_t{-1}; }).error,
            "the input cannot be read");
}

}  // namespace
}  // namespace kalido
