// libFuzzer target for picture loading: bytes as a picture file (from memory or from
// a temporary file) or as a clipboard offer, then stretched into a colour map and a
// mask as the "From File" and "Clipbrd" buttons do. Built by scripts/fuzz.sh.
//
// Checked besides the sanitizers: a bitmap is never empty nor larger than the
// loader's limit, a failure always carries a message, a load that is not a bitmap
// leaves the map, the mask and its measured box exactly as they were, and a bitmap
// never reaches column or row 439.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "fuzz_inputs.h"
#include "output/picture_loader_qt.h"

namespace {

using namespace kalido;
using namespace kalido::fuzz;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "picture loader invariant broken: %s\n", what);
  std::abort();
}

// In-memory images of every layout the clipboard may hand over.
constexpr QImage::Format kMemoryFormats[] = {
    QImage::Format_Mono,
    QImage::Format_Indexed8,
    QImage::Format_ARGB32,
    QImage::Format_RGB16,
    QImage::Format_Grayscale8,
    QImage::Format_Grayscale16,
    QImage::Format_RGBA64,
    QImage::Format_RGB888,
    QImage::Format_ARGB32_Premultiplied,
    QImage::Format_A2BGR30_Premultiplied,
};

PictureLoad Load(Way way, const InputName& name, const QByteArray& bytes) {
  switch (way) {
    case Way::Bytes:
      return LoadPictureBytes(bytes, name.fileName);
    case Way::File: {
      static QTemporaryDir dir;
      Require(dir.isValid(), "temporary directory");
      const QString path = dir.filePath(name.fileName);
      QFile file(path);
      Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "temporary file");
      file.write(bytes);
      file.close();
      return LoadPictureFile(path);
    }
    case Way::Clipboard: {
      QMimeData mime;
      mime.setData(name.mimeType, bytes);
      return ClipboardPicture(&mime).value_or(PictureLoad{PictureLoad::Outcome::Ignored, {}, {}});
    }
    case Way::Memory: {
      PictureLoad decoded = LoadPictureBytes(bytes, name.fileName);
      if (decoded.outcome != PictureLoad::Outcome::Bitmap) return decoded;
      // Converting is the test's own cost; keep it small.
      if (static_cast<long long>(decoded.image.width()) * decoded.image.height() > (1 << 20))
        return decoded;
      const auto format =
          kMemoryFormats[(bytes.size() + decoded.image.width()) % std::size(kMemoryFormats)];
      QMimeData mime;
      mime.setImageData(decoded.image.convertToFormat(format));
      std::optional<PictureLoad> offered = ClipboardPicture(&mime);
      Require(offered.has_value(), "an image in memory is offered");
      return *offered;
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);  // finds the image format plugins
  // The decoders' complaints about damaged input are expected by the thousand.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const InputName& name = kInputNames[NameIndexOf(data[0])];
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const PictureLoad picture = Load(WayOf(data[0]), name, bytes);

  switch (picture.outcome) {
    case PictureLoad::Outcome::Bitmap:
      Require(!picture.image.isNull(), "a bitmap has pixels");
      Require(static_cast<long long>(picture.image.width()) * picture.image.height() <=
                  kMaxPicturePixels,
              "a bitmap is within the size limit");
      break;
    case PictureLoad::Outcome::Failed:
      Require(!picture.error.isEmpty(), "a failure has a message");
      break;
    case PictureLoad::Outcome::Ignored:
      break;
  }

  static const ColorMap kStartMap = ColorMap::StartUp();
  static const Mask kStartMask = [] {
    Mask mask = Mask::StartUp();
    mask.MeasureMask(false);
    return mask;
  }();
  ColorMap map = kStartMap;
  Mask mask = kStartMask;
  const bool mapWritten = ApplyPicture(picture, map);
  const bool maskWritten = ApplyPicture(picture, mask);
  const bool bitmap = picture.outcome == PictureLoad::Outcome::Bitmap;
  Require(mapWritten == bitmap && maskWritten == bitmap, "only a bitmap is written");
  if (!bitmap) {
    Require(map == kStartMap, "the colour map is unchanged");
    Require(mask.SamePixels(kStartMask), "the mask is unchanged");
    Require(mask.left() == kStartMask.left() && mask.top() == kStartMask.top() &&
                mask.right() == kStartMask.right() && mask.bottom() == kStartMask.bottom() &&
                mask.empty() == kStartMask.empty(),
            "the mask box is unchanged");
  }
  for (int i = 0; i < ColorMap::kSize; ++i) {
    Require(map.Sample(439, i) == kWhite && map.Sample(i, 439) == kWhite,
            "column and row 439 of the map stay white");
    Require(mask.PixelAt(439, i) == kWhite && mask.PixelAt(i, 439) == kWhite,
            "column and row 439 of the mask stay white");
  }
  return 0;
}
