/*
 * Maps a page index to its title and the function that runs its generator, through one constant
 * table read by GeneratorPageAt.
 */
#include <array>

#include "generators/crv_line.h"
#include "generators/generator.h"
#include "generators/liss1.h"
#include "generators/liss2.h"
#include "generators/mosaic.h"
#include "generators/non_overlap.h"
#include "generators/obj_fill.h"
#include "generators/radial.h"
#include "generators/rapid.h"
#include "generators/rays.h"
#include "generators/rnd_lines.h"
#include "generators/rnd_path.h"
#include "generators/rnd_points.h"
#include "generators/web.h"

namespace kalido {
namespace {

// The position of a row is its page index, so reordering rows changes which generator an index
// runs. More rows than kGeneratorPageCount do not compile.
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

// at() throws std::out_of_range for a bad index, a negative one included.
const GeneratorPage& GeneratorPageAt(int index) { return kPages.at(index); }

}  // namespace kalido
