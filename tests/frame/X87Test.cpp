// The x87 layer computes on the x87 unit under the control word in force, and
// its stores and primitives behave as the unit's instructions do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "frame/X87.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

using x87::Ext;
using x87::load;
using x87::Sync;

class X87Test : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(x87_stack_empty()); }
  FpuStateRestorer restore_;
};

double stored(Ext x) {
  double d;
  x87::store<Sync::None>(d, x);
  return d;
}

TEST_F(X87Test, OperandsKeepTheirOrder) {
  set_control_word(kLinuxDefault);
  EXPECT_EQ(stored(load(5.0) - load(1.0)), 4.0);
  EXPECT_EQ(stored(load(8.0) / load(2.0)), 4.0);
  EXPECT_EQ(stored(load(3.0f) * load(-2.0f)), -6.0);
  EXPECT_EQ(stored(load(int16{-7}) + load(int32{10})), 3.0);
  EXPECT_EQ(bits(stored(-load(0.0))), bits(-0.0));
  EXPECT_EQ(stored(x87::sqrt(load(2.25))), 1.5);
  EXPECT_EQ(bits(stored(x87::sqrt(load(-0.0)))), bits(-0.0));
}

// Each case tells the control words apart: SSE arithmetic or narrowed
// expressions would give the 53-bit, round-to-nearest result everywhere.
TEST_F(X87Test, ArithmeticFollowsPrecisionAndRoundingControl) {
  const double tiny30 = std::ldexp(1.0, -30);
  const double tiny70 = std::ldexp(1.0, -70);
  struct Case {
    std::uint16_t cw;
    double x, y, sum;
  } cases[] = {
      {kLinuxDefault, 1.0, tiny30, 1.0 + tiny30},
      {kWindowsDefault, 1.0, tiny30, 1.0 + tiny30},
      {kSinglePrecision, 1.0, tiny30, 1.0},  // rounded to 24 bits before the store
      {kLinuxDefault, 1.0, tiny70, 1.0},
      {kUp53, 1.0, tiny70, 1.0 + std::ldexp(1.0, -52)},
      {kDown, -1.0, -tiny70, -1.0 - std::ldexp(1.0, -52)},
      {kTowardZero, -1.0, -tiny70, -1.0},
  };
  for (const Case& c : cases) {
    set_control_word(c.cw);
    EXPECT_EQ(stored(load(c.x) + load(c.y)), c.sum) << hex(c.cw);
  }
  // 1/3 at 24 and 64 bits, then stored to double: different doubles.
  set_control_word(kSinglePrecision);
  EXPECT_EQ(stored(load(1.0) / load(3.0)), static_cast<double>(1.0f / 3.0f));
  set_control_word(kWindowsDefault);
  EXPECT_EQ(stored(load(1.0) / load(3.0)), 1.0 / 3.0);
}

TEST_F(X87Test, SynchronisedStoreFaultsBeforeWriting) {
  GuardedVector<float> out{7.0f, 7.0f};
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] {
    x87::store<Sync::PerElement>(out[0], load(2.0) * load(3.0));
    x87::store<Sync::PerElement>(out[1], load(1e300) * load(1e300));
  });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow);
  EXPECT_EQ(out[0], 6.0f);
  EXPECT_EQ(out[1], 7.0f);
  EXPECT_TRUE(out.guards_intact());
}

TEST_F(X87Test, SineAndCosineLeaveOutOfRangeArgumentsUnchanged) {
  set_control_word(kLinuxDefault);
  const double big = std::ldexp(1.0, 63);
  EXPECT_EQ(stored(x87::sin(load(big))), big);
  EXPECT_EQ(stored(x87::cos(load(-big))), -big);
  EXPECT_NEAR(stored(x87::sin(load(0.5))), std::sin(0.5), 1e-16);
  EXPECT_NEAR(stored(x87::cos(load(0.5))), std::cos(0.5), 1e-16);
  const double just_below = std::nextafter(big, 0.0);
  EXPECT_NE(stored(x87::sin(load(just_below))), just_below);
}

