/*
 * Turns a list of argument words into one RenderOptions, or into a one-line message for the first
 * thing that does not fit. A table row names each option, says whether a value follows it and
 * points to the function that stores that value. ParseRenderArguments walks the words once through
 * this table, then makes the checks that depend on several options, and last tries the collected
 * settings on scratch ControlValues. Throughout, the checking functions return an empty string for
 * success and a message otherwise.
 */
#include "engine/session/render_arguments.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/base/decimal.h"
#include "engine/base/text_excerpt.h"
#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/generators/page_registry.h"
#include "engine/points/control_points.h"

namespace kalido {
namespace {

// A whole number in plain decimal, nothing around it; false for anything else and
// for a value beyond T. The length is bounded before from_chars looks at it.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  // T sets the range: from_chars reports a value beyond it as an error, and takes a minus sign
  // only for signed types, so "-1" fails as a seed. A leading "+" or space fails too. On "12x" the
  // result is false although `out` already holds 12, so callers must not use `out` after a
  // failure.
  if (text.empty() || text.size() > kMaxValueChars) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// The sizes are compared first because std::equal takes its length from `a` alone and would run
// past a shorter `b`. Only A to Z are folded; other bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string TooLong(std::string_view what, std::string_view value) {
  return std::string(what) + " is too long: " + Excerpt(value) + " (at most " +
         std::to_string(kMaxValueChars) + " characters)";
}

// Options that say what is drawn, so that --recipe cannot be combined with them.
bool GivesState(const RenderOption& option) {
  // The two picture options have the use File, which keeps them out of recipes, yet they still
  // decide what is drawn, so they are named here one by one.
  return option.use == OptionUse::Drawing || option.name == "--color-map" ||
         option.name == "--mask";
}

std::string ApplyPage(std::string_view v, RenderOptions& o) {
  // The index is stored even when it is -1; the parser drops the whole RenderOptions when a
  // message comes back.
  o.job.page = PageIndexFor(v);
  if (o.job.page >= 0) return {};
  return "unknown page " + Excerpt(v) + " (a tab caption such as \"Rays 1\", or a number 0.." +
         std::to_string(kGeneratorPageCount - 1) + ")";
}

std::string ApplySet(std::string_view v, RenderOptions& o) {
  // The first '=' splits the text: "A=B=C" gives the name "A" and the value "B=C". "A=" passes
  // with an empty value, which is left for CheckSetting to judge.
  const auto eq = v.find('=');
  if (eq == std::string_view::npos || eq == 0) return "--set needs NAME=VALUE, got " + Excerpt(v);
  // Settings are appended, so a repeated name stays in the list twice and the order typed is kept.
  // The later range check depends on that order.
  o.job.sets.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
  return {};
}

std::string ApplySeed(std::string_view v, RenderOptions& o) {
  if (ParseWhole(v, o.job.seed)) return {};
  return "bad seed " + Excerpt(v) + " (a whole number 0..4294967295)";
}

std::string ApplyClock(std::string_view v, RenderOptions& o) {
  // Parsed into a local first, because job.clock is optional and must stay empty unless a value
  // was given: PrepareRender replaces the session's clock only when it holds one.
  std::uint32_t clock = 0;
  if (!ParseWhole(v, clock))
    return "bad clock value " + Excerpt(v) + " (a whole number 0..4294967295)";
  o.job.clock = clock;
  return {};
}

std::string ApplyRuns(std::string_view v, RenderOptions& o) {
  if (ParseWhole(v, o.job.runs) && o.job.runs >= 1 && o.job.runs <= kMaxRenderRuns) return {};
  return "bad number of runs " + Excerpt(v) + " (a whole number 1.." +
         std::to_string(kMaxRenderRuns) + ")";
}

std::string ApplyFormat(std::string_view v, RenderOptions& o) {
  if (const std::optional<OutputFormat> format = FormatNamed(v)) {
    o.format = *format;
    return {};
  }
  return "unknown format " + Excerpt(v) + " (commands, svg, emf, png, pdf or plot-svg)";
}

std::string ApplyScale(std::string_view v, RenderOptions& o) {
  // Only the number is checked here. Whether a scale suits the format has to wait for the end of
  // the parse, as --format may still follow.
  if (ParseWhole(v, o.scale) && o.scale >= kMinRenderScale && o.scale <= kMaxRenderScale) return {};
  return "bad scale " + Excerpt(v) + " (a whole number from " + std::to_string(kMinRenderScale) +
         " to " + std::to_string(kMaxRenderScale) + ")";
}

std::string ApplyColorMap(std::string_view v, RenderOptions& o) {
  // The assignment copies the text into a std::string, so the options do not depend on the
  // argument words staying alive.
  o.colorMapFile = v;
  return {};
}
std::string ApplyMask(std::string_view v, RenderOptions& o) {
  o.maskFile = v;
  return {};
}
std::string ApplyOutput(std::string_view v, RenderOptions& o) {
  o.output = v;
  return {};
}
std::string ApplyRecipe(std::string_view v, RenderOptions& o) {
  o.recipeFile = v;
  return {};
}
std::string ApplyHelp(std::string_view, RenderOptions& o) {
  o.help = true;
  return {};
}
std::string ApplyListControls(std::string_view, RenderOptions& o) {
  o.listControls = true;
  return {};
}

// A new option needs a row here and an apply function. An empty third field means that no value
// follows, so the next word is read as an option. The hints are fixed text: the "1 to 10" of
// --scale has to be kept in step with kMinRenderScale and kMaxRenderScale.
constexpr RenderOption kOptions[] = {
    {"--page", "", "a page name or index", OptionUse::Drawing, &ApplyPage},
    {"--set", "", "NAME=VALUE", OptionUse::Drawing, &ApplySet},
    {"--seed", "", "a number 0..4294967295", OptionUse::Drawing, &ApplySeed},
    {"--clock", "", "a number 0..4294967295", OptionUse::Drawing, &ApplyClock},
    {"--runs", "", "a whole number of runs", OptionUse::Drawing, &ApplyRuns},
    {"--color-map", "", "a picture file", OptionUse::File, &ApplyColorMap},
    {"--mask", "", "a picture file", OptionUse::File, &ApplyMask},
    {"--format", "", "commands, svg, emf, png, pdf or plot-svg", OptionUse::Output, &ApplyFormat},
    {"--scale", "", "a whole number from 1 to 10", OptionUse::Output, &ApplyScale},
    {"--output", "-o", "a file", OptionUse::File, &ApplyOutput},
    {"--recipe", "", "a file", OptionUse::File, &ApplyRecipe},
    {"--help", "-h", "", OptionUse::Program, &ApplyHelp},
    {"--list-controls", "", "", OptionUse::Program, &ApplyListControls},
};

// Matches whole words with case. Without the test for an empty short name, an empty argument would
// equal the missing short name of --page and be taken for that option.
const RenderOption* FindOption(std::string_view arg) {
  for (const RenderOption& option : kOptions)
    if (arg == option.name || (!option.shortName.empty() && arg == option.shortName))
      return &option;
  return nullptr;
}

// Why a recipe may not hold `option`.
std::string RefusedInRecipe(const RenderOption& option) {
  const std::string name(option.name);
  // These two must be tested before the general File case below, which would also match them but
  // would not explain where a recipe keeps its pictures.
  if (name == "--color-map" || name == "--mask")
    return name +
           " names a picture file, which a recipe may not do: a loaded picture travels "
           "inside the recipe (its color-map-png: or mask-png: line)";
  if (option.use == OptionUse::File)
    return name +
           " names a file, which a recipe may not do; give it to kalido-render "
           "beside --recipe";
  return name + " draws nothing and does not belong in a recipe";
}

// A slider's upper end is asked of `values`, not of the table, since it can follow another slider:
// once OC_TB2 is 10, the range of OC_TB3 reads "0..10".
std::string RangeText(const ControlDef& d, const ControlValues& values) {
  switch (d.kind) {
    case ControlKind::Slider:
      return std::to_string(d.min) + ".." + std::to_string(values.SliderMax(d.name));
    case ControlKind::CheckBox:
      return "0 or 1";
    case ControlKind::RadioButton:
      return "1";
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      return "-1.." + std::to_string(d.max);
    case ControlKind::SpinBox:
      return "0.." + FormatDecimal(d.spinMax);
  }
  return {};
}

std::string OutOfRange(const ControlDef& d, std::string_view value, const ControlValues& values) {
  return "value " + Excerpt(value) + " of " + std::string(d.name) + " is out of range (" +
         RangeText(d, values) + ")";
}

// The range check of one setting, as the window's control holds its value; the
// message when it does not fit.
std::string CheckRange(const ControlDef& d, std::string_view value, const ControlValues& values) {
  const std::string name(d.name);
  const auto malformed = [&](const char* what) {
    return "malformed value " + Excerpt(value) + " for " + name + " (" + what + " " +
           RangeText(d, values) + ")";
  };
  // The wide type separates two messages: 99999999999 for Web1_1 still parses and is called out of
  // range, while a number beyond long long is called malformed.
  long long n = 0;
  switch (d.kind) {
    case ControlKind::Slider:
      if (!ParseWhole(value, n)) return malformed("a whole number");
      if (n < d.min || n > values.SliderMax(d.name)) return OutOfRange(d, value, values);
      return {};
    case ControlKind::CheckBox:
      if (!ParseWhole(value, n)) return malformed("a whole number,");
      if (n != 0 && n != 1) return OutOfRange(d, value, values);
      return {};
    case ControlKind::RadioButton:
      // Compared as text, so "0" and "01" are refused as well.
      if (value != "1")
        return "malformed value " + Excerpt(value) + " for " + name +
               " (a radio button is set with 1; setting another of its group clears it)";
      return {};
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      if (!ParseWhole(value, n)) return malformed("a whole number");
      if (n < -1 || n > d.max) return OutOfRange(d, value, values);
      return {};
    case ControlKind::SpinBox: {
      const std::optional<Real> v = ParseDecimal(value);
      if (!v) return malformed("a decimal number");
      // The box holds its maximum as it shows it, and pulls anything outside back.
      const std::optional<Real> max = ParseDecimal(FormatDecimal(d.spinMax));
      // Limits are compared in their displayed form: SS1 shows 6.28, so 6.28 passes and 6.281 does
      // not. If the displayed maximum cannot be read back, only the lower limit applies.
      if (*v < 0 || (max && *v > *max)) return OutOfRange(d, value, values);
      return {};
    }
  }
  return {};
}

// "Point1".."Point4" give 1..4; any other name 0.
int PointNumber(std::string_view name) {
  // The size test comes first so that name[5] exists. "Point5" gives 0 and is then looked up as an
  // ordinary control name.
  if (name.size() == 6 && name.substr(0, 5) == "Point" && name[5] >= '1' && name[5] <= '4')
    return name[5] - '0';
  return 0;
}

std::string CheckSetting(std::string_view name, std::string_view value, ControlValues& values) {
  if (const int n = PointNumber(name)) {
    // The limit covers the whole "LEFT,TOP" text, and testing it first gives the message about
    // length instead of the one about form.
    if (value.size() > kMaxValueChars) return TooLong("the place of " + std::string(name), value);
    const auto comma = value.find(',');
    int left = 0, top = 0;
    // "10,20" gives left 10 and top 20. "1,2,3" fails because the second half is "2,3". The
    // numbers serve only this check: negative ones pass, and nothing is stored in `values`.
    if (comma == std::string_view::npos || !ParseWhole(value.substr(0, comma), left) ||
        !ParseWhole(value.substr(comma + 1), top))
      return "malformed place " + Excerpt(value) + " for Point" + std::to_string(n) +
             " (LEFT,TOP in whole pixels)";
    return {};
  }
  const ControlDef* d = FindControl(name);
  if (!d) return "unknown control " + Excerpt(name) + " (kalido-render --list-controls lists them)";
  if (value.size() > kMaxValueChars) return TooLong("the value of " + std::string(d->name), value);
  if (std::string error = CheckRange(*d, value, values); !error.empty()) return error;
  // Set does more than a last check: it leaves the value in `values`, where SliderMax finds it
  // when a later setting is checked.
  if (values.Set(name, value) != ControlValues::SetResult::Ok)
    return "malformed value " + Excerpt(value) + " for " + std::string(name);
  return {};
}

}  // namespace

