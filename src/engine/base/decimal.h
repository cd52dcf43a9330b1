#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/extended.h"
#include "engine/base/real.h"

namespace kalido {

// Reads plain decimal text ("-1.25", "3", ".5") as an extended real, whatever the
// process locale says: an optional sign, digits and at most one point, at least one
// digit. Anything else, and a value beyond the extended range, is no number. The value
// is the text's exact value rounded once to nearest. Text longer than
// kMaxDecimalChars is no number either, so that no text takes long to read.
inline constexpr std::size_t kMaxDecimalChars = 8192;
std::optional<Real> ParseDecimal(std::string_view text);

// Plain decimal text of a real with at most 14 decimals (the exact value rounded half
// to even), trailing zeros dropped, no thousands separators, whatever the locale:
// 1.2 -> "1.2", 0 -> "0". Infinities show as the largest finite value, NaN as "0".
std::string FormatDecimal(Real v);

// The same two on the portable type, exact in integer arithmetic; on x86-64 Real is
// long double and the C++ library's conversions do the work, which the tests hold
// these against.
std::optional<Extended> ParseDecimalExtended(std::string_view text);
std::string FormatDecimalExtended(const Extended& v);

}  // namespace kalido
