/*
 * Turns a drawing into the bytes of an output format and saves bytes so that a failed save leaves
 * an existing file as it was. The two halves meet in the empty array: EncodeDrawing returns it
 * when it has no encoding, and WriteFileAtomically reports it as an error before opening anything.
 */
#include "output/drawing_file_qt.h"

#include <QFileInfo>
#include <QSaveFile>
#include <vector>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/png_writer.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "output/tile_threads_qt.h"

namespace kalido {

// The recipe goes only into SVG; pngScale and tileDone matter only for PNG.
QByteArray EncodeDrawing(const Drawing& drawing, OutputFormat format, const std::string& recipe,
                         int pngScale, const std::function<void()>& tileDone) {
  switch (format) {
    case OutputFormat::Commands:
      return QByteArray::fromStdString(WriteCommandListing(drawing));
    case OutputFormat::Svg:
      return QByteArray::fromStdString(WriteSvg(drawing, recipe));
    case OutputFormat::Emf: {
      const std::vector<std::uint8_t> emf = WriteEmf(drawing);
      // QByteArray copies the bytes, so the local vector may go.
      return QByteArray(reinterpret_cast<const char*>(emf.data()),
                        static_cast<qsizetype>(emf.size()));
    }
    case OutputFormat::Pdf:
      return QByteArray::fromStdString(WritePdf(drawing));
    case OutputFormat::Png: {
      ScaledPixelImage image(pngScale);
      RasterizeDrawingScaled(drawing, image, [&](int count, const std::function<void(int)>& job) {
        if (!tileDone) return RunOnIdleThreads(count, job);
        // tileDone runs right after its tile, on whichever thread ran the job.
        RunOnIdleThreads(count, [&](int j) {
          job(j);
          tileDone();
        });
      });
      const std::vector<std::uint8_t> png = WritePng(image);
      return QByteArray(reinterpret_cast<const char*>(png.data()),
                        static_cast<qsizetype>(png.size()));
    }
    case OutputFormat::PlotSvg:
      return {};
  }
  return {};
}

// Returns an empty string on success, otherwise the message to show.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QString name = QFileInfo(path).fileName();
  if (bytes.isEmpty())
    return QString("Could not save \"%1\": the drawing could not be encoded.").arg(name);
  QSaveFile file(path);
  // Never write in place: without its temporary file the save fails instead.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly))
    return QString("Could not save \"%1\": %2").arg(name, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    // Taken before cancelWriting, which sets an error text of its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    return QString("Could not save \"%1\": %2").arg(name, reason);
  }
  // Only commit puts the new contents in place of the old file, so its failure counts as a failed
  // save too.
  if (!file.commit()) return QString("Could not save \"%1\": %2").arg(name, file.errorString());
  return {};
}

}  // namespace kalido
