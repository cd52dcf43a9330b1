/*
 * Maps format names and file extensions to output formats; both lookups share one table, so an
 * extension is found by the same spelling as its format's name.
 */
#include "engine/session/output_format.h"

#include <string>
#include <utility>

namespace kalido {
namespace {

constexpr std::pair<std::string_view, OutputFormat> kNames[] = {
    {"commands", OutputFormat::Commands}, {"svg", OutputFormat::Svg},
    {"emf", OutputFormat::Emf},           {"png", OutputFormat::Png},
    {"pdf", OutputFormat::Pdf},           {"plot-svg", OutputFormat::PlotSvg}};

}  // namespace

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  for (const auto& [n, format] : kNames)
    if (n == name) return format;
  return std::nullopt;
}

std::optional<OutputFormat> FormatForFileName(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  // Cutting the folders off first keeps a dot in a folder name from counting: "a.svg/drawing" has
  // no extension.
  const std::string_view base =
      slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(base.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Only these four count as extensions, so "x.commands" gives none although the table knows the
  // name, while "a.svg.PNG" gives Png.
  for (const OutputFormat f :
       {OutputFormat::Svg, OutputFormat::Emf, OutputFormat::Pdf, OutputFormat::Png})
    if (FormatNamed(ext) == f) return f;
  return std::nullopt;
}

}  // namespace kalido