std::span<const RenderOption> RenderOptionTable() { return kOptions; }

std::string WithPageNumbers(std::string_view usage) {
  const std::string numbers = "index 0.." + std::to_string(kGeneratorPageCount - 1) + "; default " +
                              std::to_string(PageIndex(kStartPage)) + " (" +
                              GeneratorPageAt(kStartPage).caption + ")";
  std::string text(usage);
  const std::string_view mark = "%PAGES%";
  // Only the first mark is replaced; a text without one is returned unchanged.
  if (const auto at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), numbers);
  return text;
}

int PageIndexFor(std::string_view nameOrIndex) {
  int index = -1;
  // Text that reads as a whole number is settled here and never compared with captions, so "14"
  // with fourteen pages gives -1. "Rays 1" is no whole number and goes on to the captions.
  if (ParseWhole(nameOrIndex, index)) return index >= 0 && index < kGeneratorPageCount ? index : -1;
  for (int i = 0; i < kGeneratorPageCount; ++i)
    if (SameIgnoringCase(GeneratorPageAt(i).caption, nameOrIndex)) return i;
  return -1;
}

std::string SettingsRangeError(const ControlSettings& sets) {
  // Scratch values, fresh for each call, so checking a list changes no session.
  ControlValues values;
  for (const auto& [name, value] : sets)
    if (std::string error = CheckSetting(name, value, values); !error.empty()) return error;
  return {};
}

