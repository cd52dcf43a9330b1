#include <array>

#include "generators/generator.h"
#include "generators/rays.h"
#include "generators/web.h"

namespace kalido {
namespace {

constexpr std::array<GeneratorPage, kGeneratorPageCount> kPages{{
    {"Rapid", nullptr},
    {"Liss1", nullptr},
    {"Rays 1", &RunRays1},
    {"Rays 2", &RunRays2},
    {"OBJ Fill", nullptr},
    {"Rnd path", nullptr},
    {"Rnd points", nullptr},
    {"Rnd lines", nullptr},
    {"Crv line", nullptr},
    {"Web", &RunWeb},
    {"Liss2", nullptr},
    {"Mosaic", nullptr},
    {"Radial", nullptr},
    {"NonOverlap", nullptr},
}};

}  // namespace

const GeneratorPage& GeneratorPageAt(int index) { return kPages.at(index); }

}  // namespace kalido
