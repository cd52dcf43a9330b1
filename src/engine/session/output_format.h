#pragma once
#include <optional>
#include <string_view>

namespace kalido {

// Every form a drawing is written in, by every face: the renderer's --format, the
// window's Save and the plot file.
enum class OutputFormat { Commands, Svg, Emf, Png, Pdf, PlotSvg };

// The format --format names ("commands", "svg", "emf", "png", "pdf", "plot-svg").
std::optional<OutputFormat> FormatNamed(std::string_view name);

// The format a drawing file's name asks for by its extension, in any case: .svg, .emf,
// .pdf or .png (the files a drawing is saved in); none for any other name.
std::optional<OutputFormat> FormatForFileName(std::string_view fileName);

}  // namespace kalido
