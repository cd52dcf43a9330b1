/*
 * Quotes a bounded prefix of a byte string in one pass, appending each byte as itself or its
 * escape.
 */
#include "engine/base/text_excerpt.h"

namespace kalido {

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string_view shown = text.substr(0, maxBytes);
  std::string out = "\"";
  for (const char ch : shown) {
    // Unsigned, since a negative char would break the range test and index kHex out of bounds.
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          out += ch;
        } else {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        }
    }
  }
  out += '"';
  // Compares input bytes, so escapes lengthening the output never count as truncation.
  if (shown.size() < text.size()) out += "…";
  return out;
}

}  // namespace kalido
