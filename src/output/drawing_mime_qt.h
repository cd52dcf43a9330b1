#pragma once
#include <QMimeData>
#include <memory>
#include <string>

#include "engine/drawing/drawing.h"

namespace kalido {

inline constexpr const char* kSvgMime = "image/svg+xml";
inline constexpr const char* kEmfMime = "image/x-emf";
inline constexpr const char* kEmfOfficeMime =
    "application/x-openoffice-emf;windows_formatname=\"Image EMF\"";

// The clipboard offer of one drawing: SVG, EMF (under both names) and a raster
// image of the 440 x 440 display without guide lines. Independent of `drawing`.
std::unique_ptr<QMimeData> MakeDrawingMimeData(const Drawing& drawing,
                                               const std::string& svgMetadata = {});

}  // namespace kalido
