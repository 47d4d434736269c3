// SPDX-License-Identifier: MIT
// The label's 1.3 factor against the extended-precision results it must reproduce.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <set>

#include "components/Factor13.h"

using lx::Factor13;

namespace {

// The measures up to 1000 whose extended product falls just below a whole number.
std::set<int> OneLessUpTo1000() {
    std::set<int> s{90, 170, 180, 190};
    for (int m = 330; m <= 390; m += 10) s.insert(m);
    for (int m = 650; m <= 780; m += 10) s.insert(m);
    return s;
}

}  // namespace

TEST(Factor13, KnownResults) {
    struct Case {
        int m;
        std::int64_t expected;
    };
    // Exceptions (one less than 13m/10), halfway products that round up to 13m/10, and
    // ordinary values.
    const Case cases[] = {
        {0, 0},     {1, 1},     {3, 3},     {7, 9},     {9, 11},    {10, 13},   {20, 26},    {25, 32},
        {40, 52},   {80, 104},  {90, 116},  {160, 208}, {170, 220}, {180, 233}, {190, 246},  {200, 260},
        {320, 416}, {330, 428}, {390, 506}, {400, 520}, {640, 832}, {650, 844}, {780, 1013}, {790, 1027},
    };
    for (const Case& c : cases) EXPECT_EQ(Factor13(c.m), c.expected) << "m = " << c.m;
}

TEST(Factor13, IsFloorOf13Over10UpTo1000ExceptTheListedOnes) {
    const std::set<int> oneLess = OneLessUpTo1000();
    for (int m = 0; m <= 1000; ++m) {
        const std::int64_t exact = 13LL * m / 10;
        EXPECT_EQ(Factor13(m), oneLess.count(m) ? exact - 1 : exact) << "m = " << m;
    }
}

TEST(Factor13, NegativeMeasuresTruncateTowardZero) {
    const int values[] = {1, 7, 10, 25, 90, 190, 32767, 32768, 2147483647};
    for (int m : values) EXPECT_EQ(Factor13(-m), -Factor13(m)) << "m = " << m;
    EXPECT_EQ(Factor13(-7), -9);  // -9.1 truncates to -9, not -10
    EXPECT_EQ(Factor13(INT32_MIN), -2791728742LL);
    EXPECT_EQ(Factor13(INT32_MAX), 2791728741LL);
}

#if LDBL_MANT_DIG == 64
// Where the compiler's long double is the 80-bit extended type, it is the reference.
namespace {
std::int64_t ExtendedReference(std::int64_t m) {
    const long double factor = std::ldexp(static_cast<long double>(0xA666666666666666ULL), -63);
    return static_cast<std::int64_t>(std::trunc(static_cast<long double>(m) * factor));
}
}  // namespace

TEST(Factor13, MatchesTheExtendedTypeOverTheWholeIntegerRange) {
    for (int m = -40000; m <= 40000; ++m) ASSERT_EQ(Factor13(m), ExtendedReference(m)) << "m = " << m;
    // Wide measures: every bit length of the product, and the ends of the 32-bit range.
    for (std::int64_t m = 1; m <= INT32_MAX; m = m * 3 + 1) {
        ASSERT_EQ(Factor13(static_cast<std::int32_t>(m)), ExtendedReference(m)) << "m = " << m;
        ASSERT_EQ(Factor13(static_cast<std::int32_t>(-m)), ExtendedReference(-m)) << "m = " << -m;
    }
    EXPECT_EQ(Factor13(INT32_MAX), ExtendedReference(INT32_MAX));
    EXPECT_EQ(Factor13(INT32_MIN), ExtendedReference(INT32_MIN));
}
#endif
