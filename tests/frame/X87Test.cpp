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

// TearDown runs before restore_ is destroyed, so it sees the register stack as the test left it.
// That includes tests that catch a fault: they too must end with the stack empty.
class X87Test : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(x87_stack_empty()); }
  FpuStateRestorer restore_;
};

// Brings an extended value to float64 for comparison. The store rounds again under the control
// word in force, so differences below 53 bits can vanish here.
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
  // Compared as bits because -0.0 == 0.0 holds: a negation done as 0 - x would give +0.0 and still
  // pass an ordinary comparison.
  EXPECT_EQ(bits(stored(-load(0.0))), bits(-0.0));
  EXPECT_EQ(stored(x87::sqrt(load(2.25))), 1.5);
  EXPECT_EQ(bits(stored(x87::sqrt(load(-0.0)))), bits(-0.0));
}

// Each case tells the control words apart: SSE arithmetic or narrowed
// expressions would give the 53-bit, round-to-nearest result everywhere.
TEST_F(X87Test, ArithmeticFollowsPrecisionAndRoundingControl) {
  // 1 + 2^-30 needs 31 significant bits, so it survives in 53 but not in 24. 1 + 2^-70 needs 71,
  // more than a register's 64, so its tail shows only through the direction of rounding.
  const double tiny30 = std::ldexp(1.0, -30);
  const double tiny70 = std::ldexp(1.0, -70);
  // Rounding up turns 1 + 2^-70 into the next double, 1 + 2^-52. Rounding down moves a negative
  // sum away from zero, to -1 - 2^-52, where rounding toward zero leaves -1.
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
    // The product, 1e600, is well inside the extended range, so the multiplication does not
    // overflow; narrowing it to float32 at the store does. With that exception unmasked the x87
    // leaves memory alone, so out[1] keeps its 7.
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
  // The unit takes arguments below 2^63 in magnitude, so 2^63 itself is already outside. The next
  // double down, 2^63 - 1024, is in range and must give a real sine, at most 1 in magnitude.
  const double just_below = std::nextafter(big, 0.0);
  EXPECT_NE(stored(x87::sin(load(just_below))), just_below);
}

TEST_F(X87Test, SineCosineOutOfRangeGivesArgumentAndDefaultNaN) {
  set_control_word(kLinuxDefault);
  const x87::SinCos in_range = x87::sincos(load(0.5));
  EXPECT_NEAR(stored(in_range.sin), std::sin(0.5), 1e-16);
  EXPECT_NEAR(stored(in_range.cos), std::cos(0.5), 1e-16);

  const double big = std::ldexp(1.0, 64);
  // In range, the instruction replaces its operand with the sine and pushes the cosine. Out of
  // range it pushes nothing: the top, taken as the cosine, is still the argument, and the sine is
  // read from an empty register, an invalid operation whose masked result is the default NaN.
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
  // The order is y, then x, and their signs pick the quadrant: the ratio 1 / -1 alone would give
  // -pi/4, not 3pi/4.
  EXPECT_NEAR(stored(x87::atan2(load(1.0), load(-1.0))), 0.75 * pi, 1e-15);
  EXPECT_NEAR(stored(x87::atan2(load(-1.0), load(-1.0))), -0.75 * pi, 1e-15);
  // scaled_log2(y, x) is y * log2(x): 2 * log2(0.25) is -4, and a scale of log10(2) turns
  // log2(1000) into log10(1000), which is 3.
  EXPECT_EQ(stored(x87::scaled_log2(load(1.0), load(8.0))), 3.0);
  EXPECT_EQ(stored(x87::scaled_log2(load(2.0), load(0.25))), -4.0);
  EXPECT_NEAR(stored(x87::scaled_log2(x87::log10_of_2(), load(1000.0))), 3.0, 1e-15);
}

