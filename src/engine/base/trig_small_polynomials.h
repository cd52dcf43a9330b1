// SPDX-License-Identifier: LGPL-2.1-or-later
// Coefficients from the GNU C Library's ldbl-96 sinl/cosl (Copyright (C) 1999-2022 Free
// Software Foundation, Inc.), as in extended_trig.cpp.
#pragma once
#include <array>

#include "engine/base/extended.h"

// The polynomials of the portable sine and cosine (extended_trig.cpp) near zero and
// near a table point, shared with their fast paths (trig_kernel_certain.cpp).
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
// sin x ~ x + x^3 (s1 + ... + s8 x^14) and cos x ~ 1 + x^2 (c1 + ... + c8 x^14) below
// 0.1484375.
inline constexpr std::array<Extended, 8> kSin = {
    X(0xbffc, 0xaaaaaaaaaaaaaaab), X(0x3ff8, 0x8888888888888889), X(0xbff2, 0xd00d00d00d00d00d),
    X(0x3fec, 0xb8ef1d2ab6399c7d), X(0xbfe5, 0xd7322b3faa270b64), X(0x3fde, 0xb092309d408a402a),
    X(0xbfd6, 0xd73f9ead779863de), X(0x3fce, 0xca8808ad55fc3d67),
};
inline constexpr std::array<Extended, 8> kCos = {
    X(0xbffe, 0x8000000000000000), X(0x3ffa, 0xaaaaaaaaaaaaaaab), X(0xbff5, 0xb60b60b60b60b60b),
    X(0x3fef, 0xd00d00d00d00d00d), X(0xbfe9, 0x93f27dbbc4fad541), X(0x3fe2, 0x8f76c77fc40e8f49),
    X(0xbfda, 0xc9cba4b49154b00f), X(0x3fd2, 0xd72fc0cbe5e6e57c),
};
#undef X

}  // namespace kalido::trig_polynomials
