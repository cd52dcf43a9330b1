#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/plot/plot_file.h"
#include "engine/sheet/contact_sheet.h"

namespace kalido {

// What an option parser did with args[i].
enum class ArgumentUse { NotMine, Taken, Bad };

// The plot file's options; any of them given.
struct PlotCommandLine {
  PlotOptions plot;
  bool stats = false;  // --plot-stats
  bool given = false;  // any plot option
};

// Reads the plot option at args[i] (and its value, moving i past it): --paper,
// --landscape, --margin, --plot-scale, --pen, --fill, --wide-lines, --join-tolerance,
// --plot-stats, --pen-speed, --travel-speed. `error` is set when Bad.
ArgumentUse ParsePlotOption(const std::vector<std::string>& args, std::size_t& i,
                          PlotCommandLine& plot, std::string& error);

// A range of seeds, first <= last.
struct SeedRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::uint64_t Count() const { return std::uint64_t{last} - first + 1; }
};
inline constexpr std::uint64_t kMaxSeedsPerRun = 1000000;

struct SeedCommandLine {
  std::optional<SeedRange> seeds;           // --seeds A..B
  std::optional<ContactSheetLayout> sheet;  // --contact-sheet CxR
};

// Reads --seeds A..B or --contact-sheet CxR at args[i].
ArgumentUse ParseSeedOption(const std::vector<std::string>& args, std::size_t& i,
                          SeedCommandLine& seeds, std::string& error);

}  // namespace kalido
