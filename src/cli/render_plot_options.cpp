/*
 * Each parser looks at one argument of the command line and answers whether it is not its own, was
 * taken, or is bad. An option with a value moves i onto that value, not beyond it, so the caller's
 * loop still steps on by one after Taken. Results go into a command-line struct shared by
 * successive calls, so a later option overrides an earlier one of the same kind. Values are
 * checked here one at a time; how options fit together is left to the caller.
 */
#include "cli/render_plot_options.h"

#include <charconv>

#include "engine/base/decimal.h"

namespace kalido {
namespace {

// Accepts min and max themselves and leaves out untouched on failure, so a refused value keeps the
// earlier setting.
bool ParseReal(const std::string& text, double min, double max, double& out) {
  if (text.empty() || text.front() == '+') return false;
  // The engine's own decimal reader: the C++ library of the WebAssembly build has no
  // floating-point from_chars.
  const std::optional<Real> value = ParseDecimal(text);
  if (!value) return false;
  const double v = static_cast<double>(*value);
  // Written as a negated test so that NaN, which fails every comparison, would be refused too.
  if (!(v >= min && v <= max)) return false;
  out = v;
  return true;
}

// The whole text must be a number that fits T: "3x" stops at the x, and 4294967296 overflows a
// 32-bit seed. After "3x" out already holds 3, so callers parse into locals and copy them only on
// success.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

ArgumentUse ParsePlotOption(const std::vector<std::string>& args, std::size_t& i,
                            PlotCommandLine& plot, std::string& error) {
  const std::string& a = args[i];
  // Takes the next argument whatever it looks like: in "--paper --landscape" the second word is
  // read as the paper size and refused. The reference a was bound before i moves, so messages
  // still name the option.
  const auto value = [&](std::string& out) {
    if (i + 1 >= args.size()) return false;
    out = args[++i];
    return true;
  };
  const auto bad = [&](std::string message) {
    error = std::move(message);
    return ArgumentUse::Bad;
  };
  const auto real = [&](double min, double max, double& out, const char* what) {
    std::string v;
    if (!value(v) || !ParseReal(v, min, max, out)) {
      error = a + " needs " + what;
      return false;
    }
    return true;
  };
  PlotOptions& o = plot.plot;
  std::string v;
  if (a == "--paper") {
    if (!value(v)) return bad("--paper needs a paper size");
    const std::optional<PaperSize> paper = ParsePaperSize(v);
    if (!paper)
      return bad("unknown paper size: " + v +
                 " (A0..A6, Letter, Legal, Tabloid or WIDTHxHEIGHTmm, 10 to 5000 mm a side)");
    o.paper = *paper;
  } else if (a == "--landscape") {
    o.landscape = true;
  } else if (a == "--margin") {
    if (!real(0, 1000, o.marginMm, "millimetres from 0 to 1000")) return ArgumentUse::Bad;
  } else if (a == "--plot-scale") {
    double s = 0;
    if (!real(0.01, 10, s, "millimetres per pixel from 0.01 to 10")) return ArgumentUse::Bad;
    o.mmPerPixel = s;
  } else if (a == "--pen") {
    if (!value(v)) return bad("--pen needs a width in millimetres or \"drawing\"");
    if (v == "drawing") {
      o.penFromDrawing = true;
    } else if (!ParseReal(v, 0.05, 10, o.penMm)) {
      return bad("--pen needs a width from 0.05 to 10 mm, or \"drawing\"");
    } else {
      // Clears an earlier "--pen drawing", so the last --pen on the line decides.
      o.penFromDrawing = false;
    }
  } else if (a == "--fill") {
    if (!value(v) || (v != "drop" && v != "hatch")) return bad("--fill needs drop or hatch");
    o.fill = v == "hatch" ? PlotFill::Hatch : PlotFill::Drop;
  } else if (a == "--wide-lines") {
    if (!value(v) || (v != "fill" && v != "pen")) return bad("--wide-lines needs fill or pen");
    o.fillWideLines = v == "fill";
  } else if (a == "--join-tolerance") {
    if (!real(0, 10, o.joinToleranceMm, "millimetres from 0 to 10")) return ArgumentUse::Bad;
  } else if (a == "--pen-speed") {
    if (!real(0.1, 10000, o.penSpeedMmPerS, "mm/s from 0.1 to 10000")) return ArgumentUse::Bad;
  } else if (a == "--travel-speed") {
    if (!real(0.1, 10000, o.travelSpeedMmPerS, "mm/s from 0.1 to 10000")) return ArgumentUse::Bad;
  } else if (a == "--plot-stats") {
    plot.stats = true;
  } else {
    return ArgumentUse::NotMine;
  }
  // Reached by every option taken, --plot-stats included, but not after Bad or NotMine.
  plot.given = true;
  return ArgumentUse::Taken;
}

ArgumentUse ParseSeedOption(const std::vector<std::string>& args, std::size_t& i,
                            SeedCommandLine& seeds, std::string& error) {
  const std::string& a = args[i];
  if (a != "--seeds" && a != "--contact-sheet") return ArgumentUse::NotMine;
  if (i + 1 >= args.size()) {
    error = a == "--seeds" ? "--seeds needs FIRST..LAST" : "--contact-sheet needs COLUMNSxROWS";
    return ArgumentUse::Bad;
  }
  const std::string_view v = args[++i];
  if (a == "--seeds") {
    // For "3..6" dots is 1, giving "3" and "6". The npos test has to come first, since dots + 2
    // would wrap around.
    const auto dots = v.find("..");
    SeedRange range;
    if (dots == std::string_view::npos || !ParseWhole(v.substr(0, dots), range.first) ||
        !ParseWhole(v.substr(dots + 2), range.last) || range.first > range.last) {
      error = "--seeds needs FIRST..LAST, seeds 0..4294967295 with FIRST <= LAST";
      return ArgumentUse::Bad;
    }
    // Count works in 64 bits because 0..4294967295 holds 4294967296 seeds, one more than 32 bits
    // can express.
    if (range.Count() > kMaxSeedsPerRun) {
      error = "--seeds takes at most " + std::to_string(kMaxSeedsPerRun) + " seeds in one run";
      return ArgumentUse::Bad;
    }
    seeds.seeds = range;
    return ArgumentUse::Taken;
  }
  // Each cell keeps a thumbnail of 220 x 220 pixels until the sheet is drawn.
  constexpr int kMaxSheetCells = 400;
  const auto x = v.find('x');
  ContactSheetLayout layout;
  // Both sides are capped before they are multiplied, so the product stays within 160000 and
  // cannot overflow. 20x20 is just allowed; 21x20 makes 420 cells and is refused.
  if (x == std::string_view::npos || !ParseWhole(v.substr(0, x), layout.columns) ||
      !ParseWhole(v.substr(x + 1), layout.rows) || layout.columns < 1 || layout.rows < 1 ||
      layout.columns > kMaxSheetCells || layout.rows > kMaxSheetCells ||
      layout.columns * layout.rows > kMaxSheetCells) {
    error =
        "--contact-sheet needs COLUMNSxROWS, at most " + std::to_string(kMaxSheetCells) + " cells";
    return ArgumentUse::Bad;
  }
  seeds.sheet = layout;
  return ArgumentUse::Taken;
}

}  // namespace kalido
