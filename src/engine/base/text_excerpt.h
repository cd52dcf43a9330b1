#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kalido {

// A short, printable quotation of outside input for a message: at most `maxBytes`
// bytes of `text` between double quotes, a quote and a backslash escaped with a
// backslash, tabs and line ends as \t, \r and \n, every other byte outside printable
// ASCII as \xNN (so no terminal control sequence and no broken UTF-8 reaches a
// message), and "…" after the quote when the text was longer.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 40);

}  // namespace kalido
