/*
 * Splits an output file name at its single seed conversion and later joins the parts around a
 * padded number. Reading can fail and then gives a message instead of a pattern; building a name
 * from a pattern once read has no failure case.
 */
#include "cli/seed_file_pattern.h"

#include <cctype>

namespace kalido {

SeedFilePatternRead ReadSeedFilePattern(const std::string& text) {
  constexpr int kMaxWidth = 20;
  SeedFilePattern pattern;
  int conversions = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Text goes to `before` until the conversion has been seen, and to `after` from then on.
    std::string& into = conversions == 0 ? pattern.before : pattern.after;
    if (text[i] != '%') {
      into += text[i];
      continue;
    }
    std::size_t k = i + 1;
    if (k < text.size() && text[k] == '%') {
      into += '%';
      i = k;
      continue;
    }
    const bool zero = k < text.size() && text[k] == '0';
    if (zero) ++k;
    int width = 0;
    for (; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k) {
      width = width * 10 + (text[k] - '0');
      // Checked after each digit, so a long row of digits stops at the first value above 20 and
      // cannot overflow the int.
      if (width > kMaxWidth)
        return {std::nullopt, "the number's width in the file name is above 20: " + text};
    }
    // The size test comes first because a percent sign may be the last character.
    if (k >= text.size() || (text[k] != 'd' && text[k] != 'i' && text[k] != 'u'))
      return {
          std::nullopt,
          "the file name may hold only %d, %i or %u (with a 0 flag and a width) and %%: " + text};
    if (++conversions > 1)
      return {std::nullopt, "the file name holds more than one seed number: " + text};
    pattern.zeroPadded = zero;
    pattern.width = width;
    i = k;
  }
  if (conversions == 0)
    return {std::nullopt, "the file name needs a seed number such as %d or %04d: " + text};
  return {pattern, {}};
}

std::string SeedFileName(const SeedFilePattern& pattern, std::uint32_t seed) {
  std::string number = std::to_string(seed);
  // The width is a minimum: with %04d, 7 gets three zeros and 123456 stays whole.
  if (static_cast<int>(number.size()) < pattern.width)
    number.insert(0, static_cast<std::size_t>(pattern.width) - number.size(),
                  pattern.zeroPadded ? '0' : ' ');
  return pattern.before + number + pattern.after;
}

}  // namespace kalido
