// SPDX-License-Identifier: MIT
#include "Factor13.h"

#include <bit>

namespace lx {

namespace {

// The significand of the extended constant; with exponent 0 its value is S / 2^63.
constexpr std::uint64_t kSignificand13 = 0xA666666666666666ULL;

struct U128 {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;
};

// a * b in full, by 32-bit halves, so that no compiler extension is needed.
U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo;
    const std::uint64_t lh = aLo * bHi;
    const std::uint64_t hl = aHi * bLo;
    const std::uint64_t hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    U128 r;
    r.Lo = (mid << 32) | (ll & 0xFFFFFFFFu);
    r.Hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    return r;
}

int BitLength(const U128& v) {
    return v.Hi ? 64 + static_cast<int>(std::bit_width(v.Hi)) : static_cast<int>(std::bit_width(v.Lo));
}

std::int64_t Signed(vcl::Longint m, std::uint64_t magnitude) {
    const auto v = static_cast<std::int64_t>(magnitude);
    return m < 0 ? -v : v;
}

}  // namespace

std::int64_t Factor13(vcl::Longint m) noexcept {
    const std::uint64_t magnitude =
        m < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(static_cast<std::int64_t>(m)) : std::uint64_t(m);
    const U128 product = Multiply(magnitude, kSignificand13);  // the exact product, scaled by 2^63

    // Round the exact product to 64 significant bits. |m| <= 2^31, so the product has at
    // most 95 bits and the bits rounded away all lie in its low word.
    const int shift = BitLength(product) - 64;
    if (shift <= 0) return Signed(m, product.Lo >> 63);
    std::uint64_t significand = (product.Lo >> shift) | (product.Hi << (64 - shift));
    const std::uint64_t rest = product.Lo & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (significand & 1))) ++significand;
    // The value is significand * 2^shift / 2^63; a carry out of the significand (it wraps
    // to 0) means 2^64 * 2^shift.
    const std::uint64_t truncated = significand == 0 ? std::uint64_t(1) << (shift + 1) : significand >> (63 - shift);
    return Signed(m, truncated);
}

}  // namespace lx
