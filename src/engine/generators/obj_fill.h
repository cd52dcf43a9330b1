#pragma once
#include "engine/generators/generator.h"

namespace kalido {

enum class FillShape { Ellipses, Rectangles, Lines };

struct ObjFillSettings {
  int count = 150;                        // Fill1_1: N, 1..500
  int maxSize = 50;                       // Fill1_2: S, 0..200
  int spread = 50;                        // Fill1_3: P, per cent of S that is random, 0..100
  bool equalSides = true;                 // Fill1_CB1
  FillShape shape = FillShape::Ellipses;  // Fill1_RB1..Fill1_RB3
};

ObjFillSettings ReadObjFillSettings(const ControlReader& controls);

// N objects of random size at random places. Per object, in this order: the width
// draw, the height draw (only without "Equal sides", also for "Lines"), a, b, then
// the line and fill colour draws, both sampled at (a + w div 2, b + h div 2).
// "Lines" records the segment (b, a)-(b, a + w) with h taken as 0.
Drawing DrawObjFill(const ObjFillSettings& settings, GeneratorContext& ctx);

// Pen width of an object of width w under the width rule: Round((w * L) / S), the
// largest width L when S is 0 (every object then has the full size S).
std::int32_t ObjFillPenWidth(std::int32_t w, std::int32_t maxWidth, std::int32_t maxSize);

}  // namespace kalido
