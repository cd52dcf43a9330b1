#pragma once
#include <cstdint>

namespace kalido {

// A 24-bit colour laid out as 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;

// 0x00BBGGRR -> 0xFFRRGGBB, the layout of a 32-bit display pixel.
constexpr std::uint32_t ToPixel(Colour c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// 0xAARRGGBB display pixel -> 0x00BBGGRR.
constexpr Colour FromPixel(std::uint32_t p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

}  // namespace kalido
