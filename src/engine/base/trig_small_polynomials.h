// SPDX-License-Identifier: LGPL-2.1-or-later
// Coefficients from the GNU C Library's ldbl-96 sinl/cosl (Copyright (C) 1999-2022 Free
// Software Foundation, Inc.), as in extended_trig.cpp.
#pragma once
#include <array>

#include "engine/base/extended.h"

// The short polynomials of the portable sine and cosine near a table point
// (extended_trig.cpp), shared with their fast path (trig_kernel_certain.cpp).
namespace kalido::trig_polynomials {

#define X(se, m) Extended::FromBits(se, m)
// cos l - 1 ~ l^2 (c1 + c2 l^2 + ... + c5 l^8) for |l| <= 1/256.
inline constexpr std::array<Extended, 5> kSmallCos = {
    X(0xbffe, 0x8000000000000000), X(0x3ffa, 0xaaaaaaaaaaaaaaab), X(0xbff5, 0xb60b60b60b60b60b),
    X(0x3fef, 0xd00d00d00cf7016e), X(0xbfe9, 0x93f27aee731be586),
};
// sin l ~ l + l^3 (s1 + s2 l^2 + ... + s5 l^8) for |l| <= 1/256.
inline constexpr std::array<Extended, 5> kSmallSin = {
    X(0xbffc, 0xaaaaaaaaaaaaaaab), X(0x3ff8, 0x8888888888888889), X(0xbff2, 0xd00d00d00d00d00d),
    X(0x3fec, 0xb8ef1d2ab6320635), X(0xbfe5, 0xd73227748623ee39),
};
#undef X

}  // namespace kalido::trig_polynomials
