#include "engine/session/drawing_snapshot.h"

#include "engine/controls/control_table.h"
#include "engine/session/pattern_session.h"

namespace kalido {

bool ReplaySnapshot(const DrawingSnapshot& snapshot, PatternSession& session) {
  if (snapshot.colorMap && !(session.colorMap() == *snapshot.colorMap))
    session.colorMap() = *snapshot.colorMap;
  if (snapshot.mask && !(session.mask() == *snapshot.mask)) session.mask() = *snapshot.mask;
  session.points() = snapshot.points;
  session.pictureNotes() = snapshot.pictures;
  const SnapshotControls controls(snapshot.controls);
  // A drawing was recorded, so the window was shown at the time.
  return session.ReplayRun(snapshot.page, controls, snapshot.seedBefore, snapshot.clockRead);
}

}  // namespace kalido
