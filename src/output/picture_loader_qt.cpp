#include "output/picture_loader_qt.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>
#include <algorithm>

#include "output/library_output_capture.h"

#include "engine/attributes/bmp_check.h"

namespace kalido {
namespace {

// Kinds that load but never change the colour map or the mask.
const QStringList& IgnoredExtensions() {
  static const QStringList kinds{"ico", "emf", "wmf"};
  return kinds;
}

// Every format Qt's image reader decodes into pixels, lower case, without the
// ignored kinds and without vector formats (which are no bitmaps).
const QStringList& BitmapExtensions() {
  static const QStringList kinds = [] {
    QStringList list;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
      const QString name = QString::fromLatin1(format).toLower();
      if (name == "svg" || name == "svgz" || IgnoredExtensions().contains(name)) continue;
      if (!list.contains(name)) list.append(name);
    }
    return list;
  }();
  return kinds;
}

PictureLoad Failed(const QString& message) { return {PictureLoad::Outcome::Failed, {}, message}; }
PictureLoad InvalidBitmap() { return Failed(kInvalidBitmapMessage); }

enum class Kind { Bitmap, Ignored, Unknown };

Kind KindOf(const QString& extension) {
  const QString lower = extension.toLower();
  if (IgnoredExtensions().contains(lower)) return Kind::Ignored;
  if (BitmapExtensions().contains(lower)) return Kind::Bitmap;
  return Kind::Unknown;
}

// Decodes with the decoder of `extension` alone, after checking the declared size.
PictureLoad Decode(const QByteArray& bytes, const QString& extension) {
  const QByteArray format = extension.toLower().toLatin1();
  if (format == "bmp" && !BmpDataComplete({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size())}))
    return InvalidBitmap();
  QByteArray shared = bytes;  // QBuffer wants a mutable array; this copy is shallow
  QBuffer buffer(&shared);
  buffer.open(QIODevice::ReadOnly);
  QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
  // The decoders may print on the error output; that goes to the program's log.
  const LibraryOutputCapture quiet;
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QSize declared = reader.size();  // from the header only
  if (declared.isValid() &&
      static_cast<long long>(declared.width()) * declared.height() > kMaxPicturePixels)
    return InvalidBitmap();
  QImage image;
  if (!reader.read(&image) || image.isNull()) return InvalidBitmap();
  return {PictureLoad::Outcome::Bitmap, image, {}};
}

// The decoder for image bytes of MIME type `type`; empty for anything that is not
// a bitmap kind (text, vector pictures, metafiles, icons).
QString DecoderForMimeType(const QString& type) {
  if (!type.startsWith(QLatin1String("image/"))) return {};
  for (const QByteArray& format : QImageReader::imageFormatsForMimeType(type.toLatin1())) {
    const QString name = QString::fromLatin1(format).toLower();
    if (BitmapExtensions().contains(name)) return name;
  }
  return {};
}

// Everything decided by the name alone; nothing when the contents must be decoded.
std::optional<PictureLoad> LoadByName(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix();
  switch (KindOf(extension)) {
    case Kind::Ignored:
      return PictureLoad{PictureLoad::Outcome::Ignored, {}, {}};
    case Kind::Unknown:
      return Failed(QString(kUnknownExtensionMessage).arg(extension));
    case Kind::Bitmap:
      break;
  }
  return std::nullopt;
}

}  // namespace

PictureLoad LoadPictureFile(const QString& path) {
  if (std::optional<PictureLoad> byName = LoadByName(path)) return *byName;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes) return InvalidBitmap();
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return InvalidBitmap();
  return Decode(bytes, QFileInfo(path).suffix());
}

PictureLoad LoadPictureBytes(const QByteArray& bytes, const QString& fileName) {
  if (std::optional<PictureLoad> byName = LoadByName(fileName)) return *byName;
  return Decode(bytes, QFileInfo(fileName).suffix());
}

bool ApplyPicture(const PictureLoad& picture, ColorMap& map) {
  if (picture.outcome != PictureLoad::Outcome::Bitmap || picture.image.isNull()) return false;
  StretchInto(map, SourceOf(picture.image));
  return true;
}

bool ApplyPicture(const PictureLoad& picture, Mask& mask) {
  if (picture.outcome != PictureLoad::Outcome::Bitmap || picture.image.isNull()) return false;
  StretchInto(mask, SourceOf(picture.image));
  return true;
}

std::optional<PictureLoad> ClipboardPicture(const QMimeData* mime) {
  if (!mime) return std::nullopt;
  // Image bytes go through the file decoders and their size checks; PNG first,
  // since it keeps every pixel as it was.
  QStringList types = mime->formats();
  std::stable_partition(types.begin(), types.end(),
                        [](const QString& t) { return t == QLatin1String("image/png"); });
  bool offered = false;
  for (const QString& type : types) {
    const QString decoder = DecoderForMimeType(type);
    if (decoder.isEmpty()) continue;
    offered = true;
    PictureLoad picture = Decode(mime->data(type), decoder);
    if (picture.outcome == PictureLoad::Outcome::Bitmap) return picture;
  }
  if (offered) return InvalidBitmap();
  // An image this program put there itself is held in memory, already decoded.
  if (!mime->hasImage()) return std::nullopt;
  const QImage image = qvariant_cast<QImage>(mime->imageData());
  if (image.isNull() || static_cast<long long>(image.width()) * image.height() > kMaxPicturePixels)
    return InvalidBitmap();
  return PictureLoad{PictureLoad::Outcome::Bitmap, image, {}};
}

QString PictureFileFilter() {
  auto patterns = [](const QStringList& extensions) {
    QStringList list;
    for (const QString& e : extensions) list << "*." + e << "*." + e.toUpper();
    return list.join(' ');
  };
  const QString bitmaps = patterns(BitmapExtensions());
  const QString icons = patterns({"ico"});
  const QString emf = patterns({"emf"});
  const QString wmf = patterns({"wmf"});
  return QStringList{"All pictures (" + QStringList{bitmaps, icons, emf, wmf}.join(' ') + ")",
                     "Bitmaps (" + bitmaps + ")", "Icons (" + icons + ")",
                     "Enhanced Metafiles (" + emf + ")", "Metafiles (" + wmf + ")"}
      .join(";;");
}

SourcePicture SourceOf(const QImage& image) {
  // Indexed pictures are looked up here: an index past the end of the colour table
  // reads as a clear pixel, as QImage::pixel() says, but without its warning for
  // every one of the 439 x 439 samples.
  const bool indexed = image.format() == QImage::Format_Indexed8 ||
                       image.format() == QImage::Format_Mono ||
                       image.format() == QImage::Format_MonoLSB;
  return {
      image.width(), image.height(), [&image, indexed, table = image.colorTable()](int x, int y) {
        QRgb p;
        if (indexed) {
          const int index = image.pixelIndex(x, y);
          p = index < table.size() ? table[index] : 0;
        } else {
          p = image.pixel(x, y);
        }
        const int a = qAlpha(p);
        // Translucent pixels are seen as laid over a white page.
        auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        return static_cast<Colour>(over(qRed(p)) | (over(qGreen(p)) << 8) | (over(qBlue(p)) << 16));
      }};
}

}  // namespace kalido