ParseResult ParseRenderArguments(std::span<const std::string_view> args, ArgumentSource source) {
  const bool recipe = source == ArgumentSource::Recipe;
  RenderOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const RenderOption* option = FindOption(args[i]);
    if (!option) return {{}, (recipe ? "unknown option " : "unknown argument ") + Excerpt(args[i])};
    // Refused before the value is fetched, so a recipe ending in "--output" is told about the
    // file, not about a missing value.
    if (recipe && (option->use == OptionUse::File || option->use == OptionUse::Program))
      return {{}, RefusedInRecipe(*option)};
    if (GivesState(*option)) o.stateGiven = true;
    std::string_view value;
    if (!option->valueHint.empty()) {
      if (i + 1 >= args.size())
        return {{},
                "the option " + std::string(option->name) + " has no value (" +
                    std::string(option->valueHint) + ")" +
                    (recipe ? "; is the recipe cut short?" : "")};
      // The next word is taken whatever it looks like: "--seed --clock" reports "--clock" as a bad
      // seed.
      value = args[++i];
    }
    if (std::string error = option->apply(value, o); !error.empty()) return {{}, error};
  }
  // Tested after the loop so that the order of the options does not matter.
  if (!o.recipeFile.empty() && o.stateGiven)
    return {{},
            "--recipe takes page, settings, seed, clock and pictures from its file; "
            "it cannot be combined with --page, --set, --seed, --clock, --runs, "
            "--color-map or --mask"};
  // A scale of 1 equals the default and passes with any format. "--scale 2" alone is refused,
  // since the format is then Commands.
  if (o.scale != 1 && o.format != OutputFormat::Png)
    return {{}, "--scale applies to --format png only"};
  if (std::string error = SettingsRangeError(o.job.sets); !error.empty()) return {{}, error};
  return {std::move(o), {}};
}

}  // namespace kalido
