/*
 * Computes two running checksums over byte blocks: CRC-32 folds each byte in through a table built
 * at compile time, Adler-32 keeps two sums modulo 65521.
 */
#include "engine/base/checksums.h"

#include <array>

namespace kalido {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  // Undoes the final inversion of the preceding call, so blocks chain; empty input returns crc
  // unchanged.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
  constexpr std::uint32_t kBase = 65521;
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits before reducing.
  constexpr std::size_t kRun = 5552;
  // For "a" from the default 1, both sums become 98, giving 0x00620062.
  std::uint32_t a = adler & 0xFFFFu, b = adler >> 16;
  while (size > 0) {
    const std::size_t n = size < kRun ? size : kRun;
    for (std::size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= kBase;
    b %= kBase;
    data += n;
    size -= n;
  }
  return b << 16 | a;
}

}  // namespace kalido
