/*
 * Turns a finished drawing into the bytes of the chosen format, and separately puts bytes on disk.
 * Plot files take their own path, as they bring their own error text and statistics. The two steps
 * share no state, so the caller must look at the error between them.
 */
#include "cli/render_output.h"

#include <QFile>

#include "cli/render_files.h"
#include "engine/plot/plot_file.h"
#include "output/drawing_file_qt.h"

namespace kalido {

RenderOutput EncodeRenderOutput(const Drawing& drawing, const CommandLineOptions& options,
                                const std::string& recipe) {
  RenderOutput out;
  if (options.format == OutputFormat::PlotSvg) {
    const PlotFile plot = MakePlotFile(drawing, options.plot.plot, recipe);
    if (!plot.error.empty()) {
      out.error = plot.error;
      return out;
    }
    out.bytes.assign(plot.svg.begin(), plot.svg.end());
    if (options.plot.stats) out.plotStats = PlotStatsText(plot, options.plot.plot);
    return out;
  }
  out.bytes = EncodeDrawing(drawing, options.format, options.scale, recipe);
  // For PNG and PDF an empty result is the sign of failure; in the other formats empty bytes pass
  // without an error.
  if (out.bytes.empty() &&
      (options.format == OutputFormat::Png || options.format == OutputFormat::Pdf))
    out.error = "could not encode the drawing";
  return out;
}

std::string WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileAtomically(QFile::decodeName(QByteArray::fromStdString(path)),
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())))
      .toStdString();
}

}  // namespace kalido
