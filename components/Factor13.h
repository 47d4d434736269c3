// SPDX-License-Identifier: MIT
// The label's size factor 1.3, computed the way the label has always sized itself: in
// 80-bit extended precision. The measured whole number is taken exactly, multiplied by
// the extended value nearest to 1.3 (significand $A666666666666666, exponent 0, a hair
// below 1.3), the product rounded to a 64-bit significand (to nearest, ties to even) and
// then truncated toward zero. That makes, for example, 90 give 116 rather than 117, and
// 80 give exactly 104. A double-precision product does not reproduce these results, and
// `long double` is not the 80-bit type everywhere, so the arithmetic is done here in
// integers and gives the same answer on every machine.
#pragma once

#include <cstdint>

#include "platform/kit/Types.h"

namespace lx {

// Trunc(m * 1.3) in extended precision. Negative m is handled by sign and magnitude, so
// Factor13(-m) == -Factor13(m). The result is wider than Longint: 1.3 * 2^31 does not
// fit into 32 bits.
std::int64_t Factor13(vcl::Longint m) noexcept;

}  // namespace lx
