/*
 * Turns a paper name or a size in millimetres into a PaperSize, and places the 440 x 440 square
 * centred on such a sheet. ParsePaperSize tries the named sizes first and only then splits the
 * text at the x. PlaceSquareOnPaper works out the room inside the margins before it settles the
 * scale and the offsets, and returns a message instead if the square does not fit.
 */
#include "engine/plot/paper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/base/decimal.h"
#include "engine/drawing/pixel_image.h"

namespace kalido {
namespace {

struct NamedPaper {
  std::string_view name;
  PaperSize size;
};

// ISO 216 A series and the North American sizes, portrait.
constexpr NamedPaper kNamedPapers[] = {
    {"a0", {841, 1189}},         {"a1", {594, 841}},         {"a2", {420, 594}},
    {"a3", {297, 420}},          {"a4", {210, 297}},         {"a5", {148, 210}},
    {"a6", {105, 148}},          {"letter", {215.9, 279.4}}, {"legal", {215.9, 355.6}},
    {"tabloid", {279.4, 431.8}},
};

constexpr double kMinSideMm = 10;
constexpr double kMaxSideMm = 5000;

// The result is written before the range check, so out counts only when true is returned.
bool ParseSide(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  // The engine's own decimal reader: the C++ library of the WebAssembly build has no
  // floating-point from_chars.
  const std::optional<Real> value = ParseDecimal(text);
  if (!value) return false;
  out = static_cast<double>(*value);
  return out >= kMinSideMm && out <= kMaxSideMm;
}

}  // namespace

std::optional<PaperSize> ParsePaperSize(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedPaper& paper : kNamedPapers)
    if (lower == paper.name) return paper.size;
  const std::string_view view(lower);
  // The length check comes first, so substr never starts before the text, and it leaves at least
  // one character before mm.
  if (view.size() < 3 || view.substr(view.size() - 2) != "mm") return std::nullopt;
  const std::string_view sides = view.substr(0, view.size() - 2);
  const auto x = sides.find('x');
  PaperSize size;
  if (x == std::string_view::npos || !ParseSide(sides.substr(0, x), size.widthMm) ||
      !ParseSide(sides.substr(x + 1), size.heightMm))
    return std::nullopt;
  return size;
}

double PlotPlacement::SquareMm() const { return mmPerPixel * kSquareSize; }

PlacementResult PlaceSquareOnPaper(PaperSize paper, bool landscape, double marginMm,
                                   std::optional<double> mmPerPixel) {
  PlotPlacement p;
  p.paperWidthMm = landscape ? paper.heightMm : paper.widthMm;
  p.paperHeightMm = landscape ? paper.widthMm : paper.heightMm;
  // The shorter side decides: A4 with 15 mm margins leaves 210 - 30 = 180.
  const double room = std::min(p.paperWidthMm, p.paperHeightMm) - 2 * marginMm;
  // The negated comparison also refuses a NaN margin, which a plain marginMm < 0 would let
  // through.
  if (!(marginMm >= 0) || room <= 0)
    return {std::nullopt, "the margins leave no room on the paper"};
  p.mmPerPixel = mmPerPixel ? *mmPerPixel : room / kSquareSize;
  // Room / 440 * 440 can come out slightly above room, and the small allowance keeps such a
  // rounding error from refusing the fitted scale.
  if (p.SquareMm() > room + 1e-9)
    return {std::nullopt, "the square at that scale does not fit inside the margins"};
  p.leftMm = (p.paperWidthMm - p.SquareMm()) / 2;
  p.topMm = (p.paperHeightMm - p.SquareMm()) / 2;
  return {p, {}};
}

}  // namespace kalido
