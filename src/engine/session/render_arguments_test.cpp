// One command language: a recipe line reads exactly as kalido-render's arguments
// (pages by name or number, options in any order, no seed meaning 0), every value is
// checked against its control's range before anything is drawn, and a message quotes
// outside input only as a short, printable excerpt.
#include "engine/session/render_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/text_excerpt.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/recipe_reader.h"

namespace kalido {
namespace {

ParseResult Parse(std::vector<std::string> args,
                  ArgumentSource source = ArgumentSource::CommandLine) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return ParseRenderArguments(views, source);
}

// Every byte printable ASCII, or part of the one "…" an excerpt may end with.
bool Printable(std::string_view message) {
  std::string rest(message);
  for (std::size_t at; (at = rest.find("…")) != std::string::npos;) rest.erase(at, 3);
  for (const char c : rest)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  return true;
}

TEST(TextExcerpt, QuotesAShortPrintablePartOfTheInput) {
  const struct {
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"Web1_1", "\"Web1_1\""},
      {"", "\"\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {"\x1b[31mred\t\r\n", "\"\\x1B[31mred\\t\\r\\n\""},
      {"caf\xC3\xA9\x7F", "\"caf\\xC3\\xA9\\x7F\""},
      // 41 bytes: the first 40, then the mark that something was cut. (Built by
      // appending: GCC 12 at -O3 takes "\"" + string for an overlapping copy.)
      {std::string(41, 'x'), std::string(1, '"').append(40, 'x').append("\"…")},
      {std::string(40, 'x'), std::string(1, '"').append(40, 'x').append(1, '"')},
  };
  for (const auto& c : cases) EXPECT_EQ(Excerpt(c.text), c.excerpt) << c.text;
}

TEST(RenderArguments, ReadPagesByNameOrNumberAndOptionsInAnyOrder) {
  const ParseResult a = Parse({"--page", "Web", "--set", "Web1_1=7"});
  const ParseResult b = Parse({"--set", "Web1_1=7", "--seed", "0", "--page", "wEB"});
  const ParseResult c = Parse({"--page", "9", "--set", "Web1_1=7"});
  const ParseResult rays = Parse({"--page", "rays 1"});
  for (const ParseResult* r : {&a, &b, &c, &rays}) ASSERT_TRUE(r->options) << r->error;
  EXPECT_EQ(a.options->job.page, 9);  // the tenth tab
  EXPECT_EQ(b.options->job.page, 9);
  EXPECT_EQ(c.options->job.page, 9);
  EXPECT_EQ(rays.options->job.page, 2);
  EXPECT_EQ(a.options->job.seed, 0u);
  EXPECT_EQ(a.options->job.sets, b.options->job.sets);
  EXPECT_FALSE(a.options->job.clock);
  EXPECT_EQ(a.options->job.runs, 1);
}

// One list of formats: --format takes their names; a saved file's extension, in any
// case, names one of the four file formats and nothing else.
TEST(OutputFormats, NamesAndFileExtensions) {
  EXPECT_EQ(FormatNamed("plot-svg"), OutputFormat::PlotSvg);
  EXPECT_EQ(FormatNamed("commands"), OutputFormat::Commands);
  EXPECT_EQ(FormatNamed("SVG"), std::nullopt);
  const std::pair<const char*, std::optional<OutputFormat>> files[] = {
      {"a.svg", OutputFormat::Svg},       {"/x/b.EMF", OutputFormat::Emf},
      {"c.Pdf", OutputFormat::Pdf},       {"d.png", OutputFormat::Png},
      {"e.png.txt", std::nullopt},        {"svg", std::nullopt},
      {"f.jpeg", std::nullopt},           {"g.commands", std::nullopt},
      {"h.plot-svg", std::nullopt},       {"dir.svg/name", std::nullopt},
      {"/home/u/.svg", OutputFormat::Svg}};
  for (const auto& [name, format] : files) EXPECT_EQ(FormatForFileName(name), format) << name;
}

// Usage texts take their page numbers from the page list: fourteen tabs, the last of
// them, NonOverlap, shown at start-up; a text without the mark is left as it is.
TEST(RenderArguments, UsageTextsNumberThePagesOfThePageList) {
  EXPECT_EQ(WithPageNumbers("pages by %PAGES%."), "pages by index 0..13; default 13 (NonOverlap).");
  EXPECT_EQ(WithPageNumbers("no mark"), "no mark");
  EXPECT_EQ(PageIndexFor("13"), 13);
  EXPECT_EQ(PageIndexFor("14"), -1);
}

// The refusals of the command line and of a recipe, with what their messages say.
TEST(RenderArguments, RefuseWhatTheWindowWouldNotHoldWithAClearMessage) {
  const struct {
    std::vector<std::string> args;
    ArgumentSource source;
    std::string message;
  } cases[] = {
      {{"--page", "Nowhere"}, ArgumentSource::CommandLine, "unknown page \"Nowhere\""},
      {{"--page", "14"}, ArgumentSource::CommandLine, "unknown page \"14\""},
      {{"--set", "Nope=1"}, ArgumentSource::CommandLine, "unknown control \"Nope\""},
      // Sliders, check boxes, radio groups and spin boxes against the control table.
      {{"--set", "Web1_1=101"},
       ArgumentSource::CommandLine,
       "value \"101\" of Web1_1 is out of range (1..100)"},
      {{"--set", "Web1_1=0"}, ArgumentSource::Recipe, "out of range (1..100)"},
      {{"--set", "MTB3=-11"}, ArgumentSource::Recipe, "out of range (-10..20)"},
      {{"--set", "Mask_CB1=2"}, ArgumentSource::Recipe, "out of range (0 or 1)"},
      {{"--set", "OC_RG1=3"}, ArgumentSource::Recipe, "out of range (-1..2)"},
      {{"--set", "SS1=-5"},
       ArgumentSource::Recipe,
       "value \"-5\" of SS1 is out of range (0..6.28)"},
      {{"--set", "ESS1=1000000"},
       ArgumentSource::Recipe,
       "value \"1000000\" of ESS1 is out of range (0..2)"},
      {{"--set", "ESS1=2.0000000001"}, ArgumentSource::Recipe, "out of range (0..2)"},
      {{"--set", "SS1=1e3"}, ArgumentSource::Recipe, "malformed value \"1e3\" for SS1"},
      // A slider that follows another's position is checked against it, in order.
      {{"--set", "OC_TB2=10", "--set", "OC_TB3=11"},
       ArgumentSource::Recipe,
       "out of range (0..10)"},
      {{"--set", "Color_LC2=0"}, ArgumentSource::Recipe, "malformed value \"0\" for Color_LC2"},
      {{"--set", "Point1=10;20"}, ArgumentSource::Recipe, "malformed place \"10;20\" for Point1"},
      {{"--set", "Point1=99999999999,0"}, ArgumentSource::Recipe, "malformed place"},
      {{"--seed", "-1"}, ArgumentSource::CommandLine, "bad seed \"-1\""},
      {{"--seed", "4294967296"}, ArgumentSource::Recipe, "bad seed \"4294967296\""},
      {{"--clock", "x"}, ArgumentSource::Recipe, "bad clock value \"x\""},
      {{"--runs", "0"},
       ArgumentSource::CommandLine,
       "bad number of runs \"0\" (a whole number 1..1000)"},
      {{"--runs", "1001"}, ArgumentSource::Recipe, "bad number of runs"},
      {{"--seed"}, ArgumentSource::CommandLine, "the option --seed has no value"},
      {{"--seed"}, ArgumentSource::Recipe, "is the recipe cut short?"},
      {{"--frobnicate"}, ArgumentSource::CommandLine, "unknown argument \"--frobnicate\""},
      {{"--frobnicate"}, ArgumentSource::Recipe, "unknown option \"--frobnicate\""},
      {{"--format", "bmp"}, ArgumentSource::Recipe, "unknown format \"bmp\""},
      {{"--format", "svg", "--scale", "2"},
       ArgumentSource::CommandLine,
       "--scale applies to --format png only"},
      {{"--recipe", "a.svg", "--page", "3"}, ArgumentSource::CommandLine, "cannot be combined"},
      // A recipe names no files and asks for no help.
      {{"--page", "Web", "-o", "x.svg"}, ArgumentSource::Recipe, "--output names a file"},
      {{"--output", "x.svg"}, ArgumentSource::Recipe, "--output names a file"},
      {{"--recipe", "x.svg"}, ArgumentSource::Recipe, "--recipe names a file"},
      {{"--color-map", "map.png"}, ArgumentSource::Recipe, "--color-map names a picture file"},
      {{"--mask", "mask.png"}, ArgumentSource::Recipe, "color-map-png: or mask-png: line"},
      {{"--help"}, ArgumentSource::Recipe, "--help draws nothing"},
      {{"--list-controls"}, ArgumentSource::Recipe, "does not belong in a recipe"},
  };
  for (const auto& c : cases) {
    const ParseResult r = Parse(c.args, c.source);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_FALSE(r.options) << shown;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << shown << "gave: " << r.error;
  }
  // What the command line may do and a recipe may not.
  EXPECT_TRUE(Parse({"--page", "Web", "-o", "x.svg", "--mask", "m.png"}).options);
  EXPECT_TRUE(Parse({"--help"}).options);
  // The bounds themselves are in range.
  EXPECT_TRUE(Parse({"--set", "SS1=6.28", "--set", "SS2=0", "--set", "MTB3=-10", "--set",
                     "OC_TB2=10", "--set", "OC_TB3=10", "--runs", "1000"},
                    ArgumentSource::Recipe)
                  .options);
}

// A value of many digits is refused on its length, before any arithmetic, and the
// message quotes it short and printable.
TEST(RenderArguments, RefuseLongValuesByTheirLengthWithAShortExcerpt) {
  const std::string tiny = "0." + std::string(1'000'000, '0') + "1";
  const std::string huge = std::string(1'000'000, '9');
  const std::string limit = "1." + std::string(kMaxValueChars - 2, '0');  // 1, 64 characters
  ASSERT_EQ(limit.size(), kMaxValueChars);
  EXPECT_TRUE(Parse({"--set", "ESS1=" + limit}, ArgumentSource::Recipe).options);
  for (const std::string& value : {tiny, huge, limit + "0"}) {
    for (const char* name : {"ESS1", "Web1_1", "Point1", "Mask_CB1"}) {
      const ParseResult r =
          Parse({"--set", std::string(name) + "=" + value}, ArgumentSource::Recipe);
      ASSERT_FALSE(r.options) << name;
      EXPECT_NE(r.error.find("is too long: " + Excerpt(value)), std::string::npos) << r.error;
      EXPECT_LT(r.error.size(), 160u) << r.error;
    }
    for (const char* option : {"--seed", "--clock", "--runs", "--page"}) {
      const ParseResult r = Parse({option, value});
      ASSERT_FALSE(r.options) << option;
      EXPECT_NE(r.error.find(Excerpt(value)), std::string::npos) << r.error;
      EXPECT_LT(r.error.size(), 160u) << r.error;
    }
  }
  // A name of a million bytes with a terminal escape sequence in it.
  const std::string name = "\x1b]0;owned\x07" + std::string(1'000'000, 'A');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--set", name + "=1"}, std::vector<std::string>{name}}) {
    const ParseResult r = Parse(args);
    ASSERT_FALSE(r.options);
    EXPECT_TRUE(Printable(r.error)) << r.error;
    EXPECT_NE(r.error.find("\"\\x1B]0;owned\\x07AAAA"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("…"), std::string::npos) << r.error;
    EXPECT_LT(r.error.size(), 160u);
  }
}

}  // namespace
}  // namespace kalido