TEST_F(X87Test, SineCosineOutOfRangeGivesArgumentAndDefaultNaN) {
  set_control_word(kLinuxDefault);
  const x87::SinCos in_range = x87::sincos(load(0.5));
  EXPECT_NEAR(stored(in_range.sin), std::sin(0.5), 1e-16);
  EXPECT_NEAR(stored(in_range.cos), std::cos(0.5), 1e-16);

  const double big = std::ldexp(1.0, 64);
  const x87::SinCos out = x87::sincos(load(big));
  EXPECT_EQ(stored(out.cos), big);
  EXPECT_EQ(bits(stored(out.sin)), 0xFFF8000000000000u);  // the default NaN
  EXPECT_TRUE(exception_flags() & 0x1) << "invalid flag";

  set_control_word(kUnmasked);
  double sine = 0;
  const auto fault = run_catching_fault([&] {
    const x87::SinCos r = x87::sincos(load(big));
    x87::store<Sync::PerElement>(sine, r.sin);
    x87::store<Sync::PerElement>(sine, r.cos);
  });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
}

TEST_F(X87Test, ArctangentAndLogarithm) {
  set_control_word(kLinuxDefault);
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(stored(x87::atan2(load(1.0), load(-1.0))), 0.75 * pi, 1e-15);
  EXPECT_NEAR(stored(x87::atan2(load(-1.0), load(-1.0))), -0.75 * pi, 1e-15);
  EXPECT_EQ(stored(x87::scaled_log2(load(1.0), load(8.0))), 3.0);
  EXPECT_EQ(stored(x87::scaled_log2(load(2.0), load(0.25))), -4.0);
  EXPECT_NEAR(stored(x87::scaled_log2(x87::log10_of_2(), load(1000.0))), 3.0, 1e-15);
}

// The constants are held with more bits than a register and rounded by the
// rounding control: pi's 64-bit significand ends ...C235 to nearest or up and
// ...C234 down or toward zero; log10(2)'s ends ...F799 or ...F798.
TEST_F(X87Test, ConstantsAreRoundedByTheRoundingControl) {
  struct Case {
    std::uint16_t cw;
    std::uint64_t pi, lg2;
  } cases[] = {{kLinuxDefault, 0xC90FDAA22168C235u, 0x9A209A84FBCFF799u},
               {kDown, 0xC90FDAA22168C234u, 0x9A209A84FBCFF798u},
               {kTowardZero, 0xC90FDAA22168C234u, 0x9A209A84FBCFF798u},
               {kUp53, 0xC90FDAA22168C235u, 0x9A209A84FBCFF799u},
               {kSinglePrecision, 0xC90FDAA22168C235u, 0x9A209A84FBCFF799u}};
  auto significand = [](Ext x) {
    std::uint64_t s;
    std::memcpy(&s, &x.v, 8);
    return s;
  };
  for (const Case& c : cases) {
    set_control_word(c.cw);
    EXPECT_EQ(significand(x87::pi()), c.pi) << hex(c.cw);
    EXPECT_EQ(significand(x87::log10_of_2()), c.lg2) << hex(c.cw);
  }
  set_control_word(kLinuxDefault);
  EXPECT_EQ(stored(x87::pi()), 3.14159265358979323846);
  EXPECT_EQ(stored(x87::log10_of_2()), 0.30102999566398119521);
}

