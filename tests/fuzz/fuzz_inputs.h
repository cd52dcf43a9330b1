#pragma once
#include <cstdint>
#include <iterator>

namespace kalido::fuzz {

// The first byte of a fuzz input picks how the rest reaches the loader: its low six
// bits the file name (and so the decoder), its top two bits the way in.
struct InputName {
  const char* fileName;
  const char* mimeType;  // what a clipboard offer of such bytes is called
};

inline constexpr InputName kInputNames[] = {
    {"p.bmp", "image/bmp"},
    {"p.png", "image/png"},
    {"p.jpg", "image/jpeg"},
    {"p.jpeg", "image/jpeg"},
    {"p.gif", "image/gif"},
    {"p.ico", "image/vnd.microsoft.icon"},
    {"p.cur", "image/x-win-bitmap"},
    {"p.pbm", "image/x-portable-bitmap"},
    {"p.pgm", "image/x-portable-graymap"},
    {"p.ppm", "image/x-portable-pixmap"},
    {"p.xbm", "image/x-xbitmap"},
    {"p.xpm", "image/x-xpixmap"},
    {"p.emf", "image/x-emf"},
    {"p.wmf", "image/x-wmf"},
    {"p.svg", "image/svg+xml"},
    {"p.txt", "text/plain"},
    {"p", "application/octet-stream"},
    {"P.BMP", "image/x-bmp"},
    {"p.Png", "image/png"},
    {"p.JPG", "image/jpeg"},
};
inline constexpr int kInputNameCount = static_cast<int>(std::size(kInputNames));

enum class Way : std::uint8_t {
  Bytes = 0,      // LoadPictureBytes
  File = 1,       // LoadPictureFile on a temporary file
  Clipboard = 2,  // ClipboardPicture on an offer of the bytes
  Memory = 3,     // ClipboardPicture on an offer of the image decoded from the bytes
};

inline int NameIndexOf(std::uint8_t selector) { return (selector & 0x3F) % kInputNameCount; }
inline Way WayOf(std::uint8_t selector) { return static_cast<Way>(selector >> 6); }
inline std::uint8_t Selector(int nameIndex, Way way) {
  return static_cast<std::uint8_t>((static_cast<int>(way) << 6) | nameIndex);
}

}  // namespace kalido::fuzz
