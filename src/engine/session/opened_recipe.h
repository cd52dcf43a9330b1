#pragma once
#include <optional>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/recipe_reader.h"

namespace kalido {

class PatternSession;

// The snapshot that shows a read recipe's drawing in `session`, for every face that
// opens one: the pictures it carried (decoded by the face; none: the start-up ones)
// shared through the session's history, the mask measured for its controls, a page
// without points keeping the session's points with only its own point setup applied
// (as Back and Forward do), and the last of its runs. ReplaySnapshot then draws it.
DrawingSnapshot SnapshotToOpen(const RecipeContents& recipe, std::optional<ColorMap> colorMap,
                               std::optional<Mask> mask, PatternSession& session);

}  // namespace kalido
