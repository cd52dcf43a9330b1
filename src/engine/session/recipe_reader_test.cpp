// A recipe read back must give the drawing it was written for; a damaged one must
// say what is wrong and give nothing.
#include "engine/session/recipe_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/base64.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/recipe.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"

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
      {"kalido-render --page 13 --set OC_TB1=200", "has no seed"},
      {"kalido-render --page 13 --set OC_TB1=200 --seed", "has no value"},
      {"kalido-render --page 14 --seed 5", "unknown page"},
      {"kalido-render --page 13 --runs 3 --seed 5", "unknown option \"--runs\""},
      {good + "\ncolor-map-png: @@@@", "embedded colour map is damaged"},
      {good + "\nmask-png: QUJD", ""},  // well-formed: fine
      {good + "\nNote: a loaded colour map was in force; add --color-map FILE.", "does not carry"},
      {good + "\nrm -rf /", "unexpected line"},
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

}  // namespace
}  // namespace kalido
