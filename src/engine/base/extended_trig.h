#pragma once
#include "engine/base/extended.h"

namespace kalido {

// Sine and cosine of a portable extended real, bit for bit those of the C library's
// extended-precision sinl/cosl on x86-64 Linux. NaN in gives NaN, infinity gives NaN.
Extended Sin(const Extended& x);
Extended Cos(const Extended& x);

}  // namespace kalido
