#include "cli/render_files.h"

#include <QFile>
#include <sstream>
#include <utility>

#include "engine/controls/control_table.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "output/picture_loader_qt.h"
#include "output/png_writer_qt.h"

namespace kalido {
namespace {

// Decodes `path` into `image` when it holds a bitmap; the message on failure.
std::string LoadPicture(const std::string& path, QImage& image,
                        std::optional<SourcePicture>& source) {
  if (path.empty()) return {};
  PictureLoad picture = LoadPictureFile(QFile::decodeName(QByteArray::fromStdString(path)));
  if (picture.outcome == PictureLoad::Outcome::Failed)
    return path + ": " + picture.error.toStdString();
  if (picture.outcome != PictureLoad::Outcome::Bitmap || picture.image.isNull()) return {};
  image = std::move(picture.image);
  source = SourceOf(image);
  return {};
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Slider:
      return "slider";
    case ControlKind::CheckBox:
      return "check box";
    case ControlKind::RadioButton:
      return "radio button";
    case ControlKind::RadioGroup:
      return "radio group";
    case ControlKind::ComboBox:
      return "combo box";
    case ControlKind::SpinBox:
      return "spin box";
  }
  return "";
}

}  // namespace

std::string LoadRenderPictures(const RenderOptions& options, RenderPictures& pictures,
                               RenderJob& job) {
  if (std::string error = LoadPicture(options.colorMapFile, pictures.colorMap, job.colorMap);
      !error.empty())
    return error;
  return LoadPicture(options.maskFile, pictures.mask, job.mask);
}

std::vector<std::uint8_t> EncodeDrawing(const Drawing& drawing, OutputFormat format, int scale,
                                        const std::string& recipe) {
  switch (format) {
    case OutputFormat::Commands: {
      const std::string text = WriteCommandListing(drawing);
      return {text.begin(), text.end()};
    }
    case OutputFormat::Svg: {
      const std::string text = WriteSvg(drawing, recipe);
      return {text.begin(), text.end()};
    }
    case OutputFormat::Emf:
      return WriteEmf(drawing);
    case OutputFormat::Png: {
      ScaledPixelImage image(scale);
      RasterizeDrawingScaled(drawing, image);
      return WritePng(image);
    }
  }
  return {};
}

std::string ListControls() {
  std::ostringstream out;
  for (const ControlDef& d : AllControls()) {
    out << d.name << "\t" << KindName(d.kind);
    if (d.kind == ControlKind::Slider) out << "\t" << d.min << ".." << d.max;
    if (d.kind == ControlKind::RadioGroup || d.kind == ControlKind::ComboBox)
      out << "\titems 0.." << d.max;
    if (d.kind == ControlKind::SpinBox) out << "\t0.." << static_cast<double>(d.spinMax);
    if (d.kind == ControlKind::RadioButton) out << "\tgroup " << d.group;
    out << "\tstart " << static_cast<double>(d.start) << "\n";
  }
  for (int n = 1; n <= 4; ++n) out << "Point" << n << "\tcontrol point\tLEFT,TOP\n";
  return out.str();
}

}  // namespace kalido
