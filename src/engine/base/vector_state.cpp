#include "engine/base/vector_state.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace kalido {
namespace {

// Compiled for AVX alone; only called when the processor (and the system, which
// must save the AVX state) supports it.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
  __builtin_cpu_init();  // harmless when already done; needed before main()
  return __builtin_cpu_supports("avx");
}

}  // namespace

void ClearUpperVectorState() {
  static const bool kHasAvx = HasAvx();
  if (kHasAvx) ZeroUpper();
}

}  // namespace kalido

#else

namespace kalido {
void ClearUpperVectorState() {}  // no AVX state to clear on this processor family
}  // namespace kalido

#endif
