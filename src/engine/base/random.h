#pragma once
#include <cstdint>

namespace kalido {

// The one program-wide pseudo-random generator. Each call advances the seed as
// seed <- seed * 0x08088405 + 1 (mod 2^32), also for n <= 0, and returns the high
// 32 bits of the unsigned 64-bit product seed * n: a value in 0..n-1 for n > 0.
// A bound of 0 or below yields 0 (callers never pass a negative bound on purpose;
// a negative one can only come from extreme control-point places).
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : seed_(seed) {}

  std::int32_t RandomBelow(std::int32_t n) {
    seed_ = seed_ * 0x08088405u + 1u;
    if (n <= 0) return 0;
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >> 32);
  }

  std::uint32_t seed() const { return seed_; }
  void set_seed(std::uint32_t seed) { seed_ = seed; }

 private:
  std::uint32_t seed_;
};

}  // namespace kalido
