/*
 * Keeps a compile-time table of widget rectangles and hands it out whole as a span or one row at a
 * time by name.
 */
#include "tests/support/stored_places.h"

#include <algorithm>
#include <array>

namespace kalido {
namespace {

// The array's length is deduced from the rows, so each must spell out StoredPlace. Rows with two
// numbers, such as MTB2, keep width and height 0.
constexpr std::array kPlaces = {
    // On the window.
    StoredPlace{"Bevel1", 8, 8, 457, 457},
    StoredPlace{"Image1", 16, 16, 440, 440},
    StoredPlace{"Image2", 16, 16, 440, 440},
    StoredPlace{"Image3", 16, 16, 440, 440},
    StoredPlace{"SpeedButton9", 424, 426, 24, 24},
    StoredPlace{"PageControl2", 480, 342, 305, 131},
    StoredPlace{"PageControl1", 480, 8, 305, 321},
    StoredPlace{"SBar", 0, 489, 792, 19},
    StoredPlace{"TabSet1", 8, 463, 456, 21},
    StoredPlace{"Point3", 112, 16, 8, 8},
    StoredPlace{"Point4", 408, 208, 8, 8},
    // Web.
    StoredPlace{"Web1_L1", 24, 8, 145, 17},
    StoredPlace{"Web1_1", 16, 24, 273, 25},
    // Mosaic.
    StoredPlace{"MTB1", 16, 24, 273, 25},
    StoredPlace{"MTB2", 16, 80},
    StoredPlace{"MTB3", 16, 136},
    StoredPlace{"RadioGroup1", 88, 176, 129, 57},
    // Radial.
    StoredPlace{"RTB1", 16, 24, 273, 25},
    StoredPlace{"RTB2", 16, 80},
    StoredPlace{"RTB3", 16, 136},
    // NonOverlap: the group boxes on the page, each slider inside its box.
    StoredPlace{"OC_GB1", 16, 8, 265, 57},
    StoredPlace{"OC_GB3", 16, 72, 265, 57},
    StoredPlace{"OC_GB2", 16, 136, 265, 57},
    StoredPlace{"OC_RG1", 16, 200, 265, 49},
    StoredPlace{"OC_TB1", 8, 24, 249, 25},
    StoredPlace{"OC_TB3", 8, 24, 249, 25},
    StoredPlace{"OC_TB2", 8, 24, 249, 25},
};

}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const StoredPlace> StoredPlaces() { return kPlaces; }

// Returns a pointer into the table, not to be freed, or null for an unknown name; matching is
// case-sensitive.
const StoredPlace* FindStoredPlace(std::string_view name) {
  // A linear scan stops at the first match, so a duplicate name would hide the later row.
  const auto it = std::find_if(kPlaces.begin(), kPlaces.end(),
                               [&](const StoredPlace& p) { return p.name == name; });
  return it == kPlaces.end() ? nullptr : &*it;
}

}  // namespace kalido
