#pragma once
#include <QImage>
#include <QMimeData>
#include <memory>
#include <string>

#include "engine/drawing/drawing.h"

namespace kalido {

inline constexpr const char* kSvgMime = "image/svg+xml";
inline constexpr const char* kEmfMime = "image/x-emf";
inline constexpr const char* kEmfOfficeMime =
    "application/x-openoffice-emf;windows_formatname=\"Image EMF\"";
inline constexpr const char* kPngMime = "image/png";
inline constexpr const char* kBmpMime = "image/bmp";
inline constexpr const char* kTextMime = "text/plain";

// The clipboard offer of one drawing, each form with its bytes: SVG (with `recipe`
// in its metadata), EMF (under both names), the 440 x 440 display without guide
// lines as PNG and BMP, and `recipe` as text. Independent of `drawing`.
//
// The raster image is offered as these two files only. Listed as Qt's own image
// (application/x-qt-image), it would be offered on X11 in every format Qt can
// read, some of which it cannot write (GIF, SVG, the X bitmap atoms) and which
// then hand out nothing. In this process, hasImage() and imageData() still give
// the image itself.
class DrawingMimeData : public QMimeData {
 public:
  DrawingMimeData(const Drawing& drawing, const std::string& recipe);

  bool hasFormat(const QString& mimeType) const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  QImage image_;
};

std::unique_ptr<QMimeData> MakeDrawingMimeData(const Drawing& drawing,
                                               const std::string& svgMetadata = {});

}  // namespace kalido
