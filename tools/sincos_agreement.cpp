// Holds the portable extended sine and cosine against the native extended sinl/cosl
// of this machine (x86-64: long double is the x87 format) on many arguments:
//   sincos_agreement [count]          (default 100000000 arguments, both functions)
// Arguments: every one the generators take over a dense table of settings on all
// pages, then random and structured ones: uniform over a few turns, over every
// exponent, multiples and fractions of pi and a few ulps around them, the pages' step
// angles (2 pi k / n, as extended and as double), running sums of 0.1 times the spin
// values, and huge arguments. Prints the count per kind and the disagreements.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "engine/base/extended.h"
#include "engine/base/extended_trig.h"
#include "engine/base/real.h"
#include "engine/session/trig_argument_sweep.h"

namespace {

using kalido::Extended;

struct Tally {
  const char* kind;
  std::uint64_t checked = 0, differ = 0;
};

bool Same(const Extended& a, long double b) {
  const Extended e(b);
  if (a.IsNaN() && e.IsNaN()) return true;
  return a.signExponent() == e.signExponent() && a.significand() == e.significand();
}

void Check(const Extended& x, Tally& t) {
  const long double n = static_cast<long double>(x);
  t.checked += 2;
  if (!Same(kalido::Sin(x), std::sin(n))) {
    if (++t.differ <= 5) std::printf("  sin differs at %La\n", n);
  }
  if (!Same(kalido::Cos(x), std::cos(n))) {
    if (++t.differ <= 5) std::printf("  cos differs at %La\n", n);
  }
}

std::set<std::pair<std::uint16_t, std::uint64_t>>& Swept() {
  static std::set<std::pair<std::uint16_t, std::uint64_t>> args;
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  if (!kalido::kNativeRealIsExtended) {
    std::puts("long double is not the x87 extended format here: nothing to compare with");
    return 1;
  }
  const std::uint64_t total = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000u;
  std::mt19937_64 g(20261217);
  const Extended pi = kalido::PiIn(Extended{});
  const Extended ulp = Extended::FromBits(0x3fff - 63, Extended::kIntegerBit);

  Tally generators{"generator arguments (dense settings table)"};
  const int runs = kalido::SweepTrigArguments({2, 10, 157}, [](const kalido::Real& x) {
    const Extended e(x);
    Swept().insert({e.signExponent(), e.significand()});
  });
  for (const auto& [se, m] : Swept()) Check(Extended::FromBits(se, m), generators);
  std::printf("%d generator runs\n", runs);

  Tally uniform{"uniform in [-64 pi, 64 pi], full 64-bit significands"};
  Tally exponents{"random over every exponent (subnormal to near overflow)"};
  Tally multiples{"k pi / n (k, n up to 10^4) and +-3 ulps around"};
  Tally steps{"step angles 2 pi k / n (n up to 5000), extended and as double"};
  Tally sums{"spin value x running sum of 0.1 (+ phase)"};
  Tally huge{"huge arguments (2^64 .. 2^16383)"};
  const std::uint64_t share = total / 6;  // in checks (two per argument): 12 shares
  while (uniform.checked < 3 * share) {
    const Extended u =
        Extended(static_cast<std::int64_t>(g() >> 1)) / Extended(std::int64_t{1} << 62);
    Check((2 * u - 1) * 64 * pi, uniform);
  }
  while (exponents.checked < 2 * share) {
    const std::uint16_t e = static_cast<std::uint16_t>(g() % 0x7fff | ((g() & 1) << 15));
    const std::uint64_t m = (e & 0x7fff) == 0 ? g() >> 1 : g() | Extended::kIntegerBit;
    Check(Extended::FromBits(e, m), exponents);
  }
  while (multiples.checked < 2 * share) {
    const std::int64_t n = 1 + static_cast<std::int64_t>(g() % 10000);
    const std::int64_t k = static_cast<std::int64_t>(g() % 20001) - 10000;
    const Extended base = k * pi / n;
    Check(base, multiples);
    Check(base + static_cast<int>(g() % 7 - 3) * ulp * (base == 0 ? Extended(1) : base), multiples);
  }
  while (steps.checked < 2 * share) {
    const int n = 1 + static_cast<int>(g() % 5000);
    const int k = static_cast<int>(g() % static_cast<std::uint64_t>(2 * n + 1));
    const Extended a = (static_cast<Extended>(2 * k) * pi) / n;
    Check(a, steps);
    Check(Extended(static_cast<double>(a)), steps);
  }
  while (sums.checked < 2 * share) {
    const int hundredths = static_cast<int>(g() % 629);
    const Extended f = kalido::Ratio(hundredths, 100);
    const Extended phase = kalido::Ratio(static_cast<int>(g() % 629), 100);
    double t = 0;
    const int count = 1 + static_cast<int>(g() % 5000);
    for (int i = 0; i < count && sums.checked < 2 * share; i += 97) {
      for (int j = 0; j < 97; ++j) t = static_cast<double>(Extended(t) + kalido::Ratio(1, 10));
      Check(f * Extended(t) + phase, sums);
    }
  }
  while (huge.checked < share) {
    const std::uint16_t e = static_cast<std::uint16_t>(0x3fff + 64 + g() % (0x7ffe - 0x3fff - 64));
    Check(Extended::FromBits(static_cast<std::uint16_t>(e | ((g() & 1) << 15)),
                             g() | Extended::kIntegerBit),
          huge);
  }

  std::uint64_t checked = 0, differ = 0;
  for (const Tally* t : {&generators, &uniform, &exponents, &multiples, &steps, &sums, &huge}) {
    std::printf("%-62s %12" PRIu64 " values, %" PRIu64 " differ\n", t->kind, t->checked, t->differ);
    checked += t->checked;
    differ += t->differ;
  }
  std::printf("total: %" PRIu64 " sine and cosine values, %" PRIu64 " differ\n", checked, differ);
  return differ == 0 ? 0 : 1;
}
