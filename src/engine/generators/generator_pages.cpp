/*
 * Maps a page index to that page's name and generator function, through one constant table and a
 * bounds-checked lookup.
 */
#include <array>

#include "engine/generators/crv_line.h"
#include "engine/generators/generator.h"
#include "engine/generators/liss1.h"
#include "engine/generators/liss2.h"
#include "engine/generators/mosaic.h"
#include "engine/generators/non_overlap.h"
#include "engine/generators/obj_fill.h"
#include "engine/generators/radial.h"
#include "engine/generators/rapid.h"
#include "engine/generators/rays.h"
#include "engine/generators/rnd_lines.h"
#include "engine/generators/rnd_path.h"
#include "engine/generators/rnd_points.h"
#include "engine/generators/web.h"

namespace kalido {
namespace {

// The position in this list is the page index: 1 is Liss1, 10 is Liss2. HeaviestSettings lists its
// entries in the same order, so a page moved here must move there too.
constexpr std::array<GeneratorPage, kGeneratorPageCount> kPages{{
    {"Rapid", &RunRapid},
    {"Liss1", &RunLiss1},
    {"Rays 1", &RunRays1},
    {"Rays 2", &RunRays2},
    {"OBJ Fill", &RunObjFill},
    {"Rnd path", &RunRndPath},
    {"Rnd points", &RunRndPoints},
    {"Rnd lines", &RunRndLines},
    {"Crv line", &RunCrvLine},
    {"Web", &RunWeb},
    {"Liss2", &RunLiss2},
    {"Mosaic", &RunMosaic},
    {"Radial", &RunRadial},
    {"NonOverlap", &RunNonOverlap},
}};

}  // namespace

// at() throws std::out_of_range for an index past the table; a negative one converts to a huge
// unsigned value and throws too.
const GeneratorPage& GeneratorPageAt(int index) { return kPages.at(index); }

}  // namespace kalido
