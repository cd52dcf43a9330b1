#pragma once
// Test support: the random generator's rule written out again, apart from Random,
// for tests that predict its draws or steer its seed.
#include <cstdint>

namespace kalido {

constexpr std::uint32_t kRandomMultiplier = 0x08088405u;  // 134775813

// Each draw advances seed <- seed * M + 1 (mod 2^32), then takes the high half of
// seed * n.
struct HandRandom {
  std::uint32_t seed;
  std::int32_t Below(std::int32_t n) {
    seed = seed * kRandomMultiplier + 1u;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed) * std::uint64_t(n)) >> 32);
  }
};

// The seed whose next draw starts from `next`: seed * M + 1 = next. M is odd, so
// it has an inverse mod 2^32 (five steps of Newton's iteration find it).
inline std::uint32_t SeedBefore(std::uint32_t next) {
  std::uint32_t inverse = kRandomMultiplier;
  for (int i = 0; i < 5; ++i) inverse *= 2u - kRandomMultiplier * inverse;
  return (next - 1u) * inverse;
}

}  // namespace kalido
