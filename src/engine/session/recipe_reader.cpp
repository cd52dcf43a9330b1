#include "engine/session/recipe_reader.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/recipe.h"
#include "engine/generators/generator.h"
#include "engine/generators/page_registry.h"

namespace kalido {
namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line;
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(sep, start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > start) parts.push_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string Str(std::string_view s) { return std::string(s); }

// Checks `value` against `name`'s range and applies it; the message when it does not fit.
std::string ApplySet(std::string_view name, std::string_view value, ControlValues& values) {
  const ControlDef* d = FindControl(name);
  if (!d) return "unknown control \"" + Str(name) + "\"";
  long long n = 0;
  switch (d->kind) {
    case ControlKind::Slider:
      if (!ParseNumber(value, n)) break;
      if (n < d->min || n > values.SliderMax(name))
        return "value " + Str(value) + " of " + Str(name) + " is out of range (" +
               std::to_string(d->min) + ".." + std::to_string(values.SliderMax(name)) + ")";
      break;
    case ControlKind::CheckBox:
      if (ParseNumber(value, n) && n != 0 && n != 1)
        return "value " + Str(value) + " of " + Str(name) + " is out of range (0 or 1)";
      break;
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      if (ParseNumber(value, n) && (n < -1 || n > d->max))
        return "value " + Str(value) + " of " + Str(name) + " is out of range (-1.." +
               std::to_string(d->max) + ")";
      break;
    case ControlKind::RadioButton:
    case ControlKind::SpinBox:
      break;
  }
  if (values.Set(name, value) != ControlValues::SetResult::Ok)
    return "malformed value \"" + Str(value) + "\" for " + Str(name);
  return {};
}

std::string ApplyPoint(int n, std::string_view value, ControlPoints& points) {
  const auto comma = value.find(',');
  int left = 0, top = 0;
  if (comma == std::string_view::npos || !ParseNumber(value.substr(0, comma), left) ||
      !ParseNumber(value.substr(comma + 1), top))
    return "malformed place \"" + Str(value) + "\" for Point" + std::to_string(n);
  points.shape(n).left = left;
  points.shape(n).top = top;
  return {};
}

struct CommandLine {
  int page = -1;
  std::vector<std::pair<std::string_view, std::string_view>> sets;
  std::optional<std::uint32_t> seed;
  std::optional<std::uint32_t> clock;
};

std::string ParseCommandLine(std::string_view line, CommandLine& out) {
  const std::vector<std::string_view> args = Split(line, ' ');
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (i + 1 >= args.size())
      return "the option " + Str(a) + " has no value (is the recipe cut short?)";
    const std::string_view v = args[++i];
    if (a == "--page") {
      if (!ParseNumber(v, out.page) || out.page < 0 || out.page >= kGeneratorPageCount)
        return "unknown page \"" + Str(v) + "\"";
    } else if (a == "--set") {
      const auto eq = v.find('=');
      if (eq == std::string_view::npos || eq == 0) return "malformed setting \"" + Str(v) + "\"";
      out.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--seed") {
      std::uint32_t seed = 0;
      if (!ParseNumber(v, seed)) return "bad seed \"" + Str(v) + "\" (0..4294967295)";
      out.seed = seed;
    } else if (a == "--clock") {
      std::uint32_t clock = 0;
      if (!ParseNumber(v, clock)) return "bad clock value \"" + Str(v) + "\" (0..4294967295)";
      out.clock = clock;
    } else {
      return "unknown option \"" + Str(a) + "\"";
    }
  }
  if (out.page < 0) return "the recipe names no page";
  if (!out.seed) return "the recipe has no seed (is it cut short?)";
  return {};
}

std::string ReadPicture(std::string_view line, std::string_view prefix, const char* what,
                        std::string& png) {
  const std::optional<std::string> bytes = DecodeBase64(line.substr(prefix.size()));
  if (!bytes || bytes->empty()) return std::string("the embedded ") + what + " is damaged";
  png = *bytes;
  return {};
}

void ResolveEntity(std::string_view svg, std::size_t& i, std::string& out) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& [entity, ch] : kEntities) {
    if (svg.substr(i, entity.size()) == entity) {
      out += ch;
      i += entity.size();
      return;
    }
  }
  out += svg[i++];
}

}  // namespace

std::optional<std::string> SvgMetadataText(std::string_view svg) {
  const auto open = svg.find("<metadata>");
  if (open == std::string_view::npos) return std::nullopt;
  const auto begin = open + std::string_view("<metadata>").size();
  const auto close = svg.find("</metadata>", begin);
  if (close == std::string_view::npos || svg.find("</svg>", close) == std::string_view::npos)
    return std::nullopt;
  std::string text;
  for (std::size_t i = begin; i < close;) {
    if (svg[i] == '&')
      ResolveEntity(svg, i, text);
    else
      text += svg[i++];
  }
  return text;
}

RecipeRead ReadRecipe(std::string_view fileContents) {
  std::string text;
  const std::string_view head = fileContents.substr(0, 512);
  if (head.find("<svg") != std::string_view::npos || head.find("<?xml") != std::string_view::npos) {
    const std::optional<std::string> metadata = SvgMetadataText(fileContents);
    if (!metadata) {
      if (fileContents.find("</svg>") == std::string_view::npos)
        return {{}, "the SVG file is cut short"};
      return {{}, "this SVG holds no KALIDO recipe (it was not saved or copied by KALIDO)"};
    }
    text = *metadata;
  } else {
    text = std::string(fileContents);
  }

  const std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.empty() || !StartsWith(TrimEnd(lines.front()), "kalido-render "))
    return {{}, "not a KALIDO drawing or recipe"};
  CommandLine line;
  if (std::string error = ParseCommandLine(TrimEnd(lines.front()), line); !error.empty())
    return {{}, error};

  RecipeContents contents;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view l = TrimEnd(lines[i]);
    std::string error;
    if (StartsWith(l, kColorMapLine))
      error = ReadPicture(l, kColorMapLine, "colour map", contents.colorMapPng);
    else if (StartsWith(l, kMaskLine))
      error = ReadPicture(l, kMaskLine, "mask", contents.maskPng);
    else if (StartsWith(l, kPictureNote))
      error = "the drawing used a loaded picture that its recipe does not carry";
    else if (!l.empty())
      error = "unexpected line in the recipe: \"" + Str(l.substr(0, 40)) + "\"";
    if (!error.empty()) return {{}, error};
  }

  DrawingSnapshot& s = contents.snapshot;
  s.page = line.page;
  s.seedBefore = *line.seed;
  s.clockRead = line.clock;
  s.points = ControlPoints::StartUp();
  SetupPagePoints(s.points, s.page);
  ControlValues values;
  for (const auto& [name, value] : line.sets) {
    std::string error;
    if (name.size() == 6 && StartsWith(name, "Point") && name[5] >= '1' && name[5] <= '4')
      error = ApplyPoint(name[5] - '0', value, s.points);
    else
      error = ApplySet(name, value, values);
    if (!error.empty()) return {{}, error};
  }
  s.controls = ControlState::Read(values);
  s.pictures.colorMapLoaded = !contents.colorMapPng.empty();
  s.pictures.maskLoaded = !contents.maskPng.empty();
  return {std::move(contents), {}};
}

}  // namespace kalido