// The constants are held with more bits than a register and rounded by the
// rounding control: pi's 64-bit significand ends ...C235 to nearest or up and
// ...C234 down or toward zero; log10(2)'s ends ...F799 or ...F798.
TEST_F(X87Test, ConstantsAreRoundedByTheRoundingControl) {
  // The kSinglePrecision row still expects all 64 bits: precision control narrows arithmetic, not
  // the loading of a constant.
  struct Case {
    std::uint16_t cw;
    std::uint64_t pi, lg2;
  } cases[] = {{kLinuxDefault, 0xC90FDAA22168C235u, 0x9A209A84FBCFF799u},
               {kDown, 0xC90FDAA22168C234u, 0x9A209A84FBCFF798u},
               {kTowardZero, 0xC90FDAA22168C234u, 0x9A209A84FBCFF798u},
               {kUp53, 0xC90FDAA22168C235u, 0x9A209A84FBCFF799u},
               {kSinglePrecision, 0xC90FDAA22168C235u, 0x9A209A84FBCFF799u}};
  // The first eight bytes of an extended value are its significand, with the leading 1 stored
  // explicitly, so both constants have their top bit set. The sign and exponent follow and are not
  // compared.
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
    // The values all fit in 16 bits, so one expected pair serves the three widths. Nearest sends
    // ties to even, 2.5 to 2 but 3.5 to 4; rounding down takes -2.1 to -3 while truncation gives
    // -2.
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
      // Exception flags are sticky, and the check below needs the invalid flag down when a case
      // starts, so the word is set again inside this loop and not once outside it.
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
  // 1 + 2^-40 needs 41 bits: rounded to 24 it would be 1, and the result Equal.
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

// The truncating store and the round-to-nearest store, built without fisttp:
// truncation at each side of every limit, independent of the control word,
// and faults that reach their handler with the caller's control word.
#include <functional>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <ucontext.h>

#include <csignal>
#endif

namespace korva::test {
namespace {

using x87::Ext;
using x87::load;
using x87::Sync;

class X87TruncationTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(x87_stack_empty()); }
  FpuStateRestorer restore_;
};

// x is an Ext because some cases need more than a double's 53 bits: 2^63 - 0.5 takes 64, and as a
// double would round to 2^63, which no int64 holds.
struct Truncation {
  Ext x;
  std::optional<std::int64_t> truncated;  // none: no int64 holds it
};

// Stores x truncated to I and checks the result: the value when I holds it,
// else an invalid operation and the indefinite.
template <class I>
void expect_truncated(const Truncation& c, std::uint16_t cw) {
  set_control_word(cw);
  I stored;
  x87::store_truncated<Sync::PerElement>(stored, c.x);
  // The optional is tested first, as it must not be read when empty. A case can fit one width and
  // not another: 32768 is invalid as an int16 but not as an int32, while -32768.99 truncates to
  // -32768 and fits both.
  const bool fits = c.truncated && *c.truncated >= std::numeric_limits<I>::min() &&
                    *c.truncated <= std::numeric_limits<I>::max();
  const bool invalid = exception_flags() & 0x1;
  EXPECT_EQ(stored, fits ? static_cast<I>(*c.truncated) : std::numeric_limits<I>::min())
      << sizeof(I) * 8 << "-bit, want " << c.truncated.value_or(0) << " under " << hex(cw);
  EXPECT_EQ(invalid, !fits) << sizeof(I) * 8 << "-bit, want " << c.truncated.value_or(0);
  // A store that switches the rounding control to truncate must put it back. The word reads back
  // with kReservedBit set, whether or not cw holds it.
  EXPECT_EQ(control_word(), cw | kReservedBit);
}

TEST_F(X87TruncationTest, TruncatesAtEachSideOfEveryLimitUnderEveryControlWord) {
  // The cases are built outside the loop over control words because the sums next to 2^63 are
  // exact only at 64-bit precision; under a narrower word two63 - 0.5 could become 2^63 itself.
  set_control_word(kLinuxDefault);
  const Ext two63 = load(0x1p63);
  const double inf = std::numeric_limits<double>::infinity();
  const Truncation cases[] = {
      {load(0.0), 0},
      {load(-0.0), 0},
      {load(0.99), 0},
      {load(-0.99), 0},
      {load(1e-310), 0},
      {load(2.5), 2},
      {load(-3.5), -3},
      {load(32767.99), 32767},
      {load(32768.0), 32768},
      {load(-32768.99), -32768},
      {load(-32769.0), -32769},
      {load(2147483647.99), 2147483647},
      {load(2147483648.0), 2147483648},
      {load(-2147483648.99), -2147483648},
      {load(-2147483649.0), -2147483649},
      {two63 - load(0.5), std::numeric_limits<std::int64_t>::max()},  // 64-bit significand
      {-two63 + load(0.5), -std::numeric_limits<std::int64_t>::max()},
      {-two63, std::numeric_limits<std::int64_t>::min()},  // an int64 holds -2^63 itself
      {two63, std::nullopt},
      {-two63 - load(1.0), std::nullopt},
      {load(1e300), std::nullopt},
      {load(inf), std::nullopt},
      {load(-inf), std::nullopt},
      {load(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
  };
  for (std::uint16_t cw : kMaskedWords) {
    for (const Truncation& c : cases) {
      expect_truncated<int16>(c, cw);
      expect_truncated<int32>(c, cw);
      expect_truncated<int64>(c, cw);
    }
  }
}

TEST_F(X87TruncationTest, NearestStoreIgnoresRoundingControl) {
  for (std::uint16_t cw : kMaskedWords) {
    set_control_word(cw);
    // Ties go to even, 2.5 to 2, where rounding up would give 3. Taking -2.6 to -3 rules out
    // rounding up or toward zero, which give -2.
    int64 r[4];
    x87::store_nearest<Sync::PerElement>(r[0], load(2.5));
    x87::store_nearest<Sync::PerElement>(r[1], load(3.5));
    x87::store_nearest<Sync::PerElement>(r[2], load(-2.5));
    x87::store_nearest<Sync::PerElement>(r[3], load(-2.6));
    EXPECT_EQ(r[0], 2) << hex(cw);
    EXPECT_EQ(r[1], 4) << hex(cw);
    EXPECT_EQ(r[2], -2) << hex(cw);
    EXPECT_EQ(r[3], -3) << hex(cw);
    float f;
    x87::store_nearest<Sync::PerElement>(f, load(0.1));
    EXPECT_EQ(bits(f), 0x3DCCCCCDu) << hex(cw);
    EXPECT_EQ(control_word(), cw | kReservedBit);
  }
}

// Rounded to nearest whatever the rounding control, for any value: from the
// midpoint above the largest float32 up, an overflow (infinity, overflow and
// precision raised), raised at the store where unmasked under the caller's
// word. Infinities and NaNs store as they are.
TEST_F(X87TruncationTest, NearestFloatStoreOverflowsFromTheMidpointUp) {
  set_control_word(kLinuxDefault);
  // The largest float32 is 2^128 - 2^104 and the next step would be 2^128, so the midpoint is
  // 2^128 - 2^103. The tie goes to the even neighbour, 2^128, which overflows.
  const Ext midpoint = load(0x1p128 - 0x1p103);
  // Doubles of this size are 2^75 apart, so a store that went through float64 first would round
  // this value back to the midpoint and overflow.
  const Ext below = midpoint - load(0x1p64);  // one 64-bit step below
  const float inf = std::numeric_limits<float>::infinity();
  // 1 + 0x1.8p-24 lies three quarters of the way from 1 to the next float32, 1 + 2^-23, so nearest
  // goes up where rounding down or toward zero would give 1.
  const struct {
    Ext x;
    float stored;
    bool overflows;
  } cases[] = {
      {midpoint, inf, true},
      {-midpoint, -inf, true},
      {load(1e300), inf, true},
      {below, std::numeric_limits<float>::max(), false},
      {-below, -std::numeric_limits<float>::max(), false},
      {load(1 + 0x1.8p-24), 1 + 0x1p-23f, false},
      {load(-(1 + 0x1.8p-24)), -(1 + 0x1p-23f), false},
      {load(static_cast<double>(-inf)), -inf, false},
  };
  for (std::uint16_t cw : kMaskedWords) {
    for (const auto& c : cases) {
      clear_fpu();
      set_control_word(cw);
      float f;
      x87::store_nearest_float32<Sync::PerElement>(f, c.x);
      EXPECT_EQ(bits(f), bits(c.stored)) << hex(cw) << " want " << c.stored;
      EXPECT_EQ((exception_flags() & kOverflowFlag) != 0, c.overflows) << hex(cw);
      EXPECT_EQ(control_word(), cw | kReservedBit);
    }
  }
  // The second word sets both rounding control bits, which means toward zero. Truncated, the
  // midpoint would be the largest float32 with no overflow, so a fault under this word shows that
  // the store rounds to nearest.
  for (std::uint16_t cw : {kUnmasked, std::uint16_t{kUnmasked | 0x0C00}}) {
    set_control_word(cw);
    GuardedVector<float> f{0.5f};
    const auto fault =
        run_catching_fault([&] { x87::store_nearest_float32<Sync::PerElement>(f[0], midpoint); });
    EXPECT_EQ(fault, FpFault::Overflow) << hex(cw);
    EXPECT_EQ(f[0], 0.5f);
    EXPECT_TRUE(f.guards_intact());
  }
}

// The control word the fault's handler found in the interrupted context.
std::optional<std::uint16_t> control_word_at_fault;

#ifdef _WIN32
LONG CALLBACK record_control_word(EXCEPTION_POINTERS* info) {
  control_word_at_fault = static_cast<std::uint16_t>(info->ContextRecord->FloatSave.ControlWord);
  return EXCEPTION_CONTINUE_SEARCH;
}
#else
struct sigaction chained_handler;
// The saved context holds the x87 state of the interrupted code, so cwd is the word it ran with,
// not the handler's. The signal is passed on through sa_sigaction, so the saved action must be of
// the three-argument kind.
void record_control_word(int signal, siginfo_t* info, void* context) {
  control_word_at_fault = static_cast<ucontext_t*>(context)->uc_mcontext.fpregs->cwd;
  chained_handler.sa_sigaction(signal, info, context);
}
#endif

// run_catching_fault, with the handler's view of the control word recorded
// first.
std::optional<FpFault> run_recording_control_word(const std::function<void()>& body) {
  // Emptied first, so that a value found afterwards comes from this run's handler.
  control_word_at_fault.reset();
#ifdef _WIN32
  void* const handler = AddVectoredExceptionHandler(1, record_control_word);
  const auto fault = run_catching_fault(body);
  RemoveVectoredExceptionHandler(handler);
  return fault;
#else
  // The recorder is installed from inside the body, over the handler in force while the body runs,
  // and saves that one for chaining. Installed before the call, it could itself be replaced.
  return run_catching_fault([&] {
    struct sigaction action = {};
    action.sa_sigaction = record_control_word;
    // SA_NODEFER leaves SIGFPE unblocked while the handler runs, so a handler left by a jump does
    // not leave the signal blocked.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGFPE, &action, &chained_handler);
    body();
    sigaction(SIGFPE, &chained_handler, nullptr);
  });
#endif
}

TEST_F(X87TruncationTest, FaultsReachTheHandlerUnderTheCallersControlWord) {
  // Out of range: the destination stays unwritten.
  set_control_word(kUnmasked);
  int16 out_of_range = 5;
  auto fault = run_recording_control_word(
      [&] { x87::store_truncated<Sync::PerElement>(out_of_range, load(-40000.5)); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(out_of_range, 5);
  ASSERT_TRUE(control_word_at_fault.has_value());
  // A truncating word still loaded when the fault struck would show here as a changed rounding
  // control.
  EXPECT_EQ(*control_word_at_fault, kUnmasked | kReservedBit);

  // Inexact with the precision exception unmasked: stored, then raised.
  constexpr std::uint16_t kPrecisionUnmasked = kUnmasked & ~0x0020;
  // A cleared mask bit lets its exception fault, here for inexact results. -2.75 loses its
  // fraction and must fault; -7.0 below is exact and must not, so a store with an inexact step on
  // the way would fail there.
  set_control_word(kPrecisionUnmasked);
  int32 inexact = 5;
  fault = run_recording_control_word(
      [&] { x87::store_truncated<Sync::PerElement>(inexact, load(-2.75)); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(inexact, -2);
  ASSERT_TRUE(control_word_at_fault.has_value());
  EXPECT_EQ(*control_word_at_fault, kPrecisionUnmasked | kReservedBit);

  set_control_word(kPrecisionUnmasked);
  int64 exact = 5;
  fault = run_catching_fault([&] { x87::store_truncated<Sync::PerElement>(exact, load(-7.0)); });
  EXPECT_FALSE(fault.has_value());
  EXPECT_EQ(exact, -7);
}

}  // namespace
}  // namespace korva::test
