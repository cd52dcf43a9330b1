#pragma once
#include <cstddef>
#include <cstdint>

namespace kalido {

// CRC-32 of the PNG chunks and of zip (reflected polynomial 0xEDB88320, starting at
// and finished with all ones). `crc` carries a running value: pass the result of the
// bytes before to continue over more bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

// Adler-32 of a zlib stream's uncompressed bytes, running as Crc32.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

}  // namespace kalido
