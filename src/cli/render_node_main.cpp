// kalido-render for Node (the WebAssembly build): the same arguments as the desktop
// renderer; command listings, SVG and EMF; colour maps and masks from BMP files,
// read by the engine. PNG output and other picture formats need the desktop build.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/render_options.h"
#include "engine/attributes/bmp_reader.h"
#include "engine/attributes/picture_stretch.h"
#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/recipe.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator.h"
#include "engine/session/pattern_session.h"

namespace {

constexpr const char* kUsage =
    "Usage: node kalido-render.js [--page NAME|INDEX] [--set CONTROL=VALUE]... [--seed N]\n"
    "                     [--clock N] [--runs K] [--color-map FILE.bmp] [--mask FILE.bmp]\n"
    "                     [--format commands|svg|emf] [--output FILE]\n"
    "       node kalido-render.js --help | --list-controls\n"
    "\n"
    "Runs one generator page of KALIDO from the program's start-up state and writes the\n"
    "drawing of its last run, exactly as the desktop kalido-render does. Pages by tab\n"
    "caption (\"Rays 1\", case-insensitive) or index 0..13; default 13 (NonOverlap).\n"
    "Control points: --set Point1=LEFT,TOP. Pictures: uncompressed BMP files.\n"
    "Exit status: 0 written, 1 no drawing recorded, 2 bad arguments or files.\n";

std::string LowerExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Reads `path` as the "From File" buttons would: icons and metafiles load but change
// nothing; a BMP file becomes the picture; anything else is refused with a message.
std::string LoadPicture(const std::string& path, std::optional<kalido::BmpPicture>& picture) {
  if (path.empty()) return {};
  const std::string ext = LowerExtension(path);
  if (ext == "ico" || ext == "emf" || ext == "wmf") return {};
  if (ext != "bmp") return path + ": this build reads BMP pictures only (." + ext + ")";
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot read the file";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  picture = kalido::ReadBmp(bytes);
  if (!picture) return path + ": Bitmap image is not valid";
  return {};
}

// The desktop renderer's job without its Qt picture loading: start-up state, page
// setup, --set in order, pictures, one mask measurement, then K runs.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

std::string ApplySets(const kalido::RenderOptions& options, kalido::ControlValues& values,
                      kalido::ControlPoints& points) {
  for (const auto& [name, value] : options.sets) {
    if (name.size() == 6 && name.rfind("Point", 0) == 0 && name[5] >= '1' && name[5] <= '4') {
      const auto comma = value.find(',');
      int left = 0, top = 0;
      if (comma == std::string::npos || !ParseInt(value.substr(0, comma), left) ||
          !ParseInt(value.substr(comma + 1), top))
        return "malformed value for " + name + ": " + value;
      points.shape(name[5] - '0').left = left;
      points.shape(name[5] - '0').top = top;
      continue;
    }
    switch (values.Set(name, value)) {
      case kalido::ControlValues::SetResult::Ok:
        break;
      case kalido::ControlValues::SetResult::UnknownName:
        return "unknown control: " + name;
      case kalido::ControlValues::SetResult::BadValue:
        return "malformed value for " + name + ": " + value;
    }
  }
  return {};
}

const char* KindName(kalido::ControlKind kind) {
  using K = kalido::ControlKind;
  switch (kind) {
    case K::Slider:
      return "slider";
    case K::CheckBox:
      return "check box";
    case K::RadioButton:
      return "radio button";
    case K::RadioGroup:
      return "radio group";
    case K::ComboBox:
      return "combo box";
    case K::SpinBox:
      return "spin box";
  }
  return "";
}

std::string ListControls() {
  std::ostringstream out;
  for (const kalido::ControlDef& d : kalido::AllControls()) {
    out << d.name << "\t" << KindName(d.kind);
    if (d.kind == kalido::ControlKind::Slider) out << "\t" << d.min << ".." << d.max;
    if (d.kind == kalido::ControlKind::RadioGroup || d.kind == kalido::ControlKind::ComboBox)
      out << "\titems 0.." << d.max;
    if (d.kind == kalido::ControlKind::SpinBox) out << "\t0.." << static_cast<double>(d.spinMax);
    if (d.kind == kalido::ControlKind::RadioButton) out << "\tgroup " << d.group;
    out << "\tstart " << static_cast<double>(d.start) << "\n";
  }
  for (int n = 1; n <= 4; ++n) out << "Point" << n << "\tcontrol point\tLEFT,TOP\n";
  return out.str();
}

std::optional<std::string> Encode(const kalido::Drawing& drawing, kalido::OutputFormat format,
                                  const std::string& recipe) {
  switch (format) {
    case kalido::OutputFormat::Commands:
      return kalido::WriteCommandListing(drawing);
    case kalido::OutputFormat::Svg:
      return kalido::WriteSvg(drawing, recipe);
    case kalido::OutputFormat::Emf: {
      const std::vector<std::uint8_t> emf = kalido::WriteEmf(drawing);
      return std::string(emf.begin(), emf.end());
    }
    case kalido::OutputFormat::Png:
      break;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kalido::ParseResult parsed = kalido::ParseRenderOptions(args);
  if (!parsed.options) {
    std::cerr << "kalido-render: " << parsed.error << "\n";
    return 2;
  }
  const kalido::RenderOptions& options = *parsed.options;
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.listControls) {
    std::cout << ListControls();
    return 0;
  }
  if (options.format == kalido::OutputFormat::Png) {
    std::cerr << "kalido-render: PNG output needs the desktop build\n";
    return 2;
  }
  const kalido::GeneratorPage& page = kalido::GeneratorPageAt(options.page);
  if (!page.generator) {
    std::cerr << "kalido-render: the page \"" << page.caption << "\" has no generator yet\n";
    return 2;
  }
  kalido::PatternSession session;
  session.random().set_seed(options.seed);
  if (options.clock) session.SetClock(std::make_unique<kalido::FixedSeedClock>(*options.clock));
  kalido::ControlValues values;
  SetupPoints(session.points(), options.page);
  std::optional<kalido::BmpPicture> colorMap, mask;
  std::string error = ApplySets(options, values, session.points());
  if (error.empty()) error = LoadPicture(options.colorMapFile, colorMap);
  if (error.empty()) error = LoadPicture(options.maskFile, mask);
  if (!error.empty()) {
    std::cerr << "kalido-render: " << error << "\n";
    return 2;
  }
  if (colorMap) {
    StretchInto(session.colorMap(), colorMap->Source());
    session.pictureNotes().colorMapLoaded = true;
  }
  if (mask) {
    StretchInto(session.mask(), mask->Source());
    session.pictureNotes().maskLoaded = true;
  }
  session.mask().MeasureMask(values.Checked("Mask_CB2"));
  for (int run = 0; run < options.runs; ++run)
    session.RunGenerator(options.page, values, /*formVisible=*/true);
  if (!session.CurrentDrawing()) {
    std::cerr << "kalido-render: the generator recorded no drawing\n";
    return 1;
  }
  const std::string recipe =
      RecipeText(session.CurrentRun(), values, session.points(), session.CurrentPictures());
  const std::string bytes = *Encode(*session.CurrentDrawing(), options.format, recipe);
  if (options.output.empty()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  std::ofstream out(options.output, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << "kalido-render: cannot write " << options.output << "\n";
    return 2;
  }
  return 0;
}
