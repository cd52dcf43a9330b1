#include "engine/drawing/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/base/checksums.h"
#include "engine/base/deflate.h"

namespace kalido {
namespace {

constexpr int kBytesPerPixel = 3;
constexpr std::size_t kIdatBytes = 65536;
constexpr std::uint32_t kDotsPerMetre = 3780;  // 96 per inch

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
              std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  PutU32(out, Crc32(out.data() + start, out.size() - start));
}

// The neighbour nearest a + b - c (left first, then above, then above left); the
// distances written without the sum, as p - a = b - c and so on.
inline std::uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  const int ab = pb < pa ? b : a, abDistance = pb < pa ? pb : pa;
  return static_cast<std::uint8_t>(pc < abDistance ? c : ab);
}

// A filtered byte's weight: its distance from 0 read as signed.
inline std::uint32_t Weight(std::uint8_t v) { return v < 128 ? v : 256u - v; }

// Writes the filter byte and the filtered `raw` (above: the row before, zeros for
// the first) at `out`, choosing the filter as png_writer.h says. Each filter runs
// over the row by itself: simple loops the compiler turns into vector code.
void FilterRow(const std::uint8_t* raw, const std::uint8_t* above, std::size_t n, std::uint8_t* out,
               std::array<std::vector<std::uint8_t>, 5>& trial) {
  constexpr std::size_t bpp = kBytesPerPixel;
  const std::size_t head = std::min(bpp, n);
  std::array<std::uint64_t, 5> cost{};
  std::uint8_t* none = trial[0].data();
  std::uint8_t* sub = trial[1].data();
  std::uint8_t* up = trial[2].data();
  std::uint8_t* average = trial[3].data();
  std::uint8_t* paeth = trial[4].data();
  for (std::size_t i = 0; i < head; ++i) {  // no pixel to the left: a = c = 0
    none[i] = sub[i] = raw[i];
    up[i] = static_cast<std::uint8_t>(raw[i] - above[i]);
    average[i] = static_cast<std::uint8_t>(raw[i] - above[i] / 2);
    paeth[i] = static_cast<std::uint8_t>(raw[i] - above[i]);  // Paeth(0, b, 0) is b
  }
  for (std::size_t i = head; i < n; ++i) {
    none[i] = raw[i];
    sub[i] = static_cast<std::uint8_t>(raw[i] - raw[i - bpp]);
    up[i] = static_cast<std::uint8_t>(raw[i] - above[i]);
    average[i] = static_cast<std::uint8_t>(raw[i] - (raw[i - bpp] + above[i]) / 2);
  }
  for (std::size_t i = head; i < n; ++i)
    paeth[i] = static_cast<std::uint8_t>(raw[i] - Paeth(raw[i - bpp], above[i], above[i - bpp]));
  for (int f = 0; f < 5; ++f) {
    std::uint32_t sum = 0;  // a row of at most 16 x 440 x 3 bytes of weight <= 128 fits
    const std::uint8_t* t = trial[f].data();
    for (std::size_t i = 0; i < n; ++i) sum += Weight(t[i]);
    cost[f] = sum;
  }
  const int best = static_cast<int>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  out[0] = static_cast<std::uint8_t>(best);
  std::copy(trial[best].begin(), trial[best].begin() + static_cast<std::ptrdiff_t>(n), out + 1);
}

}  // namespace

std::vector<std::uint8_t> WritePngRows(int width, int height,
                                       const std::function<const std::uint32_t*(int y)>& row) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> raw(rowBytes), above(rowBytes, 0);
  std::array<std::vector<std::uint8_t>, 5> trial;
  for (std::vector<std::uint8_t>& t : trial) t.resize(rowBytes);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* pixels = row(y);
    for (int x = 0; x < width; ++x) {  // 0xFFRRGGBB
      raw[3 * x] = static_cast<std::uint8_t>(pixels[x] >> 16);
      raw[3 * x + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
      raw[3 * x + 2] = static_cast<std::uint8_t>(pixels[x]);
    }
    FilterRow(raw.data(), above.data(), rowBytes,
              filtered.data() + static_cast<std::size_t>(y) * (rowBytes + 1), trial);
    std::swap(raw, above);
  }
  const std::vector<std::uint8_t> stream = ZlibCompress(filtered.data(), filtered.size());

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  std::vector<std::uint8_t> density;
  PutU32(density, kDotsPerMetre);
  PutU32(density, kDotsPerMetre);
  density.push_back(1);  // per metre
  PutChunk(out, "pHYs", density.data(), density.size());
  for (std::size_t at = 0; at < stream.size(); at += kIdatBytes)
    PutChunk(out, "IDAT", stream.data() + at, std::min(kIdatBytes, stream.size() - at));
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

std::vector<std::uint8_t> WritePng(const PixelImage& image) {
  return WritePngRows(PixelImage::kWidth, PixelImage::kHeight, [&](int y) { return image.row(y); });
}

std::vector<std::uint8_t> WritePng(const ScaledPixelImage& image) {
  // Each row of the picture runs through `scale` tiles: gather it.
  std::vector<std::uint32_t> line(static_cast<std::size_t>(image.Side()));
  return WritePngRows(image.Side(), image.Side(), [&](int y) {
    for (int tx = 0; tx < image.scale(); ++tx) {
      const std::uint32_t* part = image.tile(tx, y / kSquareSize).row(y % kSquareSize);
      std::copy(part, part + kSquareSize, line.begin() + tx * kSquareSize);
    }
    return line.data();
  });
}

}  // namespace kalido
