#pragma once
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace kalido {

// Reads plain decimal text ("-1.25", "3", ".5") as an extended real, whatever the
// process locale says: an optional sign, digits and at most one point, at least one
// digit. Anything else is no number.
inline std::optional<long double> ParseDecimal(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  bool digit = false, point = false;
  for (std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  long double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace kalido