TEST_F(X87Test, IntegerStoresRoundOrTruncate) {
  struct Case {
    std::uint16_t cw;
    double x;
    std::int64_t rounded, truncated;
  } cases[] = {
      {kLinuxDefault, 2.5, 2, 2}, {kLinuxDefault, 3.5, 4, 3},  {kLinuxDefault, -2.5, -2, -2},
      {kDown, 2.7, 2, 2},         {kDown, -2.1, -3, -2},       {kUp53, 2.1, 3, 2},
      {kUp53, -2.7, -2, -2},      {kTowardZero, -2.7, -2, -2},
  };
  for (const Case& c : cases) {
    set_control_word(c.cw);
    int16 r16, t16;
    int32 r32, t32;
    int64 r64, t64;
    x87::store_rounded<Sync::PerElement>(r16, load(c.x));
    x87::store_rounded<Sync::PerElement>(r32, load(c.x));
    x87::store_rounded<Sync::PerElement>(r64, load(c.x));
    x87::store_truncated<Sync::PerElement>(t16, load(c.x));
    x87::store_truncated<Sync::PerElement>(t32, load(c.x));
    x87::store_truncated<Sync::PerElement>(t64, load(c.x));
    EXPECT_EQ(r16, c.rounded) << hex(c.cw) << " " << c.x;
    EXPECT_EQ(r32, c.rounded) << hex(c.cw) << " " << c.x;
    EXPECT_EQ(r64, c.rounded) << hex(c.cw) << " " << c.x;
    EXPECT_EQ(t16, c.truncated) << hex(c.cw) << " " << c.x;
    EXPECT_EQ(t32, c.truncated) << hex(c.cw) << " " << c.x;
    EXPECT_EQ(t64, c.truncated) << hex(c.cw) << " " << c.x;
  }
}

TEST_F(X87Test, IntegerStoreOutOfRangeIsInvalid) {
  set_control_word(kLinuxDefault);
  int16 masked = 0;
  x87::store_truncated<Sync::PerElement>(masked, load(40000.0));
  EXPECT_EQ(masked, -32768);  // the integer indefinite

  set_control_word(kUnmasked);
  int16 unmasked = 5;
  const auto fault =
      run_catching_fault([&] { x87::store_truncated<Sync::PerElement>(unmasked, load(40000.0)); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(unmasked, 5);
}

// The signalling compare: exact, signed zeros equal, and any NaN unordered.
TEST_F(X87Test, CompareOrdersValuesAndTreatsNaNsAsUnordered) {
  using x87::Order;
  const double inf = HUGE_VAL;
  const double qnan = std::nan("");
  struct Case {
    double a, b;
    Order order;
  } cases[] = {
      {1.0, 2.0, Order::Less},
      {2.0, 1.0, Order::Greater},
      {-0.0, 0.0, Order::Equal},
      {1.0, std::nextafter(1.0, 2.0), Order::Less},
      {-inf, std::ldexp(1.0, -1074), Order::Less},
      {inf, inf, Order::Equal},
      {qnan, 1.0, Order::Unordered},
      {1.0, qnan, Order::Unordered},
      {qnan, qnan, Order::Unordered},
  };
  for (std::uint16_t cw : {kLinuxDefault, kSinglePrecision, kTowardZero}) {
    for (const Case& c : cases) {
      set_control_word(cw);
      EXPECT_EQ(x87::compare<Sync::PerElement>(load(c.a), load(c.b)), c.order)
          << c.a << " vs " << c.b << " under " << hex(cw);
      EXPECT_EQ((exception_flags() & 0x1) != 0, c.order == Order::Unordered) << "invalid flag";
    }
  }
  const Ext one = load(1.0);
  EXPECT_EQ(x87::compare<Sync::None>(one, one), Order::Equal);  // one value, both operands
  // Compared exactly, not at the precision control's width.
  set_control_word(kSinglePrecision);
  EXPECT_EQ(x87::compare<Sync::None>(load(1.0), load(1.0 + std::ldexp(1.0, -40))), Order::Less);
  EXPECT_EQ(stored(x87::abs(load(-2.5))), 2.5);
  EXPECT_EQ(bits(stored(x87::abs(load(-qnan)))), bits(qnan));
}

TEST_F(X87Test, CompareWithAQuietNaNRaisesInvalidWhereUnmasked) {
  const double qnan = std::nan("");
  set_control_word(kUnmasked);
  EXPECT_FALSE(run_catching_fault([] { x87::compare<Sync::PerElement>(load(1.0), load(2.0)); }));
  set_control_word(kUnmasked);
  bool reached = false;
  const auto fault = run_catching_fault([&] {
    x87::compare<Sync::PerElement>(load(1.0), load(qnan));
    reached = true;  // the wait makes the fault surface at the compare
  });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_FALSE(reached);
}

}  // namespace
}  // namespace korva::test
