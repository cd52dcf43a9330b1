// The engine clears the upper AVX state on entry to each run because Qt's
// pixel fill can leave it in use (see engine/base/vector_state.h). This checks
// both halves of that on processors that report the state (XGETBV with ECX = 1).
#include <gtest/gtest.h>

#include <QImage>

#include "engine/base/vector_state.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

namespace kalido {
namespace {

// True when the processor reports which register states are in use.
bool CanReadStateInUse() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return false;
  if (__get_cpuid_max(0, nullptr) < 0xD) return false;
  __cpuid_count(0xD, 1, a, b, c, d);
  return (a & (1u << 2)) != 0;  // XGETBV with ECX = 1
}

// Whether the upper halves of the AVX registers are marked in use.
bool UpperStateInUse() {
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
  return (lo & (1u << 2)) != 0;
}

TEST(VectorState, ClearingAfterQtFillLeavesTheUpperStateUnused) {
  if (!CanReadStateInUse()) GTEST_SKIP() << "the processor does not report its state in use";
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(0xFF336699u);
  const bool dirtiedByFill = UpperStateInUse();
  ClearUpperVectorState();
  const bool dirtyAfterClear = UpperStateInUse();
  EXPECT_FALSE(dirtyAfterClear);
  // Not an expectation (it depends on the Qt build and the processor), but worth
  // seeing in the log: whether this Qt still leaves the state dirty.
  RecordProperty("qt_fill_leaves_upper_state_in_use", dirtiedByFill ? "yes" : "no");
}

}  // namespace
}  // namespace kalido

#endif
