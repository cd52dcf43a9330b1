#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kalido {

// An output file name holding one seed number, as --seeds takes it: exactly one
// conversion %d, %i or %u, with an optional 0 flag and a width of at most 20
// (%04d), and %% for a percent sign. The pattern is read here, never handed to a
// printf-style function.
struct SeedFilePattern {
  std::string before;  // the text before the number, %% already made %
  std::string after;
  bool zeroPadded = false;
  int width = 0;
};

struct SeedFilePatternRead {
  std::optional<SeedFilePattern> pattern;
  std::string error;  // one line, when there is no pattern
};
SeedFilePatternRead ReadSeedFilePattern(const std::string& text);

// The file name for `seed`: the number in decimal, padded to the width with zeros
// or spaces on the left.
std::string SeedFileName(const SeedFilePattern& pattern, std::uint32_t seed);

}  // namespace kalido
