#pragma once
#include <cstdint>
#include <span>

namespace kalido {

// False when a BMP file does not set every pixel its header promises: an
// uncompressed image shorter than offset + rows x stride, or run-length codes that
// end early or skip pixels (short lines, moves). The image decoder would otherwise
// return such a file as a whole picture with pixels it never wrote. Headers this
// check does not understand are left to the decoder (true).
bool BmpDataComplete(std::span<const std::uint8_t> file);

}  // namespace kalido
