#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kalido {

// Standard base64 (RFC 4648, with padding), for pictures carried inside text.
std::string EncodeBase64(std::string_view bytes);
// No value for anything but well-formed padded base64 (no blanks inside).
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace kalido
