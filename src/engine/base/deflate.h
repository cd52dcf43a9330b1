#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalido {

// `size` bytes at `data` as a zlib stream (a two-byte header, deflate blocks, the
// Adler-32 of the bytes): LZ77 over a 32 KB window with hash chains and one step of
// lazy matching, each block written stored, with the fixed codes or with its own
// Huffman codes, whichever is shortest. Integer work only, so the bytes are the same
// on every platform and in WebAssembly. Positions are kept as int: `size` stays under
// 2 GB (a 7040 x 7040 RGB picture, the largest scale, is 149 MB).
std::vector<std::uint8_t> ZlibCompress(const std::uint8_t* data, std::size_t size);

}  // namespace kalido
