// CRC-32 and Adler-32 against their published check values and their definitions.
#include "engine/base/checksums.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kalido {
namespace {

const std::uint8_t* Bytes(std::string_view s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(Checksums, KnownValues) {
  struct Case {
    std::string_view text;
    std::uint32_t crc;
    std::uint32_t adler;
  };
  const Case cases[] = {
      {"", 0x00000000u, 0x00000001u},
      {"a", 0xE8B7BE43u, 0x00620062u},
      {"123456789", 0xCBF43926u, 0x091E01DEu},
      {"Wikipedia", 0xADAAC02Eu, 0x11E60398u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u, 0x5BDC0FDAu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crc32(Bytes(c.text), c.text.size()), c.crc) << c.text;
    EXPECT_EQ(Adler32(Bytes(c.text), c.text.size()), c.adler) << c.text;
  }
}

// A running value continued over the rest equals the value of the whole.
TEST(Checksums, ContinueOverMoreBytes) {
  const std::string_view text = "The quick brown fox jumps over the lazy dog";
  for (std::size_t cut : {0u, 1u, 9u, 42u}) {
    const std::uint32_t crc = Crc32(Bytes(text), cut);
    EXPECT_EQ(Crc32(Bytes(text) + cut, text.size() - cut, crc), 0x414FA339u) << cut;
    const std::uint32_t adler = Adler32(Bytes(text), cut);
    EXPECT_EQ(Adler32(Bytes(text) + cut, text.size() - cut, adler), 0x5BDC0FDAu) << cut;
  }
}

// Long inputs of 0xFF take both sums round the modulus many times: A = 1 + 255 n and
// B = n + 255 n (n + 1) / 2, both mod 65521.
TEST(Checksums, AdlerReducesLongInputs) {
  for (std::uint64_t n : {5552u, 5553u, 65521u, 1000003u}) {
    const std::vector<std::uint8_t> ones(n, 0xFF);
    const std::uint64_t a = (1 + 255 * n) % 65521, b = (n + 255 * (n * (n + 1) / 2)) % 65521;
    EXPECT_EQ(Adler32(ones.data(), ones.size()), static_cast<std::uint32_t>(b << 16 | a)) << n;
  }
}

}  // namespace
}  // namespace kalido
