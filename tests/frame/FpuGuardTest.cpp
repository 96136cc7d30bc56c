// The FPU guard, seen through guarded exports: it masks every exception for
// the kernel, takes precision and rounding from the module control word, and
// leaves the caller's control word in force with no flag set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

class FpuGuardTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(x87_stack_empty()); }
  FpuStateRestorer restore_;
};

// A float product whose subnormal result is rounded twice under 24-bit
// precision (to 24 bits, then to the subnormal grid) and lands one step lower
// than under 53- or 64-bit precision.
const float kScale = 1.0f + 121635.0f / 8388608.0f;
const float kSubnormal = 1000 * std::numeric_limits<float>::denorm_min();
const float kProduct24 = 1014 * std::numeric_limits<float>::denorm_min();
const float kProduct64 = 1015 * std::numeric_limits<float>::denorm_min();

float guarded_product() {
  GuardedVector<float> v{kSubnormal};
  Mpy_S_1(kScale, v.data(), 1);
  EXPECT_TRUE(v.guards_intact());
  return v[0];
}

// 1 + 3e-8 is 1.0 to nearest and the next float up when rounding up.
float guarded_sum() {
  GuardedVector<float> v{3e-8f};
  Add_S_1(1.0f, v.data(), 1);
  return v[0];
}

TEST_F(FpuGuardTest, RestoresCallerControlWordAndClearsFlags) {
  for (std::uint16_t cw : kMaskedWords) {
    set_control_word(cw);
    raise_masked_flags();
    ASSERT_NE(exception_flags(), 0);
    guarded_sum();
    EXPECT_EQ(control_word(), cw) << hex(cw);
    EXPECT_EQ(exception_flags(), 0) << hex(cw);
  }
}

TEST_F(FpuGuardTest, NextKernelRunsWithThePreviousCallersWord) {
  set_control_word(kSinglePrecision);
  guarded_product();
  set_control_word(kLinuxDefault);
  EXPECT_EQ(bits(guarded_product()), bits(kProduct24)) << "first caller's 24-bit precision";
  EXPECT_EQ(bits(guarded_product()), bits(kProduct64)) << "now this caller's 64-bit precision";
  EXPECT_EQ(control_word(), kLinuxDefault);

  set_control_word(kUp53);
  guarded_sum();
  set_control_word(kLinuxDefault);
  EXPECT_EQ(guarded_sum(), std::nextafter(1.0f, 2.0f)) << "first caller's rounding up";
  EXPECT_EQ(guarded_sum(), 1.0f);
}

TEST_F(FpuGuardTest, ModuleWordComesFromWhicheverThreadCalledLast) {
  set_control_word(kLinuxDefault);
  guarded_product();
  std::thread([] {
    set_control_word(kSinglePrecision);
    guarded_product();
  }).join();
  EXPECT_EQ(bits(guarded_product()), bits(kProduct24));
  EXPECT_EQ(control_word(), kLinuxDefault);
}

TEST_F(FpuGuardTest, UnmaskedCallerGetsDefaultResultsAndNoFault) {
  set_control_word(kUnmasked);
  // The kernels round by the module word: a first guarded call makes it this
  // caller's (to nearest), whatever word an earlier test left there.
  GuardedVector<float> scratch{0.0f};
  Add_S_1(0.0f, scratch.data(), 1);
  GuardedVector<float> v{3e38f, -3e38f, 0.0f};
  GuardedVector<float> inf{std::numeric_limits<float>::infinity(), 1.0f, 0.0f};
  const auto fault = run_catching_fault([&] {
    Mpy_S_1(10.0f, v.data(), 3);         // overflow both ways
    Mpy_S_2(inf.data(), inf.data(), 1);  // inf * inf
    Add_S_3(inf.data(), v.data(), v.data() + 2, 1);
  });
  EXPECT_FALSE(fault.has_value()) << to_string(fault.value_or(FpFault::Other));
  EXPECT_EQ(v[0], std::numeric_limits<float>::infinity());
  EXPECT_EQ(v[1], -std::numeric_limits<float>::infinity());
  EXPECT_EQ(v[2], std::numeric_limits<float>::infinity());
  EXPECT_TRUE(v.guards_intact());
  EXPECT_EQ(control_word(), kUnmasked | kReservedBit);
  EXPECT_EQ(exception_flags(), 0);

  // inf + (-inf) gives the default NaN, still without a fault.
  GuardedVector<float> minus_inf{-std::numeric_limits<float>::infinity()};
  const auto second = run_catching_fault([&] { Add_S_2(inf.data(), minus_inf.data(), 1); });
  EXPECT_FALSE(second.has_value());
  EXPECT_EQ(bits(minus_inf[0]), 0xFFC00000u);
}

// A caller whose word unmasks an exception already flagged has it pending:
// the guard clears it without raising it, whether the kernel finishes on
// SIMD alone (finite values) or needs the x87 unit (NaN operands).
TEST_F(FpuGuardTest, PendingUnmaskedExceptionIsClearedNotRaised) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float operand : {1.5f, nan}) {
    GuardedVector<float> a(20), b(20), dest(20);
    for (int i = 0; i < 20; ++i) {
      a[i] = operand;
      b[i] = 2.0f;
    }
    const auto fault = run_catching_fault([&] {
      const auto with_pending_invalid = [](auto call) {
        set_control_word(kLinuxDefault);
        raise_masked_flags();
        const std::uint16_t unmasked = kUnmasked;  // loaded without clearing the flags
        asm volatile("fldcw %0" : : "m"(unmasked));
        call();
        EXPECT_EQ(exception_flags(), 0);
        EXPECT_EQ(control_word(), kUnmasked | kReservedBit);
      };
      with_pending_invalid([&] { Add_S_3(a.data(), b.data(), dest.data(), 20); });
      with_pending_invalid([&] { Mpy_S_2(a.data(), dest.data(), 20); });
      with_pending_invalid([&] { Mpy_S_1(3.0f, dest.data(), 20); });
    });
    EXPECT_FALSE(fault.has_value()) << to_string(fault.value_or(FpFault::Other));
    const float expected = operand * (operand + 2.0f) * 3.0f;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bits(dest[i]), bits(expected)) << i;
    EXPECT_TRUE(dest.guards_intact());
  }
}

}  // namespace
}  // namespace korva::test
