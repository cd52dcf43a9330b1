#pragma once
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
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

// Plain decimal text of a real with at most 14 decimals, trailing zeros dropped,
// no thousands separators, whatever the locale: 1.2 -> "1.2", 0 -> "0".
inline std::string FormatDecimal(long double v) {
  constexpr int kDecimals = 14;
  if (std::isnan(v)) return "0";
  if (std::isinf(v))
    v = v > 0 ? std::numeric_limits<long double>::max()
              : std::numeric_limits<long double>::lowest();
  // The largest long double has 4933 integer digits; add sign, point and decimals.
  std::array<char, 5000> buffer;
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                          std::chars_format::fixed, kDecimals);
  if (error != std::errc()) return "0";
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  // A tiny negative value rounds to zero and must not show as "-0".
  if (text == "-0") text = "0";
  return std::string(text);
}

}  // namespace kalido
