#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "engine/attributes/picture_stretch.h"

class QMimeData;

namespace kalido {

// What loading a picture for the colour map or the mask gave.
struct PictureLoad {
  enum class Outcome {
    Bitmap,   // `image` holds the picture to stretch
    Ignored,  // an icon or metafile: loads, but changes nothing
    Failed,   // `error` holds the message to show; nothing may change
  };
  Outcome outcome = Outcome::Failed;
  QImage image;
  QString error;
};

inline constexpr const char* kUnknownExtensionMessage = "Unknown picture file extension (.%1)";
inline constexpr const char* kInvalidBitmapMessage = "Bitmap image is not valid";

// Pictures larger than this are refused before decoding (64 megapixels), and the
// reader may not allocate more than kPictureAllocationLimitMb for one image.
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
inline constexpr int kPictureAllocationLimitMb = 256;
// A file longer than the largest picture at 4 bytes a pixel plus room for headers
// and palettes is refused unread.
inline constexpr long long kMaxPictureFileBytes = kMaxPicturePixels * 4 + (1LL << 20);

// The kind is chosen by the file name's extension (case-insensitive): .ico, .emf and
// .wmf are Ignored without being read; every raster format Qt's image reader knows
// is decoded as a bitmap, with the decoder of that extension only; anything else,
// vector formats included, fails with kUnknownExtensionMessage (the extension as
// given). A file that cannot be read, is damaged, holds less pixel data than its
// header promises, or is too large fails with kInvalidBitmapMessage.
PictureLoad LoadPictureFile(const QString& path);
// The same for the contents of a file named `fileName`.
PictureLoad LoadPictureBytes(const QByteArray& bytes, const QString& fileName);

// Writes a loaded bitmap over pixels 0..438 of the colour map, or of the mask, and
// tells whether it did: an ignored or failed load changes nothing.
bool ApplyPicture(const PictureLoad& picture, ColorMap& map);
bool ApplyPicture(const PictureLoad& picture, Mask& mask);

// The picture on the clipboard: no value when it offers no image at all. Image
// bytes it offers (PNG, BMP, JPEG, ...) are decoded with the same checks as a file,
// so an image that cannot be decoded or is too large fails with
// kInvalidBitmapMessage; an image held in memory by this program is taken as it is,
// unless it is larger than kMaxPicturePixels.
std::optional<PictureLoad> ClipboardPicture(const QMimeData* mime);

// The open dialog's name filters: every loadable kind, bitmaps, icons, metafiles.
QString PictureFileFilter();

// `image` as the stretch reads it; translucent pixels are blended over white. The
// result refers to `image`, which must outlive it.
SourcePicture SourceOf(const QImage& image);

}  // namespace kalido
