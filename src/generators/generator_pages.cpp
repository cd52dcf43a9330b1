#include <array>

#include "generators/generator.h"
#include "generators/mosaic.h"
#include "generators/radial.h"
#include "generators/web.h"

namespace kalido {
namespace {

constexpr std::array<GeneratorPage, kGeneratorPageCount> kPages{{
    {"Rapid", nullptr},
    {"Liss1", nullptr},
    {"Rays 1", nullptr},
    {"Rays 2", nullptr},
    {"OBJ Fill", nullptr},
    {"Rnd path", nullptr},
    {"Rnd points", nullptr},
    {"Rnd lines", nullptr},
    {"Crv line", nullptr},
    {"Web", &RunWeb},
    {"Liss2", nullptr},
    {"Mosaic", &RunMosaic},
    {"Radial", &RunRadial},
    {"NonOverlap", nullptr},
}};

}  // namespace

const GeneratorPage& GeneratorPageAt(int index) { return kPages.at(index); }

}  // namespace kalido
