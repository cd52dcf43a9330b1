// The compressor's zlib streams read back by zlib's own inflate, for the inputs at
// its edges: nothing, one byte, long runs, bytes that do not compress, the sizes
// around a stored block's 65535 and the window's 32768.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/base/deflate.h"

namespace kalido {
namespace {

// Bytes from a fixed linear congruential sequence, top byte of each step.
std::vector<std::uint8_t> Noise(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint8_t> out(n);
  for (std::uint8_t& b : out) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  return out;
}

// zlib's inflate of `stream`, which must end exactly where the stream does.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& stream, std::size_t expected,
                                  int& status) {
  std::vector<std::uint8_t> out(expected + 1);
  z_stream z{};
  inflateInit(&z);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  status = inflate(&z, Z_FINISH);
  if (z.avail_in != 0) status = Z_DATA_ERROR;  // bytes after the stream's end
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

struct Input {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

std::vector<Input> EdgeInputs() {
  std::vector<Input> inputs = {
      {"empty", {}},
      {"one byte", {0x41}},
      {"two bytes", {0x00, 0xFF}},
      {"a million zeros", std::vector<std::uint8_t>(1000000, 0)},
      {"random 100000", Noise(100000, 1)},
  };
  for (std::size_t n : {65535u, 65536u, 65537u, 131071u, 131072u})
    inputs.push_back({"random " + std::to_string(n), Noise(n, static_cast<std::uint32_t>(n))});
  // A pixel row's worth repeated: matches at distance 3 and at a row's length.
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < 200000; ++i)
    rgb.push_back(static_cast<std::uint8_t>((i / 3000 % 7) * (i % 3 + 1)));
  inputs.push_back({"flat colour rows", rgb});
  // The same random block again just inside and just past the window's reach.
  for (std::size_t gap : {32767u, 32768u, 32769u}) {
    std::vector<std::uint8_t> twice = Noise(gap, 9);
    const std::vector<std::uint8_t> first(twice.begin(), twice.begin() + 600);
    twice.insert(twice.end(), first.begin(), first.end());
    inputs.push_back({"repeat after " + std::to_string(gap), twice});
  }
  // Short repeats of every length 3..300, each after fresh bytes.
  std::vector<std::uint8_t> lengths;
  for (int len = 3; len <= 300; ++len) {
    const std::vector<std::uint8_t> fresh =
        Noise(static_cast<std::size_t>(len), static_cast<std::uint32_t>(len));
    lengths.insert(lengths.end(), fresh.begin(), fresh.end());
    lengths.insert(lengths.end(), fresh.begin(), fresh.end());
  }
  inputs.push_back({"repeats of every length", lengths});
  return inputs;
}

TEST(Deflate, ZlibReadsBackEveryEdgeInput) {
  for (const Input& input : EdgeInputs()) {
    const std::vector<std::uint8_t> stream = ZlibCompress(input.bytes.data(), input.bytes.size());
    int status = 0;
    const std::vector<std::uint8_t> back = Inflate(stream, input.bytes.size(), status);
    EXPECT_EQ(status, Z_STREAM_END) << input.name;
    EXPECT_TRUE(back == input.bytes) << input.name << ": " << back.size() << " bytes back";
  }
}

// Bytes that do not compress are stored: they cost their blocks' headers, not more.
// A block holds at most 16383 literals and matches, each of one byte or more, so
// 200000 bytes make at most 13 blocks of 5 header bytes (a stored block's 3 bits, the
// padding to a byte and its length twice); then 2 bytes of zlib header, 4 of Adler-32.
TEST(Deflate, RandomBytesStayTheirSize) {
  const std::vector<std::uint8_t> noise = Noise(200000, 5);
  const std::vector<std::uint8_t> stream = ZlibCompress(noise.data(), noise.size());
  EXPECT_LE(stream.size(), noise.size() + 2 + 4 + 5 * 13);
}

// Long runs shrink to the longest matches' codes: a million zeros are 3876 matches of
// 258 bytes, each a one-bit length code and a one-bit distance code with the block's
// own codes, so about 970 bytes (fixed codes would take 8 + 5 bits each, 6300 bytes).
TEST(Deflate, LongRunsShrink) {
  const std::vector<std::uint8_t> zeros(1000000, 0);
  EXPECT_LT(ZlibCompress(zeros.data(), zeros.size()).size(), 1100u);
}

}  // namespace
}  // namespace kalido
