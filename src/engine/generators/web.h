#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct WebSettings {
  int steps = 100;  // Web1_1: N, 1..100
};

WebSettings ReadWebSettings(const ControlReader& controls);

// String art: N + 1 lines from (0, t(i)) to (t(i), 440), t(i) = 440 * i div N, each
// black, or RandomBelow(0xFFFFFF) while the line colour is "Random".
Drawing DrawWeb(const WebSettings& settings, GeneratorContext& ctx);

}  // namespace kalido
