#pragma once
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/render_options.h"
#include "engine/drawing/drawing.h"
#include "engine/session/render_job.h"

namespace kalido {

// The pictures named by --color-map and --mask, decoded. The job refers to their
// pixels, so they must outlive it.
struct RenderPictures {
  QImage colorMap;
  QImage mask;
};

// Loads the picture files as the "From File" buttons do and hands the bitmaps to
// `job`; an icon or metafile loads but changes nothing. The message on failure.
std::string LoadRenderPictures(const RenderOptions& options, RenderPictures& pictures,
                               RenderJob& job);

// The drawing in the chosen format (PNG at `scale` x 440 pixels); empty when the
// PNG cannot be encoded.
std::vector<std::uint8_t> EncodeDrawing(const Drawing& drawing, OutputFormat format, int scale,
                                        const std::string& recipe);

// One line per control: name, kind, range and start value.
std::string ListControls();

}  // namespace kalido
