#include "platform/LenientNumber.h"

#include <gtest/gtest.h>

using tolv::LenientDecimal;

TEST(LenientNumber, ReadsDecimalsLeniently) {
  EXPECT_EQ(LenientDecimal("  42x"), 42);
  EXPECT_EQ(LenientDecimal("-7"), -7);
  EXPECT_EQ(LenientDecimal("abc"), 0);
  EXPECT_EQ(LenientDecimal(""), 0);
  EXPECT_EQ(LenientDecimal("99999999999999999999"), 2147483647);
}
