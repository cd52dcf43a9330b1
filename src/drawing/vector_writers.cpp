// TEMPORARY STUB (not committed)
#include "drawing/vector_writers.h"
#include <cstdio>
namespace kalido {
std::string WriteCommandListing(const Drawing& d) {
  std::string s;
  char b[64];
  for (auto& c : d.commands()) {
    // Three ints of at most 11 characters, two spaces and the newline make 36, so the line fits
    // the buffer uncut.
    snprintf(b, 64, "%d %d %d\n", (int)c.kind, c.a, c.b);
    s += b;
  }
  return s;
}
std::string WriteSvg(const Drawing&, const std::string&) { return "<svg/>"; }
std::vector<std::uint8_t> WriteEmf(const Drawing&) { return {1}; }
}  // namespace kalido
