// VectorRamp_S_1: the step divides by Count and is rounded to float once,
// each element is the previous stored one plus the step, the first is Start
// bit for bit; it runs under the caller's control word and faults at the
// element that raises.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "korva.h"
#include "support/Fpu.h"
#include "support/ReferenceArithmetic.h"
#include "vector_manipulation/FillCopyShiftPatterns.h"

namespace korva::test {
namespace {

// Start and Stop by pattern. On 32-bit x86 they go through integer slots of
// the same size: float arguments of the test's own would be loaded into the
// x87 unit, which raises for a signalling NaN and quiets it.
void ramp(std::uint32_t start, std::uint32_t stop, float* dest, std::int32_t count) {
#ifdef __i386__
  using Ramp = void(KORVA_CALL*)(std::uint32_t, std::uint32_t, float*, std::int32_t);
  reinterpret_cast<Ramp>(reinterpret_cast<void (*)()>(&VectorRamp_S_1))(start, stop, dest, count);
#else
  VectorRamp_S_1(std::bit_cast<float>(start), std::bit_cast<float>(stop), dest, count);
#endif
}

std::uint32_t pattern(float x) { return std::bit_cast<std::uint32_t>(x); }

// The model, run under the control word in force: the step in extended
// precision (volatile, so the compiler keeps it an x87 long double) rounded
// to float by the store; the additions by the integer model of the unit.
std::vector<std::uint32_t> modelled_ramp(float start, float stop, std::int32_t count,
                                         std::uint16_t cw) {
  volatile long double difference = static_cast<long double>(stop) - start;
  volatile float step = static_cast<float>(difference / count);
  // Each sum is rounded by the word's precision and rounding, then to the
  // nearest float. A float64 holds every sum rounded to 24 or 53 bits; where
  // the word keeps 64, a sum that needs more than 53 bits lies within 2^-29
  // of a float, far from the midpoints, so its rounding there changes nothing.
  X87Mode mode = X87Mode::from_control_word(cw);
  if (mode.precision == Precision::Extended) mode.precision = Precision::Double;
  std::vector<std::uint32_t> out{pattern(start)};
  float previous = start;
  // The conversion to float rounds to nearest on the unit, in 32-bit code.
  set_control_word(kLinuxDefault);
  for (std::int32_t i = 1; i < count; ++i) {
    const double sum = x87_result(Operation::Add, double{previous}, double{step}, mode);
    previous = static_cast<float>(sum);
    out.push_back(pattern(previous));
  }
  set_control_word(cw);
  return out;
}

TEST(FillCopyShiftRampTest, Examples) {
  struct Case {
    float start, stop;
    std::int32_t count;
    std::vector<float> ramp;
  } cases[] = {
      {0.0f, 1.0f, 4, {0.0f, 0.25f, 0.5f, 0.75f}},
      {1.0f, 0.0f, 4, {1.0f, 0.75f, 0.5f, 0.25f}},
      {2.0f, 2.0f, 3, {2.0f, 2.0f, 2.0f}},
      {-7.5f, 100.0f, 1, {-7.5f}},
      // The step is the float nearest 0.1; the error accumulates, so the last
      // element is not the float nearest 0.9 (0.8999999761581421).
      {0.0f,
       1.0f,
       10,
       {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7000000476837158f, 0.8000000715255737f,
        0.9000000953674316f}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.start) + " to " + std::to_string(c.stop) + " count " +
                             std::to_string(c.count);
    GuardedVector<float> dest(c.count + 1);
    VectorRamp_S_1(c.start, c.stop, dest.data(), c.count);
    std::vector<std::uint32_t> expected;
    for (float x : c.ramp) expected.push_back(pattern(x));
    expected.push_back(0xA5A5A5A5);  // one past the ramp: untouched
    expect_patterns(dest, expected, what);
  }
}

TEST(FillCopyShiftRampTest, MatchesTheModelUnderEveryControlWord) {
  FpuStateRestorer restore;
  std::mt19937 rng(20261225);
  auto finite = [&] {
    // Far and near exponents, subnormals; below 2^127, so a ramp cannot overflow.
    const int exponent = std::uniform_int_distribution<int>(-150, 126)(rng);
    const float mantissa = std::uniform_real_distribution<float>(-2.0f, 2.0f)(rng);
    return std::ldexp(mantissa, exponent);
  };
  for (std::uint16_t cw : kMaskedWords) {
    for (int round = 0; round < 200; ++round) {
      const float start = finite();
      const float stop = round % 3 == 0 ? -start : finite();
      const std::int32_t count = std::uniform_int_distribution<int>(1, 40)(rng);
      set_control_word(cw);
      const auto expected = modelled_ramp(start, stop, count, cw);
      GuardedVector<float> dest(count);
      VectorRamp_S_1(start, stop, dest.data(), count);
      EXPECT_EQ(control_word(), cw);
      set_control_word(kLinuxDefault);
      expect_patterns(dest, expected,
                      hex(cw) + " start " + std::to_string(start) + " stop " +
                          std::to_string(stop) + " count " + std::to_string(count));
    }
  }
}

TEST(FillCopyShiftRampTest, StartIsStoredBitForBit) {
  FpuStateRestorer restore;
  for (std::uint32_t start : {0x80000000u, 0x00000001u, 0x7FC12345u, 0x7FA00001u, 0xFF800000u}) {
    GuardedVector<float> dest(2);
    ramp(start, pattern(1.0f), dest.data(), 1);
    expect_patterns(dest, {start, 0xA5A5A5A5}, "start " + hex(start));
  }
}

// No step is computed below a count of 1: no division by zero, no invalid
// operation on a signalling NaN, nothing written.
TEST(FillCopyShiftRampTest, CountBelowOneComputesAndWritesNothing) {
  FpuStateRestorer restore;
  const std::uint32_t signalling = 0x7FA00001;
  for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    for (std::uint32_t stop : {pattern(1.0f), signalling}) {
      GuardedVector<float> dest(2);
      set_control_word(kUnmasked);
      const auto fault = run_catching_fault([&] { ramp(signalling, stop, dest.data(), count); });
      set_control_word(kLinuxDefault);
      EXPECT_FALSE(fault.has_value()) << "count " << count;
      expect_patterns(dest, {0xA5A5A5A5, 0xA5A5A5A5}, "count " + std::to_string(count));
    }
  }
}

// Under a word that unmasks the exceptions, an exception in the step comes
// before anything is stored; one in an element leaves it and the later ones
// unwritten and the earlier ones stored.
TEST(FillCopyShiftRampTest, FaultsBeforeTheElementThatRaises) {
  FpuStateRestorer restore;
  const std::uint32_t old = 0xA5A5A5A5;
  struct Case {
    const char* what;
    std::uint32_t start, stop;
    std::int32_t count;
    FpFault fault;
    std::vector<std::uint32_t> stored;
  } cases[] = {
      {"step overflows", pattern(-3e38f), pattern(3e38f), 1, FpFault::Overflow, {old, old}},
      {"signalling stop", pattern(1.0f), 0x7FA00001, 3, FpFault::Invalid, {old, old, old, old}},
      {"-inf + inf at element 1",
       0xFF800000,
       0x7F800000,
       3,
       FpFault::Invalid,
       {0xFF800000, old, old, old}},
  };
  for (const Case& c : cases) {
    GuardedVector<float> dest(c.stored.size());
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { ramp(c.start, c.stop, dest.data(), c.count); });
    set_control_word(kLinuxDefault);
    ASSERT_TRUE(fault.has_value()) << c.what;
    EXPECT_EQ(*fault, c.fault) << c.what << ": " << to_string(*fault);
    expect_patterns(dest, c.stored, c.what);
  }
}

}  // namespace
}  // namespace korva::test
