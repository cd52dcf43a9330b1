/*
 * Builds the plot's SVG text by appending to a single string, from the header through the layers
 * to the closing tag. Lengths and coordinates all go through one formatter that works on whole
 * micrometres, so rounding is the same everywhere. Path points are scaled and shifted from the
 * square's units to paper millimetres as they are written.
 */
#include "engine/plot/plot_svg.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace kalido {
namespace {

// Millimetres to the micrometre, without trailing zeros, whatever the locale. Written
// from the whole number of micrometres (the C++ library of the WebAssembly build has no
// floating-point to_chars); a plot's coordinates lie on its paper, far inside the range.
void AppendMm(std::string& out, double mm) {
  const double micrometres = std::round(mm * 1000);
  // The negated test also catches NaN, which fails every comparison, so the cast below stays
  // within range. Such a value appends nothing.
  if (!(std::fabs(micrometres) < 1e15)) return;
  const long long whole = static_cast<long long>(micrometres);
  const unsigned long long size = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
  // The sign comes from the rounded number: -0.25 has a whole part of 0 and would lose its minus
  // otherwise, while -0.0001 rounds to plain 0.
  if (whole < 0) out += '-';
  out += std::to_string(size / 1000);
  unsigned long long fraction = size % 1000;
  if (fraction == 0) return;
  // Leading zeros must stay: 12.05 mm is 12050 micrometres, whose remainder 50 becomes "050", then
  // "05". The nonzero remainder guarantees that the trimming loop stops.
  char digits[4] = {static_cast<char>('0' + fraction / 100),
                    static_cast<char>('0' + fraction / 10 % 10),
                    static_cast<char>('0' + fraction % 10), 0};
  std::string_view text(digits, 3);
  while (text.back() == '0') text.remove_suffix(1);
  out += '.';
  out += text;
}

void AppendColour(std::string& out, Colour c) {
  char buf[8];
  // Red sits in the lowest byte, so 0x0000FF prints as #ff0000.
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  out += buf;
}

// Text content for XML: markup escaped, characters XML 1.0 cannot carry dropped.
void AppendXmlText(std::string& out, std::string_view text) {
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would be dropped without
        // the cast.
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r')
          out += ch;
    }
  }
}

}  // namespace

std::string WritePlotSvg(const std::vector<PlotLayer>& layers, const PlotPlacement& place,
                         const std::string& metadata) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"";
  AppendMm(out, place.paperWidthMm);
  out += "mm\" height=\"";
  AppendMm(out, place.paperHeightMm);
  out += "mm\" viewBox=\"0 0 ";
  AppendMm(out, place.paperWidthMm);
  out += ' ';
  AppendMm(out, place.paperHeightMm);
  out += "\">\n";
  if (!metadata.empty()) {
    out += "<metadata>";
    AppendXmlText(out, metadata);
    out += "</metadata>\n";
  }
  const auto x = [&](double px) { AppendMm(out, place.leftMm + px * place.mmPerPixel); };
  const auto y = [&](double px) { AppendMm(out, place.topMm + px * place.mmPerPixel); };
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const PlotLayer& layer = layers[i];
    // The first path's pen width serves the whole group, and only paths that differ from it carry
    // their own. The 0.3 is used just for a layer without paths.
    const double layerPen = layer.paths.empty() ? 0.3 : layer.paths.front().penMm;
    out += "<g inkscape:groupmode=\"layer\" id=\"layer";
    out += std::to_string(i + 1);
    out += "\" inkscape:label=\"";
    out += std::to_string(i + 1);
    out += ' ';
    AppendColour(out, layer.colour);
    out += "\" fill=\"none\" stroke=\"";
    AppendColour(out, layer.colour);
    out += "\" stroke-width=\"";
    AppendMm(out, layerPen);
    out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const PlotPath& path : layer.paths) {
      out += "<path d=\"M ";
      for (std::size_t k = 0; k < path.points.size(); ++k) {
        // One L is enough, as SVG reads further coordinate pairs as more line-tos. Closed paths
        // already repeat their first point, and a dot's two equal points show through the round
        // caps.
        if (k == 1) out += " L";
        if (k > 0) out += ' ';
        x(path.points[k].x);
        out += ',';
        y(path.points[k].y);
      }
      out += '"';
      if (path.penMm != layerPen) {
        out += " stroke-width=\"";
        AppendMm(out, path.penMm);
        out += '"';
      }
      out += "/>\n";
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace kalido
