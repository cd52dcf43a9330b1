#include "engine/base/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace kalido {
namespace {

// The text's sign, digits and number of digits after the point, when it is plain
// decimal text.
struct DecimalText {
  bool negative = false;
  std::string digits;
  int decimals = 0;
};

std::optional<DecimalText> SplitDecimal(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  DecimalText d;
  std::size_t i = 0;
  if (!text.empty() && text[0] == '-') {
    d.negative = true;
    i = 1;
  }
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      d.digits += text[i];
      if (point) ++d.decimals;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (d.digits.empty()) return std::nullopt;
  return d;
}

// Unsigned integer of any size, 32-bit words, least significant first.
class BigInt {
 public:
  explicit BigInt(std::uint64_t v = 0) {
    while (v != 0) {
      words_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }
  bool IsZero() const { return words_.empty(); }
  int BitLength() const {
    if (words_.empty()) return 0;
    return static_cast<int>(32 * (words_.size() - 1)) + (32 - std::countl_zero(words_.back()));
  }
  bool Bit(int i) const {
    const std::size_t w = static_cast<std::size_t>(i / 32);
    return w < words_.size() && ((words_[w] >> (i % 32)) & 1u) != 0;
  }
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& w : words_) {
      const std::uint64_t p = std::uint64_t{w} * factor + carry;
      w = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }
  // Divides by a small divisor, returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor) {
    std::uint64_t rem = 0;
    for (std::size_t i = words_.size(); i-- > 0;) {
      const std::uint64_t cur = (rem << 32) | words_[i];
      words_[i] = static_cast<std::uint32_t>(cur / divisor);
      rem = cur % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rem);
  }
  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const std::size_t whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    words_.insert(words_.begin(), whole, 0);
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = whole; i < words_.size(); ++i) {
        const std::uint32_t w = words_[i];
        words_[i] = (w << part) | carry;
        carry = w >> (32 - part);
      }
      if (carry != 0) words_.push_back(carry);
    }
  }
  void ShiftLeftOne(bool lowBit) {
    std::uint32_t carry = lowBit ? 1 : 0;
    for (std::uint32_t& w : words_) {
      const std::uint32_t next = w >> 31;
      w = (w << 1) | carry;
      carry = next;
    }
    if (carry != 0) words_.push_back(carry);
  }
  friend bool operator<(const BigInt& a, const BigInt& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size();
    return std::lexicographical_compare(a.words_.rbegin(), a.words_.rend(), b.words_.rbegin(),
                                        b.words_.rend());
  }
  void Subtract(const BigInt& b) {  // requires b <= *this
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      std::int64_t d = std::int64_t{words_[i]} - borrow - (i < b.words_.size() ? b.words_[i] : 0);
      borrow = d < 0 ? 1 : 0;
      words_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    Trim();
  }
  // True when a bit below position `bits` is set.
  bool AnyBitBelow(int bits) const {
    for (int i = 0; i < bits && i < BitLength(); ++i)
      if (Bit(i)) return true;
    return false;
  }
  void ShiftRight(int bits) {
    const std::size_t whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    if (whole >= words_.size()) {
      words_.clear();
      return;
    }
    words_.erase(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(whole));
    if (part != 0) {
      for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::uint32_t next = i + 1 < words_.size() ? words_[i + 1] : 0;
        words_[i] = (words_[i] >> part) | (next << (32 - part));
      }
    }
    Trim();
  }
  std::uint64_t Low64() const {
    std::uint64_t v = 0;
    for (std::size_t i = std::min<std::size_t>(words_.size(), 2); i-- > 0;)
      v = (v << 32) | words_[i];
    return v;
  }
  std::string ToDecimal() const {
    if (IsZero()) return "0";
    BigInt v = *this;
    std::string out;
    while (!v.IsZero()) {
      std::uint32_t chunk = v.DivideSmall(1000000000u);
      for (int k = 0; k < 9; ++k) {
        out += static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    }
    while (out.size() > 1 && out.back() == '0') out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

BigInt PowerOfTen(int n) {
  BigInt p(1);
  for (int i = 0; i < n; ++i) p.MultiplyAdd(10, 0);
  return p;
}

}  // namespace

std::optional<Extended> ParseDecimalExtended(std::string_view text) {
  const auto d = SplitDecimal(text);
  if (!d) return std::nullopt;
  BigInt n;
  for (char c : d->digits) n.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
  if (n.IsZero()) return d->negative ? -Extended(0) : Extended(0);
  BigInt m = PowerOfTen(d->decimals);
  // value = n / m; scale so that the quotient has 66 to 67 bits, then round once.
  const int shift = 66 + m.BitLength() - n.BitLength();
  if (shift > 0) n.ShiftLeft(shift);
  if (shift < 0) m.ShiftLeft(-shift);
  BigInt rem;
  extended_detail::U128 q{};
  for (int i = n.BitLength() - 1; i >= 0; --i) {
    rem.ShiftLeftOne(n.Bit(i));
    q = extended_detail::ShiftLeft(q, 1);
    if (!(rem < m)) {
      rem.Subtract(m);
      q.lo |= 1u;
    }
  }
  const Extended rounded = Extended::FromScaled(false, -shift, q, !rem.IsZero());
  if (!rounded.IsFinite()) return std::nullopt;
  return d->negative ? -rounded : rounded;
}

std::string FormatDecimalExtended(const Extended& value) {
  constexpr int kDecimals = 14;
  Extended v = value;
  if (v.IsNaN()) return "0";
  if (v.IsInf()) v = Extended::FromBits(v.SignBit() ? 0xfffe : 0x7ffe, ~std::uint64_t{0});
  const int biased = v.BiasedExponent();
  const int exponent = (biased == 0 ? 1 : biased) - Extended::kBias - 63;
  // The exact value times 10^14, rounded half to even to an integer.
  BigInt n(v.significand());
  for (int i = 0; i < kDecimals; ++i) n.MultiplyAdd(10, 0);
  if (exponent >= 0) {
    n.ShiftLeft(exponent);
  } else {
    const int s = -exponent;
    const bool half = n.Bit(s - 1), below = n.AnyBitBelow(s - 1);
    n.ShiftRight(s);
    if (half && (below || n.Bit(0))) n.MultiplyAdd(1, 1);
  }
  std::string digits = n.ToDecimal();
  if (digits.size() <= kDecimals) digits.insert(0, kDecimals + 1 - digits.size(), '0');
  const std::string whole = digits.substr(0, digits.size() - kDecimals);
  std::string fraction = digits.substr(digits.size() - kDecimals);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // A tiny negative value rounds to zero and must not show as "-0".
  std::string text = v.SignBit() && (whole != "0" || !fraction.empty()) ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

namespace {

#if defined(KALIDO_PORTABLE_REAL) || !(defined(__x86_64__) || defined(__i386__))
std::optional<Extended> ParseAs(const Extended&, std::string_view text) {
  return ParseDecimalExtended(text);
}
std::string FormatAs(const Extended& v) { return FormatDecimalExtended(v); }
#else
// The x87 long double: the C++ library's exact conversions.
std::optional<long double> ParseAs(long double, std::string_view text) {
  if (!SplitDecimal(text)) return std::nullopt;
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  long double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The library reports a value below the normal range as out of range and leaves
  // it unset; the exact reader gives it with gradual underflow, as on every other
  // platform. Overflow stays an error on both.
  if (ec == std::errc::result_out_of_range && p == text.data() + text.size()) {
    const std::optional<Extended> tiny = ParseDecimalExtended(text);
    if (tiny && Fabs(*tiny) < Extended(std::numeric_limits<long double>::min()))
      return static_cast<long double>(*tiny);
  }
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatAs(long double v) {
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
#endif

}  // namespace

std::optional<Real> ParseDecimal(std::string_view text) {
  // Reading out-of-range text exactly costs time growing with the square of its
  // length; no spin box or recipe value comes near this bound.
  if (text.size() > kMaxDecimalChars) return std::nullopt;
  return ParseAs(Real{}, text);
}
std::string FormatDecimal(Real v) { return FormatAs(v); }

}  // namespace kalido
