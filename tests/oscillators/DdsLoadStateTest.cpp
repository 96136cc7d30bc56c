// The table oscillator's state as the module is loaded, before any InitDDS: blocks of 2048
// samples, tables of zeros, accumulator 0. Its own program, so that no other test has touched
// the state first.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "korva.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

TEST(DdsLoadStateTest, BlocksOf2048ZerosFromAccumulatorZero) {
  // No divisor yet: every sample takes entry 0, which holds 0.0 in both tables. The mask is 0
  // too, so the accumulator stays at 0.
  GuardedVector<float> sine(2048), cosine(2048);
  MakeFreq(0x1234567, sine.data(), cosine.data());
  EXPECT_TRUE(sine.guards_intact() && cosine.guards_intact());
  for (int i = 0; i < 2048; ++i) {
    ASSERT_EQ(bits(sine[i]), 0u) << i;
    ASSERT_EQ(bits(cosine[i]), 0u) << i;
  }

  // 10 table bits fill entries 0 to 1023; with 32 accumulator bits, negative accumulators reach
  // the entries from 65024 up, still as loaded. From accumulator 0 an increment of 2^22 walks
  // entries 1, 2, 3, …; one of -2^22 walks 65535, 65534, ….
  InitDDS(32, 10, 4);
  GuardedVector<float> up_sine(4), up_cosine(4), down_sine(4), down_cosine(4);
  MakeFreq(1 << 22, up_sine.data(), up_cosine.data());
  MakeFreq(-(1 << 22), down_sine.data(), down_cosine.data());  // back to 3, 2, 1, 0
  MakeFreq(-(1 << 22), down_sine.data(), down_cosine.data());
  for (int i = 0; i < 4; ++i) {
    const double angle = 2 * std::numbers::pi * (i + 1) / 1023;
    EXPECT_NEAR(up_sine[i], std::sin(angle), 1e-7) << i;
    EXPECT_NEAR(up_cosine[i], std::cos(angle), 1e-7) << i;
    EXPECT_EQ(bits(down_sine[i]), 0u) << i;
    EXPECT_EQ(bits(down_cosine[i]), 0u) << i;
  }
  EXPECT_TRUE(up_sine.guards_intact() && up_cosine.guards_intact());
  EXPECT_TRUE(down_sine.guards_intact() && down_cosine.guards_intact());
}

}  // namespace
}  // namespace korva::test
