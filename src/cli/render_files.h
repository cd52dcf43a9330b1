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

// Reads the recipe file of a drawing KALIDO saved or copied (SVG or recipe text),
// decodes the pictures it carries and draws it again. A file that is no complete
// recipe gives status BadSettings and its message.
RenderResult RunRecipeFile(const std::string& path);

// Hands the job PNG copies of the loaded pictures for its recipe.
void EmbedPicturesInRecipe(RenderJob& job);

// The drawing in the chosen format (PNG at `scale` x 440 pixels); empty when it
// cannot be encoded.
std::vector<std::uint8_t> EncodeDrawing(const Drawing& drawing, OutputFormat format, int scale,
                                        const std::string& recipe);

}  // namespace kalido
