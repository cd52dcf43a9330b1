#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

namespace kalido {

// Writes `n` copies of `pixel` from `p` on. The C library's wide-character fill
// picks the widest stores the processor has when the program starts, while the
// engine itself is built for the baseline instruction set; where wchar_t is not a
// 32-bit type, a plain loop does the same.
inline void FillPixels(std::uint32_t* p, std::size_t n, std::uint32_t pixel) {
  if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel), n);
  } else {
    std::fill_n(p, n, pixel);
  }
}

}  // namespace kalido
