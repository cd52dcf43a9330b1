#include <array>

#include "generators/generator.h"
#include "generators/liss1.h"
#include "generators/liss2.h"
#include "generators/non_overlap.h"
#include "generators/rapid.h"
#include "generators/web.h"

namespace kalido {
namespace {

constexpr std::array<GeneratorPage, kGeneratorPageCount> kPages{{
    {"Rapid", &RunRapid},
    {"Liss1", &RunLiss1},
    {"Rays 1", nullptr},
    {"Rays 2", nullptr},
    {"OBJ Fill", nullptr},
    {"Rnd path", nullptr},
    {"Rnd points", nullptr},
    {"Rnd lines", nullptr},
    {"Crv line", nullptr},
    {"Web", &RunWeb},
    {"Liss2", &RunLiss2},
    {"Mosaic", nullptr},
    {"Radial", nullptr},
    {"NonOverlap", &RunNonOverlap},
}};

}  // namespace

const GeneratorPage& GeneratorPageAt(int index) { return kPages.at(index); }

}  // namespace kalido
