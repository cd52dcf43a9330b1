#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/attributes/picture_stretch.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/drawing.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/pattern_session.h"
#include "engine/session/recipe.h"

namespace kalido {

// One headless render: from the program's start-up state, the page's point setup,
// the settings in order, the pictures, one mask measurement, then `runs` runs of
// the page's generator. The renderer, the tests and the benchmark all run it.
struct RenderJob {
  int page = PageIndex(kStartPage);
  // NAME, VALUE as the renderer's --set, applied in order; Point1..Point4 take
  // "LEFT,TOP".
  ControlSettings sets;
  std::uint32_t seed = 0;
  std::optional<std::uint32_t> clock;  // none: the session's monotonic clock
  int runs = 1;
  // Decoded pictures stretched over the colour map and the mask, as a load does.
  // They refer to pixels the caller keeps alive during the job.
  std::optional<SourcePicture> colorMap;
  std::optional<SourcePicture> mask;
  DrawingFrame frame{};
  // PNG copies of the loaded pictures for the recipe, so that it draws the same
  // again without the picture files (made by the caller's picture encoder). None: the
  // recipe only notes that pictures were loaded.
  std::function<EmbeddedPictures(const ColorMap&, const Mask&, const PictureNotes&)> embedPictures;
};

enum class RenderStatus { Drawn = 0, NoDrawing = 1, BadSettings = 2 };

struct RenderResult {
  RenderStatus status = RenderStatus::Drawn;
  std::string error;               // one line, when not Drawn
  std::optional<Drawing> drawing;  // the drawing of the last run that recorded one
  std::string recipe;              // the renderer command that draws it again
};

// The message for the first setting that names no control or has a malformed
// value; empty when every setting applies.
std::string SettingsError(const ControlSettings& sets);

// Everything before the runs: page, seed, clock, point setup, settings, pictures and
// the mask measurement, applied to a fresh `session`. Returns SettingsError's message
// (then nothing after the bad setting is applied).
std::string PrepareRender(const RenderJob& job, PatternSession& session);

// The whole job in a session of its own.
RenderResult RunRenderJob(const RenderJob& job);

// Draws again the drawing a saved or copied recipe describes: `snapshot` as the
// recipe reader gave it, with the pictures it carried (decoded by the caller; none:
// the start-up ones), its drawing the last of `runs` runs. The recipe of the
// result carries `embedded` again.
RenderResult RunRecipeJob(DrawingSnapshot snapshot, std::optional<ColorMap> colorMap,
                          std::optional<Mask> mask, const EmbeddedPictures& embedded, int runs = 1);

}  // namespace kalido
