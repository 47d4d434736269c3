/*
 * Checks that a panel built with nullptr starts 185 wide.
 */
#include <gtest/gtest.h>
#include "platform/Controls.h"
TEST(Smoke, Builds) { vcl::TCustomPanel p(nullptr); EXPECT_EQ(p.Width(), 185); }
