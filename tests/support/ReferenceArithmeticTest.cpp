#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ReferenceArithmetic.h"

namespace korva::test {
namespace {

using enum Operation;
using enum Precision;
using enum Rounding;

// Operands and results as bit patterns, so every expectation is exact and independent of the
// host's floating-point unit.
template <class Bits>
struct Case {
  const char* what;
  Operation op;
  Bits x, y;
  Precision precision;
  Rounding rounding;
  Bits expected;
};
using FloatCase = Case<std::uint32_t>;
using DoubleCase = Case<std::uint64_t>;

template <class Bits, std::size_t N>
void expect_results(const Case<Bits> (&cases)[N]) {
  using T = std::conditional_t<sizeof(Bits) == sizeof(float), float, double>;
  for (const Case<Bits>& c : cases) {
    const auto got = std::bit_cast<Bits>(
        x87_result(c.op, std::bit_cast<T>(c.x), std::bit_cast<T>(c.y), {c.precision, c.rounding}));
    EXPECT_EQ(got, c.expected) << c.what << std::hex << std::showbase << ": got " << got
                               << ", want " << c.expected;
  }
}

namespace f32 {
constexpr std::uint32_t kOne = 0x3F800000;
constexpr std::uint32_t kOnePlusUlp = 0x3F800001;  // 1 + 2^-23
constexpr std::uint32_t kBelowOne = 0x3F7FFFFF;    // 1 - 2^-24
constexpr std::uint32_t kTwo = 0x40000000;
constexpr std::uint32_t kThree = 0x40400000;
constexpr std::uint32_t kMax = 0x7F7FFFFF;
constexpr std::uint32_t kMinNormal = 0x00800000;
constexpr std::uint32_t kMinSubnormal = 0x00000001;
constexpr std::uint32_t kInf = 0x7F800000;
constexpr std::uint32_t kIndefinite = 0xFFC00000;
constexpr std::uint32_t kSign = 0x80000000;
}  // namespace f32

namespace f64 {
constexpr std::uint64_t kOne = 0x3FF0000000000000;
constexpr std::uint64_t kOnePlusUlp = 0x3FF0000000000001;  // 1 + 2^-52
constexpr std::uint64_t kBelowOne = 0x3FEFFFFFFFFFFFFF;    // 1 - 2^-53
constexpr std::uint64_t kTwo = 0x4000000000000000;
constexpr std::uint64_t kThree = 0x4008000000000000;
constexpr std::uint64_t kMax = 0x7FEFFFFFFFFFFFFF;
constexpr std::uint64_t kMinSubnormal = 0x0000000000000001;
constexpr std::uint64_t kInf = 0x7FF0000000000000;
constexpr std::uint64_t kIndefinite = 0xFFF8000000000000;
constexpr std::uint64_t kSign = 0x8000000000000000;
}  // namespace f64

TEST(X87ResultTest, BreaksTiesToEvenAtEachPrecision) {
  // Double operands under 24-bit precision: the double store is exact, so the results show the
  // instruction's own rounding; under 53 bits the same sum is exact.
  constexpr DoubleCase kDouble[] = {
      {"1 + 2^-24 at 24 bits", Add, f64::kOne, 0x3E70000000000000, Single, Nearest, f64::kOne},
      {"(1 + 2^-23) + 2^-24 at 24 bits", Add, 0x3FF0000020000000, 0x3E70000000000000, Single,
       Nearest, 0x3FF0000040000000},
      {"1 + 2^-24 at 53 bits", Add, f64::kOne, 0x3E70000000000000, Double, Nearest,
       0x3FF0000010000000},
      {"1 + 2^-53 at 53 bits", Add, f64::kOne, 0x3CA0000000000000, Double, Nearest, f64::kOne},
      {"(1 + 2^-52) + 2^-53 at 53 bits", Add, f64::kOnePlusUlp, 0x3CA0000000000000, Double, Nearest,
       0x3FF0000000000002},
      // 1 + 2^-53 + 2^-64 is a tie at 64 bits and goes down to the even 1 + 2^-53, itself a
      // tie at the store that goes down to 1.
      {"1 + (2^-53 + 2^-64) at 64 bits", Add, f64::kOne, 0x3CA0020000000000, Extended, Nearest,
       f64::kOne},
      // 1 + 2^-52 + 2^-53 - 2^-64 has bits 2^-54..2^-64 set: a tie at 64 bits whose lower
      // neighbour is odd, so it goes up to 1 + 2^-52 + 2^-53, a tie at the store that goes up
      // to the even 1 + 2^-51.
      {"(1 + 2^-52) + (2^-53 - 2^-64) at 64 bits", Add, f64::kOnePlusUlp, 0x3C9FFC0000000000,
       Extended, Nearest, 0x3FF0000000000002},
  };
  expect_results(kDouble);
  constexpr FloatCase kFloat[] = {
      {"1 + 2^-24 at the store", Add, f32::kOne, 0x33800000, Extended, Nearest, f32::kOne},
      {"(1 + 2^-23) + 2^-24 at the store", Add, f32::kOnePlusUlp, 0x33800000, Extended, Nearest,
       0x3F800002},
  };
  expect_results(kFloat);
}

TEST(X87ResultTest, AppliesEachRoundingMode) {
  // 1/3 = 1.0101...b * 2^-2: the 24-bit significand is 0x2AAAAA with 0.101...b of a unit left.
  constexpr FloatCase kFloat[] = {
      {"1/3 nearest", Divide, f32::kOne, f32::kThree, Single, Nearest, 0x3EAAAAAB},
      {"1/3 down", Divide, f32::kOne, f32::kThree, Single, Down, 0x3EAAAAAA},
      {"1/3 up", Divide, f32::kOne, f32::kThree, Single, Up, 0x3EAAAAAB},
      {"1/3 toward zero", Divide, f32::kOne, f32::kThree, Single, TowardZero, 0x3EAAAAAA},
      {"-1/3 nearest", Divide, f32::kSign | f32::kOne, f32::kThree, Extended, Nearest, 0xBEAAAAAB},
      {"-1/3 down", Divide, f32::kSign | f32::kOne, f32::kThree, Extended, Down, 0xBEAAAAAB},
      {"-1/3 up", Divide, f32::kSign | f32::kOne, f32::kThree, Extended, Up, 0xBEAAAAAA},
      {"-1/3 toward zero", Divide, f32::kSign | f32::kOne, f32::kThree, Extended, TowardZero,
       0xBEAAAAAA},
  };
  expect_results(kFloat);
  // In double, 1/3 at 24 bits is the float's value. At 53 and 64 bits the store gives the
  // correctly rounded double: past the 52nd fraction bit, both the exact quotient and its 64-bit
  // rounding continue with a 0.
  constexpr DoubleCase kDouble[] = {
      {"1/3 at 24 bits", Divide, f64::kOne, f64::kThree, Single, Nearest, 0x3FD5555560000000},
      {"1/3 at 53 bits", Divide, f64::kOne, f64::kThree, Double, Nearest, 0x3FD5555555555555},
      {"1/3 at 64 bits", Divide, f64::kOne, f64::kThree, Extended, Nearest, 0x3FD5555555555555},
      {"1/3 up at 64 bits", Divide, f64::kOne, f64::kThree, Extended, Up, 0x3FD5555555555556},
      {"1/3 toward zero at 64 bits", Divide, f64::kOne, f64::kThree, Extended, TowardZero,
       0x3FD5555555555555},
      {"3/1 keeps the operand order", Divide, f64::kThree, f64::kOne, Double, Nearest, f64::kThree},
      // A zero operand does not spare the instruction its rounding: 1 + 2^-30 comes out at 24 bits.
      {"(1 + 2^-30) + 0 at 24 bits", Add, 0x3FF0000000400000, 0, Single, Nearest, f64::kOne},
      {"(1 + 2^-30) * 1 up at 24 bits", Multiply, 0x3FF0000000400000, f64::kOne, Single, Up,
       0x3FF0000020000000},
  };
  expect_results(kDouble);
}

TEST(X87ResultTest, RoundsTwiceWhenThePrecisionExceedsTheDestination) {
  constexpr DoubleCase kDouble[] = {
      // 1 + 2^-53 + 2^-64 rounds to 1 + 2^-52 in one step, but to 1 through the 64-bit tie.
      {"1 + (2^-53 + 2^-64) at 53 bits", Add, f64::kOne, 0x3CA0020000000000, Double, Nearest,
       f64::kOnePlusUlp},
      {"(1 + 2^-52) + (2^-53 - 2^-64) at 53 bits", Add, f64::kOnePlusUlp, 0x3C9FFC0000000000,
       Double, Nearest, f64::kOnePlusUlp},
      // 1 / (1 - 2^-53) = 1 + 2^-53 + 2^-106 + ...: only the remainder's sticky bit shows it is
      // above the tie, and the 64-bit step loses that.
      {"1 / (1 - 2^-53) at 53 bits", Divide, f64::kOne, f64::kBelowOne, Double, Nearest,
       f64::kOnePlusUlp},
      {"1 / (1 - 2^-53) at 64 bits", Divide, f64::kOne, f64::kBelowOne, Extended, Nearest,
       f64::kOne},
      {"1 / (1 - 2^-53) at 24 bits", Divide, f64::kOne, f64::kBelowOne, Single, Nearest, f64::kOne},
      // 2^-1074 / ((1 - 2^-53) 2^-1000) is the same expansion times 2^-74; the one-bit dividend
      // gives the shortest integer quotient (68 bits), so the remainder's sticky bit decides.
      {"2^-1074 / ((1 - 2^-53) 2^-1000) at 53 bits", Divide, f64::kMinSubnormal, 0x016FFFFFFFFFFFFF,
       Double, Nearest, 0x3B50000000000001},
      {"2^-1074 / ((1 - 2^-53) 2^-1000) at 64 bits", Divide, f64::kMinSubnormal, 0x016FFFFFFFFFFFFF,
       Extended, Nearest, 0x3B50000000000000},
  };
  expect_results(kDouble);
  // The sum of two floats is rounded correctly under every precision: its exact value either fits
  // in 64 bits or has an operand too small to move it near a float midpoint. 1 + 2^-149 needs 150
  // bits and still rounds like the exact value.
  constexpr FloatCase kFloat[] = {
      {"1 + 2^-149 at 64 bits", Add, f32::kOne, f32::kMinSubnormal, Extended, Nearest, f32::kOne},
      {"1 + 2^-149 up at 64 bits", Add, f32::kOne, f32::kMinSubnormal, Extended, Up,
       f32::kOnePlusUlp},
  };
  expect_results(kFloat);
}

TEST(X87ResultTest, DenormalizesAtTheStore) {
  // x = 1.5 (1 - 2^-15) 2^-74 and y = (1 + 2^-15) 2^-75 give 1.5 (1 - 2^-30) 2^-149, just below
  // the tie between 1 and 2 units of 2^-149. 24-bit rounding lifts it to the tie, which the
  // store takes to the even 2; the exact 48-bit product rounds to 1.
  constexpr std::uint32_t kX = 0x1ABFFE80, kY = 0x1A000100;
  constexpr FloatCase kFloat[] = {
      {"2^-149 + 2^-149", Add, f32::kMinSubnormal, f32::kMinSubnormal, Single, Nearest, 0x00000002},
      {"2^-126 + 2^-149", Add, f32::kMinNormal, f32::kMinSubnormal, Single, Nearest, 0x00800001},
      {"(2^-126 - 2^-149) + 2^-149", Add, 0x007FFFFF, f32::kMinSubnormal, Single, Nearest,
       f32::kMinNormal},
      {"2^-149 * 2^100", Multiply, f32::kMinSubnormal, 0x71800000, Single, Nearest, 0x27000000},
      {"2^-100 * 2^-49", Multiply, 0x0D800000, 0x27000000, Extended, Nearest, f32::kMinSubnormal},
      {"x * y at 24 bits", Multiply, kX, kY, Single, Nearest, 0x00000002},
      {"x * y at 53 bits", Multiply, kX, kY, Double, Nearest, 0x00000001},
      {"x * y at 64 bits", Multiply, kX, kY, Extended, Nearest, 0x00000001},
      // -2^-150 is the tie between -0 and -2^-149; results that round to zero keep the sign.
      {"-2^-100 * 2^-50 nearest", Multiply, 0x8D800000, 0x26800000, Extended, Nearest, f32::kSign},
      {"-2^-100 * 2^-50 down", Multiply, 0x8D800000, 0x26800000, Extended, Down,
       f32::kSign | f32::kMinSubnormal},
      {"-2^-100 * 2^-50 up", Multiply, 0x8D800000, 0x26800000, Extended, Up, f32::kSign},
      {"-2^-100 * 2^-50 toward zero", Multiply, 0x8D800000, 0x26800000, Extended, TowardZero,
       f32::kSign},
  };
  expect_results(kFloat);
  // The same construction in double: x = 1.5 (1 - 2^-30) 2^-536 and y = (1 + 2^-30) 2^-538 give
  // 1.5 (1 - 2^-60) 2^-1074. 53-bit rounding reaches the tie and the store goes to 2; the
  // 64-bit value is exact and rounds to 1.
  constexpr std::uint64_t kDx = 0x1E77FFFFFFA00000, kDy = 0x1E50000000400000;
  constexpr DoubleCase kDouble[] = {
      {"x * y at 24 bits", Multiply, kDx, kDy, Single, Nearest, 0x0000000000000002},
      {"x * y at 53 bits", Multiply, kDx, kDy, Double, Nearest, 0x0000000000000002},
      {"x * y at 64 bits", Multiply, kDx, kDy, Extended, Nearest, 0x0000000000000001},
      {"2^-1074 * 2^1000", Multiply, f64::kMinSubnormal, 0x7E70000000000000, Double, Nearest,
       0x3B50000000000000},
      // About 2^-2098: far below the double range, never below the register's.
      {"2^-1074 / max nearest", Divide, f64::kMinSubnormal, f64::kMax, Extended, Nearest, 0},
      {"2^-1074 / max up", Divide, f64::kMinSubnormal, f64::kMax, Extended, Up, f64::kMinSubnormal},
      {"-2^-1074 / max down", Divide, f64::kSign | f64::kMinSubnormal, f64::kMax, Extended, Down,
       f64::kSign | f64::kMinSubnormal},
      {"-2^-1074 / max toward zero", Divide, f64::kSign | f64::kMinSubnormal, f64::kMax, Extended,
       TowardZero, f64::kSign},
  };
  expect_results(kDouble);
}

TEST(X87ResultTest, OverflowsByRoundingMode) {
  // max + 2^103 is the tie between max (odd) and 2^128, so it rounds up and overflows; max +
  // 2^102 is below the tie.
  constexpr FloatCase kFloat[] = {
      {"max * 2 nearest", Multiply, f32::kMax, f32::kTwo, Extended, Nearest, f32::kInf},
      {"max * 2 down", Multiply, f32::kMax, f32::kTwo, Extended, Down, f32::kMax},
      {"max * 2 up", Multiply, f32::kMax, f32::kTwo, Extended, Up, f32::kInf},
      {"max * 2 toward zero", Multiply, f32::kMax, f32::kTwo, Extended, TowardZero, f32::kMax},
      {"-max * 2 nearest", Multiply, f32::kSign | f32::kMax, f32::kTwo, Single, Nearest,
       f32::kSign | f32::kInf},
      {"-max * 2 down", Multiply, f32::kSign | f32::kMax, f32::kTwo, Single, Down,
       f32::kSign | f32::kInf},
      {"-max * 2 up", Multiply, f32::kSign | f32::kMax, f32::kTwo, Single, Up,
       f32::kSign | f32::kMax},
      {"-max * 2 toward zero", Multiply, f32::kSign | f32::kMax, f32::kTwo, Single, TowardZero,
       f32::kSign | f32::kMax},
      {"max + 2^103 at 24 bits", Add, f32::kMax, 0x73000000, Single, Nearest, f32::kInf},
      {"max + 2^103 at 64 bits", Add, f32::kMax, 0x73000000, Extended, Nearest, f32::kInf},
      {"max + 2^102", Add, f32::kMax, 0x72800000, Extended, Nearest, f32::kMax},
  };
  expect_results(kFloat);
  constexpr DoubleCase kDouble[] = {
      {"max * 2 nearest", Multiply, f64::kMax, f64::kTwo, Extended, Nearest, f64::kInf},
      {"max * 2 down", Multiply, f64::kMax, f64::kTwo, Extended, Down, f64::kMax},
      {"-max * 2 up", Multiply, f64::kSign | f64::kMax, f64::kTwo, Double, Up,
       f64::kSign | f64::kMax},
      {"-max * 2 down", Multiply, f64::kSign | f64::kMax, f64::kTwo, Double, Down,
       f64::kSign | f64::kInf},
  };
  expect_results(kDouble);
}

TEST(X87ResultTest, SignsDifferencesAndZeros) {
  constexpr FloatCase kFloat[] = {
      {"1 - 2", Subtract, f32::kOne, f32::kTwo, Single, Nearest, f32::kSign | f32::kOne},
      {"1 - 1.5, equal exponents", Subtract, f32::kOne, 0x3FC00000, Single, Nearest, 0xBF000000},
      {"1 - 1 nearest", Subtract, f32::kOne, f32::kOne, Extended, Nearest, 0},
      {"1 - 1 down", Subtract, f32::kOne, f32::kOne, Extended, Down, f32::kSign},
      {"1 + -1 up", Add, f32::kOne, f32::kSign | f32::kOne, Single, Up, 0},
      {"1 + -1 down", Add, f32::kOne, f32::kSign | f32::kOne, Single, Down, f32::kSign},
      {"-0 + -0", Add, f32::kSign, f32::kSign, Extended, Nearest, f32::kSign},
      {"+0 + -0 nearest", Add, 0, f32::kSign, Extended, Nearest, 0},
      {"+0 + -0 down", Add, 0, f32::kSign, Extended, Down, f32::kSign},
      {"+0 - +0", Subtract, 0, 0, Extended, Nearest, 0},
      {"-0 - +0", Subtract, f32::kSign, 0, Extended, Nearest, f32::kSign},
      {"-0 * 3", Multiply, f32::kSign, f32::kThree, Extended, Nearest, f32::kSign},
      {"0 * -3", Multiply, 0, f32::kSign | f32::kThree, Extended, Up, f32::kSign},
      {"0 / -3", Divide, 0, f32::kSign | f32::kThree, Extended, Nearest, f32::kSign},
      {"(1 + 2^-23) - 1 cancels exactly", Subtract, f32::kOnePlusUlp, f32::kOne, Single, Nearest,
       0x34000000},
  };
  expect_results(kFloat);
}

TEST(X87ResultTest, KeepsDistantOperandsAsSticky) {
  constexpr FloatCase kFloat[] = {
      {"1 - 2^-100 down", Subtract, f32::kOne, 0x0D800000, Single, Down, f32::kBelowOne},
      {"1 - 2^-100 toward zero", Subtract, f32::kOne, 0x0D800000, Extended, TowardZero,
       f32::kBelowOne},
      {"1 - 2^-100 nearest", Subtract, f32::kOne, 0x0D800000, Extended, Nearest, f32::kOne},
      {"1 - 2^-100 up", Subtract, f32::kOne, 0x0D800000, Single, Up, f32::kOne},
      // An exponent gap of 226: the float below 2^100 is 2^100 - 2^76.
      {"2^100 - 2^-149 down", Subtract, 0x71800000, f32::kMinSubnormal, Extended, Down, 0x717FFFFF},
      {"2^100 - 2^-149 nearest", Subtract, 0x71800000, f32::kMinSubnormal, Extended, Nearest,
       0x71800000},
      {"2^100 + 2^-149 up", Add, 0x71800000, f32::kMinSubnormal, Extended, Up, 0x71800001},
  };
  expect_results(kFloat);
  constexpr DoubleCase kDouble[] = {
      {"1 - 2^-1074 down", Subtract, f64::kOne, f64::kMinSubnormal, Extended, Down, f64::kBelowOne},
      {"1 - 2^-1074 toward zero", Subtract, f64::kOne, f64::kMinSubnormal, Double, TowardZero,
       f64::kBelowOne},
      {"1 - 2^-1074 nearest", Subtract, f64::kOne, f64::kMinSubnormal, Extended, Nearest,
       f64::kOne},
      {"1 + 2^-1074 up", Add, f64::kOne, f64::kMinSubnormal, Double, Up, f64::kOnePlusUlp},
      {"2^-1074 - 1 up", Subtract, f64::kMinSubnormal, f64::kOne, Extended, Up,
       f64::kSign | f64::kBelowOne},
      // (2 - 2^-52)^2 = 4 - 2^-50 + 2^-104: only the product's lowest bit makes it inexact.
      {"(2 - 2^-52)^2 nearest", Multiply, 0x3FFFFFFFFFFFFFFF, 0x3FFFFFFFFFFFFFFF, Double, Nearest,
       0x400FFFFFFFFFFFFE},
      {"(2 - 2^-52)^2 down", Multiply, 0x3FFFFFFFFFFFFFFF, 0x3FFFFFFFFFFFFFFF, Double, Down,
       0x400FFFFFFFFFFFFE},
      {"(2 - 2^-52)^2 up", Multiply, 0x3FFFFFFFFFFFFFFF, 0x3FFFFFFFFFFFFFFF, Extended, Up,
       0x400FFFFFFFFFFFFF},
  };
  expect_results(kDouble);
}

TEST(X87ResultTest, GivesInfinitiesAndTheIndefinite) {
  constexpr FloatCase kFloat[] = {
      {"inf - inf", Subtract, f32::kInf, f32::kInf, Extended, Nearest, f32::kIndefinite},
      {"inf + -inf", Add, f32::kInf, f32::kSign | f32::kInf, Extended, Nearest, f32::kIndefinite},
      {"inf + inf", Add, f32::kInf, f32::kInf, Extended, Nearest, f32::kInf},
      {"-inf + 1", Add, f32::kSign | f32::kInf, f32::kOne, Extended, Down, f32::kSign | f32::kInf},
      {"3 - inf", Subtract, f32::kThree, f32::kInf, Extended, Nearest, f32::kSign | f32::kInf},
      {"0 * inf", Multiply, 0, f32::kInf, Extended, Nearest, f32::kIndefinite},
      {"-inf * 2", Multiply, f32::kSign | f32::kInf, f32::kTwo, Extended, Nearest,
       f32::kSign | f32::kInf},
      {"inf / inf", Divide, f32::kInf, f32::kInf, Extended, Nearest, f32::kIndefinite},
      {"0 / 0", Divide, 0, 0, Extended, Nearest, f32::kIndefinite},
      {"inf / -2", Divide, f32::kInf, f32::kSign | f32::kTwo, Extended, Nearest,
       f32::kSign | f32::kInf},
      {"1 / 0", Divide, f32::kOne, 0, Extended, Nearest, f32::kInf},
      {"-1 / 0", Divide, f32::kSign | f32::kOne, 0, Extended, Nearest, f32::kSign | f32::kInf},
      {"1 / -0", Divide, f32::kOne, f32::kSign, Extended, Nearest, f32::kSign | f32::kInf},
      {"1 / inf", Divide, f32::kOne, f32::kInf, Extended, Nearest, 0},
      {"-1 / inf", Divide, f32::kSign | f32::kOne, f32::kInf, Extended, Nearest, f32::kSign},
  };
  expect_results(kFloat);
  constexpr DoubleCase kDouble[] = {
      {"inf - inf", Subtract, f64::kInf, f64::kInf, Double, Nearest, f64::kIndefinite},
      {"0 * -inf", Multiply, 0, f64::kSign | f64::kInf, Double, Nearest, f64::kIndefinite},
      {"1 / -0", Divide, f64::kOne, f64::kSign, Double, Nearest, f64::kSign | f64::kInf},
  };
  expect_results(kDouble);
}

// Negating both addends, or the first factor, or swapping the operands of a subtraction negates
// the result when the rounding direction is mirrored; addition and multiplication commute. Checked
// over a spread of float operands, this catches operand-order and sign slips the single cases above
// might miss.
TEST(X87ResultTest, MirrorsSignsAndCommutes) {
  constexpr std::uint32_t kPool[] = {0,          f32::kMinSubnormal, 0x007FFFFF, f32::kMinNormal,
                                     0x0D800000, 0x1ABFFE80,         0x3EAAAAAB, f32::kOne,
                                     0x3F800001, f32::kThree,        0x4B7FFFFF, 0x71800000,
                                     f32::kMax,  f32::kInf};
  constexpr Precision kPrecisions[] = {Single, Double, Extended};
  constexpr Rounding kRoundings[] = {Nearest, Down, Up, TowardZero};
  const auto mirrored = [](Rounding r) { return r == Down ? Up : r == Up ? Down : r; };
  const auto run = [](Operation op, std::uint32_t x, std::uint32_t y, X87Mode mode) {
    return std::bit_cast<std::uint32_t>(
        x87_result(op, std::bit_cast<float>(x), std::bit_cast<float>(y), mode));
  };
  for (const std::uint32_t x : kPool) {
    for (const std::uint32_t y : kPool) {
      for (const Precision p : kPrecisions) {
        for (const Rounding r : kRoundings) {
          const X87Mode mode{p, r}, mirror{p, mirrored(r)};
          SCOPED_TRACE(testing::Message()
                       << std::hex << "x " << x << " y " << y << " precision "
                       << static_cast<int>(p) << " rounding " << static_cast<int>(r));
          for (const Operation op : {Add, Subtract, Multiply, Divide}) {
            const std::uint32_t got = run(op, x, y, mode);
            // Zeros and the indefinite take their signs by rules of their own.
            if (got == f32::kIndefinite || (got & ~f32::kSign) == 0) continue;
            const bool additive = op == Add || op == Subtract;
            EXPECT_EQ(run(op, x ^ f32::kSign, additive ? y ^ f32::kSign : y, mirror),
                      got ^ f32::kSign)
                << "op " << static_cast<int>(op);
            if (op == Subtract) {
              EXPECT_EQ(run(Subtract, y, x, mirror), got ^ f32::kSign);
            }
          }
          EXPECT_EQ(run(Add, x, y, mode), run(Add, y, x, mode));
          EXPECT_EQ(run(Multiply, x, y, mode), run(Multiply, y, x, mode));
        }
      }
    }
  }
}

TEST(X87ModeTest, DecodesTheControlWord) {
  constexpr struct {
    std::uint16_t cw;
    Precision precision;
    Rounding rounding;
  } kCases[] = {
      {0x037F, Extended, Nearest}, {0x027F, Double, Nearest},    {0x007F, Single, Nearest},
      {0x077F, Extended, Down},    {0x0B7F, Extended, Up},       {0x0F7F, Extended, TowardZero},
      {0x1332, Extended, Nearest}, {0x0E3F, Double, TowardZero}, {0x0400, Single, Down},
  };
  for (const auto& c : kCases) {
    const X87Mode mode = X87Mode::from_control_word(c.cw);
    EXPECT_EQ(mode.precision, c.precision) << std::hex << c.cw;
    EXPECT_EQ(mode.rounding, c.rounding) << std::hex << c.cw;
  }
}

}  // namespace
}  // namespace korva::test
