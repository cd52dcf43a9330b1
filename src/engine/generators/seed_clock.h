#pragma once
#include <chrono>
#include <cstdint>

namespace kalido {

// What the Mosaic reseed reads: the low 32 bits of a high-resolution monotonic
// counter. Tests and the renderer's --clock fix it to a value of their choice.
class SeedClock {
 public:
  virtual ~SeedClock() = default;
  virtual std::uint32_t Read() = 0;
};

class MonotonicSeedClock final : public SeedClock {
 public:
  std::uint32_t Read() override {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
  }
};

class FixedSeedClock final : public SeedClock {
 public:
  explicit FixedSeedClock(std::uint32_t value) : value_(value) {}
  std::uint32_t Read() override { return value_; }
  std::uint32_t value() const { return value_; }

 private:
  std::uint32_t value_;
};

}  // namespace kalido
