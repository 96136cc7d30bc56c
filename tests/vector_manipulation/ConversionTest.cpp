// Sample-format conversions: the limits of every conversion under every
// control word, and random bit patterns against a plain model of the rules.
// Sources and results are handled as bit patterns, so no float passes through
// the x87 unit on its way in or out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

// Checks ten conversion exports in two ways, with fixed tables and with random sources. A table is
// a list of Case patterns that expect_converts passes to convert as one vector under each control
// word, comparing the stored bits exactly. The random half draws sources from a seeded generator,
// works out the wanted results with the model functions while the default control word and MXCSR
// are in force, and only then switches control words and calls the same convert. Sources that
// raise an invalid operation have a result only while that exception is masked, so both halves
// keep them away from kUnmasked.
template <class T>
using Raw = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;

// Signalling NaNs are written as integer patterns in the tables instead of going through here,
// because a float passed by value may be quieted on the way.
template <class T>
constexpr Raw<T> raw(T v) {
  return std::bit_cast<Raw<T>>(v);
}

// The calling convention is part of the pointer type, so the exports can be passed directly and
// From and To deduced from them. The last argument counts elements, not bytes.
template <class From, class To>
using Conversion = void(KORVA_CALL*)(const From*, To*, std::int32_t);

// Holding both sides as integers makes the comparison exact: -0.0 differs from 0.0, and a NaN
// equals only the same NaN.
template <class From, class To>
struct Case {
  Raw<From> in;
  Raw<To> out;
};

// The words for sources that raise an invalid operation: with it masked, the conversion goes on
// and stores a defined result.
std::vector<std::uint16_t> masked_words() {
  return {std::begin(kMaskedWords), std::end(kMaskedWords)};
}
// Adds the word that unmasks invalid operations, so a table run under it also shows that its
// sources raise none. A NaN headed for an integer, or a signalling NaN headed for a float, must
// not be in such a table.
std::vector<std::uint16_t> every_word() {
  std::vector<std::uint16_t> words = masked_words();
  words.push_back(kUnmasked);
  return words;
}

// Runs the conversion over the patterns under the control word in force.
template <class From, class To>
std::vector<Raw<To>> convert(Conversion<From, To> conversion, const std::vector<Raw<From>>& in) {
  // The source is filled by a byte copy and the result is read back the same way, so only the
  // conversion itself handles the elements as numbers.
  GuardedVector<From> src(in.size());
  GuardedVector<To> dest(in.size());
  std::memcpy(src.data(), in.data(), in.size() * sizeof(From));
  conversion(src.data(), dest.data(), static_cast<std::int32_t>(in.size()));
  EXPECT_TRUE(dest.guards_intact());
  // A value left on the x87 register stack would take one of its eight places from whatever runs
  // next. These expectations do not stop the run, so the results are still returned and compared.
  EXPECT_TRUE(x87_stack_empty());
  std::vector<Raw<To>> out(in.size());
  std::memcpy(out.data(), dest.data(), out.size() * sizeof(To));
  return out;
}

// All cases in one vector, so a replaced element shows beside ordinary ones.
template <class From, class To>
void expect_converts(Conversion<From, To> conversion, const std::vector<Case<From, To>>& cases,
                     const std::vector<std::uint16_t>& words) {
  std::vector<Raw<From>> in;
  for (const auto& c : cases) in.push_back(c.in);
  for (std::uint16_t cw : words) {
    // Set anew for each word, right before the call, so that the check after it can tell whether
    // the conversion put back the word it was given.
    set_control_word(cw);
    const std::vector<Raw<To>> out = convert(conversion, in);
    // The reserved bit is added to the wanted word, so a word listed without that bit still
    // matches what the unit reads back.
    EXPECT_EQ(control_word(), cw | kReservedBit);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(out[i], cases[i].out)
          << "under " << hex(cw) << ", source 0x" << std::hex << +cases[i].in;
    }
  }
}

// Also the bound for the NaN test: with the sign removed, a larger pattern is a NaN and a smaller
// one is finite.
constexpr std::uint32_t kFloatInf = 0x7F800000;
constexpr std::uint32_t kFloatQuietNaN = 0x7FC00000;
// Bit 22, the quiet bit, is clear and bit 21 is set. The fraction must not be zero, or the pattern
// would be infinity.
constexpr std::uint32_t kFloatSignallingNaN = 0x7FA00000;
constexpr std::uint64_t kDoubleInf = 0x7FF0000000000000;
constexpr std::uint64_t kDoubleQuietNaN = 0x7FF8000000000000;
// The same form in float64: bit 51, the quiet bit, is clear and bit 50 is set.
constexpr std::uint64_t kDoubleSignallingNaN = 0x7FF4000000000000;
constexpr std::uint32_t kSign32 = 0x80000000;
constexpr std::uint64_t kSign64 = 0x8000000000000000;

// Short forms for the tables. The parameter type fixes the width of the pattern, so w(-1) is
// 0xFFFF while i(-1) is 0xFFFFFFFF.
constexpr std::uint32_t f(float x) { return raw(x); }
constexpr std::uint64_t d(double x) { return raw(x); }
constexpr std::uint16_t w(std::int16_t x) { return raw(x); }
constexpr std::uint32_t i(std::int32_t x) { return raw(x); }

// The tests leave their last control word in force, so the fixture holds the restorer for the
// whole of each test.
class ConversionTest : public ::testing::Test {
 protected:
  FpuStateRestorer restore_;
};

// Every int16 fits the 24-bit significand of a float32 and every int32 the 53 bits of a float64,
// so no rounding takes place and the results hold under each control word. 16777217 is 2^24 + 1,
// the first positive integer that a float32 cannot hold; a detour through float32 would lose its
// last bit.
TEST_F(ConversionTest, IntegersWidenExactly) {
  expect_converts<std::int16_t, float>(
      Int16ToFloat_S_2,
      {{w(-32768), f(-32768.0f)}, {w(32767), f(32767.0f)}, {w(0), f(0.0f)}, {w(-1), f(-1.0f)}},
      every_word());
  expect_converts<std::int16_t, double>(
      Int16ToDouble_D_2,
      {{w(-32768), d(-32768.0)}, {w(32767), d(32767.0)}, {w(0), d(0.0)}, {w(-7), d(-7.0)}},
      every_word());
  expect_converts<std::int32_t, double>(Int32ToDouble_D_2,
                                        {{i(-2147483647 - 1), d(-2147483648.0)},
                                         {i(2147483647), d(2147483647.0)},
                                         {i(16777217), d(16777217.0)},
                                         {i(0), d(0.0)}},
                                        every_word());
}

// Toward zero, down or up would give other floats for every inexact case.
TEST_F(ConversionTest, Int32ToFloatRoundsToNearestEvenUnderAnyRoundingControl) {
  // From 2^24 on, floats are 2 apart: 16777219 lies midway between 16777218 and 16777220 and goes
  // to the latter, whose significand is even. From 2^25 on they are 4 apart: 33554435 is past the
  // midpoint 33554434 and goes up to 33554436. The largest int32 rounds up to 2^31, which is no
  // int32 but is a valid float.
  expect_converts<std::int32_t, float>(Int32ToFloat_S_2,
                                       {{i(16777217), f(16777216.0f)},  // tie, to even
                                        {i(16777219), f(16777220.0f)},  // tie, to even
                                        {i(16777221), f(16777220.0f)},
                                        {i(16777223), f(16777224.0f)},
                                        {i(33554435), f(33554436.0f)},  // above the tie
                                        {i(-16777219), f(-16777220.0f)},
                                        {i(-33554433), f(-33554432.0f)},  // below the tie
                                        {i(2147483647), f(2147483648.0f)},
                                        {i(-2147483647 - 1), f(-2147483648.0f)},
                                        {i(16777216), f(16777216.0f)},
                                        {i(-5), f(-5.0f)},
                                        {i(0), f(0.0f)}},
                                       every_word());
}

// The fraction is dropped before the range is tested: -32768.9 becomes -32768 and is kept, while
// -32769 is out of range and replaced. The negative replacement is -32767, not the int16 minimum,
// so the two outcomes can be told apart. 65536 has sixteen zero low bits, so a conversion that
// only kept those would give 0. Infinities and 2^63 also run under the unmasked word and must be
// replaced without raising anything.
TEST_F(ConversionTest, FloatToInt16TruncatesAndReplacesBySign) {
  expect_converts<float, std::int16_t>(FloatToInt16_S_2,
                                       {{f(2.7f), w(2)},
                                        {f(-2.7f), w(-2)},
                                        {f(32767.9f), w(32767)},
                                        {f(32767.0f), w(32767)},
                                        {f(32768.0f), w(32767)},
                                        {f(65536.0f), w(32767)},  // no wrap-around
                                        {f(1.0e30f), w(32767)},
                                        {kFloatInf, w(32767)},
                                        {f(0x1p63f), w(32767)},
                                        {f(std::numeric_limits<float>::max()), w(32767)},
                                        {f(-32768.9f), w(-32768)},
                                        {f(-32768.0f), w(-32768)},
                                        {f(-32769.0f), w(-32767)},
                                        {f(-1.0e30f), w(-32767)},
                                        {kFloatInf | kSign32, w(-32767)},
                                        {f(-0x1p63f), w(-32767)},
                                        {f(0.0f), w(0)},
                                        {f(-0.0f), w(0)},
                                        {f(0.999f), w(0)},
                                        {f(-0.999f), w(0)},
                                        {0x00000001, w(0)},  // subnormals
                                        {0x807FFFFF, w(0)}},
                                       every_word());
}

// Here the negative replacement is the int32 minimum itself, so -2^31 reads the same whether kept
// or replaced. Floats just above 2^31 are 256 apart, which makes -2147483904 the first one below
// the range. 8388607.5 is the largest float32 that still has a fraction, and it must lose it
// rather than round up.
TEST_F(ConversionTest, FloatToInt32TruncatesAndReplacesBySign) {
  expect_converts<float, std::int32_t>(FloatToInt32_S_2,
                                       {{f(2147483648.0f), i(2147483647)},
                                        {f(2147483520.0f), i(2147483520)},  // the float below 2^31
                                        {f(1.0e10f), i(2147483647)},
                                        {kFloatInf, i(2147483647)},
                                        {f(0x1p63f), i(2147483647)},
                                        {f(-2147483648.0f), i(-2147483647 - 1)},
                                        {f(-2147483904.0f), i(-2147483647 - 1)},
                                        {f(-3.0e9f), i(-2147483647 - 1)},
                                        {kFloatInf | kSign32, i(-2147483647 - 1)},
                                        {f(-0x1p64f), i(-2147483647 - 1)},
                                        {f(8388607.5f), i(8388607)},
                                        {f(-1.5f), i(-1)},
                                        {f(-0.5f), i(0)},
                                        {0x00400000, i(0)}},
                                       every_word());
}

// Rounding comes before the range test, and ties go to the even integer. 32767.5 rounds to 32768,
// which is out of range and gives 32767; -32768.5 rounds to -32768 and is kept; -32768.6 rounds to
// -32769 and is replaced by -32767. The neighbours of 0.5 and 2.5 show that only an exact half
// counts as a tie.
TEST_F(ConversionTest, DoubleToInt16RoundsToEvenAndReplacesBySign) {
  expect_converts<double, std::int16_t>(DoubleToInt16_D_2,
                                        {{d(32767.4), w(32767)},
                                         {d(32767.5), w(32767)},  // rounds to 32768: replaced
                                         {d(40000.0), w(32767)},
                                         {d(1e300), w(32767)},
                                         {kDoubleInf, w(32767)},
                                         {d(0x1p63), w(32767)},
                                         {d(-32768.5), w(-32768)},  // rounds to -32768: kept
                                         {d(-32768.6), w(-32767)},
                                         {d(-32767.5), w(-32768)},
                                         {d(-1e300), w(-32767)},
                                         {kDoubleInf | kSign64, w(-32767)},
                                         {d(2.5), w(2)},
                                         {d(3.5), w(4)},
                                         {d(-2.5), w(-2)},
                                         {d(-3.5), w(-4)},
                                         {d(0.5), w(0)},
                                         {d(-0.5), w(0)},
                                         {d(0.5000000000000001), w(1)},
                                         {d(2.4999999999999996), w(2)},
                                         {d(32766.5), w(32766)},
                                         {d(-0.0), w(0)},
                                         {0x000FFFFFFFFFFFFF, w(0)}},
                                        every_word());
}

// 2147483647.5 ties to the even 2147483648, leaves the range and is replaced by 2147483647, while
// 2147483646.5 ties down to 2147483646 and stays. On the negative side the replacement equals the
// minimum, so kept and replaced values look alike there.
TEST_F(ConversionTest, DoubleToInt32RoundsToEvenAndReplacesBySign) {
  expect_converts<double, std::int32_t>(DoubleToInt32_D_2,
                                        {{d(2147483647.4), i(2147483647)},
                                         {d(2147483647.5), i(2147483647)},
                                         {d(2147483646.5), i(2147483646)},
                                         {d(1e300), i(2147483647)},
                                         {d(0x1p62), i(2147483647)},
                                         {kDoubleInf, i(2147483647)},
                                         {d(-2147483648.5), i(-2147483647 - 1)},
                                         {d(-2147483647.5), i(-2147483647 - 1)},
                                         {d(-2147483648.6), i(-2147483647 - 1)},
                                         {d(-2147483649.5), i(-2147483647 - 1)},
                                         {kDoubleInf | kSign64, i(-2147483647 - 1)},
                                         {d(-0x1p80), i(-2147483647 - 1)},
                                         {d(1000000.5), i(1000000)},
                                         {d(1000001.5), i(1000002)},
                                         {d(-7.49), i(-7)},
                                         {0x8000000000000001, i(0)}},
                                        every_word());
}

TEST_F(ConversionTest, DoubleToSingleRoundsToEvenAndReplacesFiniteOverflow) {
  // Midway between the largest float32, 2^128 - 2^104, and 2^128. The tie would go up to 2^128, so
  // this is the smallest magnitude that overflows; the pattern one below it still rounds to the
  // largest float32.
  constexpr std::uint64_t kThreshold = 0x47EFFFFFF0000000;  // 2^128 - 2^103
  // Finite overflow stores 0x7F7FC99E with the sign of the source, a finite value a little below
  // the largest float32, whereas a source that is already infinite stays infinite. Ties also go to
  // even among subnormals: 3 * 2^-150 is 1.5 times the smallest one and becomes twice it. A value
  // too small for any subnormal becomes a zero that keeps its sign.
  expect_converts<double, float>(
      DoubleToSingle_D_2,
      {{d(1.0e39), 0x7F7FC99E},
       {d(-1.0e39), 0xFF7FC99E},
       {d(3.4028235e38), 0x7F7FFFFF},
       {kThreshold - 1, 0x7F7FFFFF},
       {kThreshold, 0x7F7FC99E},
       {kThreshold | kSign64, 0xFF7FC99E},
       {d(std::numeric_limits<double>::max()), 0x7F7FC99E},
       {d(std::numeric_limits<float>::max()), 0x7F7FFFFF},
       {kDoubleInf, kFloatInf},
       {kDoubleInf | kSign64, kFloatInf | kSign32},
       {d(0.1), 0x3DCCCCCD},  // toward zero or down would give ...CC
       {d(-0.1), 0xBDCCCCCD},
       {d(1.0 + 0x1p-24), f(1.0f)},  // tie, to even
       {d(1.0 + 0x3p-24), f(1.0f + 0x1p-22f)},
       {d(1.0 + 0x1p-24 + 0x1p-50), f(1.0f + 0x1p-23f)},
       {d(0x1p-150), 0x00000000},  // tie between 0 and the smallest subnormal
       {d(0x3p-150), 0x00000002},
       {d(0x1p-150 + 0x1p-170), 0x00000001},
       {d(1e-40), f(1e-40f)},
       {d(1e-50), 0x00000000},
       {d(-1e-50), 0x80000000},
       {d(-0.0), 0x80000000}},
      every_word());
}

// Each float32, subnormals included, is exact in float64, where the subnormals become normal
// numbers. The wanted value for 0.1f is therefore the full decimal expansion of that float and not
// the double nearest to 0.1.
TEST_F(ConversionTest, SingleToDoubleWidensExactly) {
  expect_converts<float, double>(
      SingleToDouble_D_2,
      {{f(0.1f), d(0.100000001490116119384765625)},
       {kFloatInf, kDoubleInf},
       {kFloatInf | kSign32, kDoubleInf | kSign64},
       {f(-0.0f), kSign64},
       {0x00000001, d(0x1p-149)},
       {0x807FFFFF, d(-0x0.fffffep-126)},
       {f(std::numeric_limits<float>::max()), d(std::numeric_limits<float>::max())}},
      every_word());
}

// Masked, a NaN is an invalid operation with a fixed result: 0 from float32
// sources (the low bits of the integer indefinite), the negative replacement
// from float64 sources; float NaNs stay NaNs, a signalling one made quiet.
TEST_F(ConversionTest, NaNSourcesUnderMaskedInvalid) {
  // Both signs, quiet and signalling, some with a low payload bit: none of this may change an
  // integer result.
  const std::vector<std::uint32_t> float_nans = {kFloatQuietNaN, kFloatQuietNaN | kSign32 | 1,
                                                 kFloatSignallingNaN, 0xFF800001};
  const std::vector<std::uint64_t> double_nans = {kDoubleQuietNaN, kDoubleQuietNaN | kSign64 | 1,
                                                  kDoubleSignallingNaN, 0xFFF0000000000001};
  std::vector<Case<float, std::int16_t>> to_int16;
  std::vector<Case<float, std::int32_t>> to_int32;
  for (std::uint32_t nan : float_nans) {
    to_int16.push_back({nan, 0});
    to_int32.push_back({nan, 0});
  }
  std::vector<Case<double, std::int16_t>> rounded16;
  std::vector<Case<double, std::int32_t>> rounded32;
  for (std::uint64_t nan : double_nans) {
    // Unlike the float32 sources above, a NaN here gives the same value as a source below the
    // range.
    rounded16.push_back({nan, w(-32767)});
    rounded32.push_back({nan, i(-2147483647 - 1)});
  }
  expect_converts(FloatToInt16_S_2, to_int16, masked_words());
  expect_converts(FloatToInt32_S_2, to_int32, masked_words());
  expect_converts(DoubleToInt16_D_2, rounded16, masked_words());
  expect_converts(DoubleToInt32_D_2, rounded32, masked_words());
  // The fraction moves up by 29 bits and the quiet bit is set: 0x7FA00000 has fraction 0x200000,
  // which becomes 0x4000000000000, and with the quiet bit the result is 0x7FFC000000000000.
  expect_converts<float, double>(SingleToDouble_D_2,
                                 {{kFloatQuietNaN | 1, 0x7FF8000020000000},
                                  {kFloatSignallingNaN, 0x7FFC000000000000},
                                  {0xFF800001, 0xFFF8000020000000}},
                                 masked_words());
  // Narrowing drops the low 29 fraction bits, so a payload of 1 disappears. The last source would
  // be left with an empty fraction, the form of an infinity; setting the quiet bit is what keeps
  // it a NaN.
  expect_converts<double, float>(DoubleToSingle_D_2,
                                 {{0x7FF8000000000001, kFloatQuietNaN},
                                  {0x7FFC000020000000, 0x7FE00001},
                                  {kDoubleSignallingNaN, 0x7FE00000},
                                  {0xFFF0000000000001, kFloatQuietNaN | kSign32}},
                                 masked_words());
}

// The model: each rule written out with the compiler's own conversions, run
// under the default control word and MXCSR (round to nearest).
bool float_is_nan(std::uint32_t b) { return (b & ~kSign32) > kFloatInf; }
bool double_is_nan(std::uint64_t b) { return (b & ~kSign64) > kDoubleInf; }
// The quiet bit of a float32 is bit 22, that of a float64 bit 51.
bool float_is_signalling(std::uint32_t b) { return float_is_nan(b) && !(b & 0x00400000); }
bool double_is_signalling(std::uint64_t b) { return double_is_nan(b) && !(b >> 51 & 1); }

// Expects a value already rounded to an integer and never a NaN, which would pass both comparisons
// and reach a cast with no defined result. The limits of int16 and int32 are exact as doubles, so
// the comparisons are too, and infinities are caught by them.
template <class I>
I clipped(double integral, I lower_replacement) {
  if (integral > std::numeric_limits<I>::max()) return std::numeric_limits<I>::max();
  if (integral < std::numeric_limits<I>::min()) return lower_replacement;
  return static_cast<I>(integral);
}
// Does its own rounding instead of relying on the rounding control. For 3.5, below is 3, which is
// odd, so the result is 4; for -2.5, below is -3 and the result is -2. For an infinity, rest is a
// NaN, both tests fail and the infinity is returned for clipped to replace. That subtraction is an
// invalid operation, so it needs the default word, which masks it.
double rounded_to_even(double x) {
  const double below = std::floor(x);
  const double rest = x - below;  // exact
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) return below + 1.0;
  return below;
}

template <class I>
Raw<I> truncated_model(std::uint32_t b) {
  // The lower replacement differs by width: -32767 for int16, but the true minimum for int32.
  const I lower = sizeof(I) == 2 ? -32767 : std::numeric_limits<I>::min();
  if (float_is_nan(b)) return 0;
  return raw(clipped<I>(std::trunc(static_cast<double>(std::bit_cast<float>(b))), lower));
}
template <class I>
Raw<I> rounded_model(std::uint64_t b) {
  const I lower = sizeof(I) == 2 ? -32767 : std::numeric_limits<I>::min();
  // Tested first because clipped cannot take a NaN; the result is the lower replacement, where
  // truncated_model gives 0.
  if (double_is_nan(b)) return raw(lower);
  return raw(clipped<I>(rounded_to_even(std::bit_cast<double>(b)), lower));
}
// NaNs are put together from bits, as a cast would leave their handling to the unit. Finite values
// from the overflow threshold up are replaced before the cast, which would turn them into
// infinity; real infinities fail the isfinite test and go through the cast unchanged.
std::uint32_t narrowed_model(std::uint64_t b) {
  const std::uint32_t sign = b & kSign64 ? kSign32 : 0;
  if (double_is_nan(b))
    return sign | kFloatQuietNaN | static_cast<std::uint32_t>(b >> 29 & 0x7FFFFF);
  const double x = std::bit_cast<double>(b);
  if (std::isfinite(x) && std::fabs(x) >= 0x1p128 - 0x1p103) return sign | 0x7F7FC99E;
  return raw(static_cast<float>(x));
}
std::uint64_t widened_model(std::uint32_t b) {
  if (float_is_nan(b)) {
    // The reverse of the shift in narrowed_model: sign to bit 63, fraction up by 29, quiet bit
    // set.
    return std::uint64_t{b & kSign32} << 32 | kDoubleQuietNaN | std::uint64_t{b & 0x7FFFFF} << 29;
  }
  return raw(static_cast<double>(std::bit_cast<float>(b)));
}

using Rng = std::mt19937_64;

// Every kind of float32: any pattern, magnitudes around the integer limits,
// subnormals, infinities and NaNs, halves and the neighbours of each limit.
std::uint32_t random_float(Rng& rng) {
  const std::uint32_t r = static_cast<std::uint32_t>(rng());
  const std::uint32_t sign = rng() & 1 ? kSign32 : 0;
  const std::uint32_t fraction = r & 0x7FFFFF;
  static const float limits[] = {1.0f, 32767.0f, 32768.0f, 32769.0f, 0x1p31f, 0x1p63f};
  switch (rng() % 6) {
    case 0:
      return r;
    case 1:
      // Exponent fields 126 to 191 give magnitudes from 0.5 to just below 2^65, across the int16,
      // int32 and 64-bit limits.
      return sign | static_cast<std::uint32_t>(126 + rng() % 66) << 23 | fraction;
    case 2:
      // A zero exponent field gives subnormals; the random shift varies their length and can leave
      // zero.
      return sign | fraction >> (rng() % 24);
    case 3:
      // If the shift clears the fraction this is an infinity, otherwise a NaN. An unshifted
      // fraction may have its quiet bit set; a shifted one cannot, so signalling NaNs are
      // frequent.
      return sign | kFloatInf | fraction >> (rng() % 24);
    case 4:
      // Up to four representable values to either side of the limit.
      return sign | (raw(limits[rng() % 6]) + static_cast<std::uint32_t>(rng() % 9) - 4);
    default:
      // Multiples of one half from -50000 to 50000, inside and outside the int16 range.
      return raw(static_cast<float>(static_cast<std::int32_t>(r % 200001) - 100000) / 2.0f);
  }
}

std::uint64_t random_double(Rng& rng) {
  const std::uint64_t r = rng();
  const std::uint64_t sign = rng() & 1 ? kSign64 : 0;
  const std::uint64_t fraction = r & 0xFFFFFFFFFFFFF;
  static const double limits[] = {
      0.5,    32767.5,  32768.5,  2147483647.5,      2147483648.5,
      0x1p63, 0x1p-126, 0x1p-149, 0x1p128 - 0x1p103, 3.4028234663852886e38};
  switch (rng() % 7) {
    case 0:
      return r;
    case 1:
      // Magnitudes from 0.25 to just below 2^64.
      return sign | (1021 + rng() % 66) << 52 | fraction;
    case 2:
      // Exponents from -152 to 129, so results run from zero through the subnormals to overflow.
      return sign | (1023 - 152 + rng() % 282) << 52 | fraction;  // float32 subnormals to overflow
    case 3:
      return sign | fraction >> (rng() % 53);
    case 4:
      return sign | kDoubleInf | fraction >> (rng() % 53);
    case 5:
      return sign | (raw(limits[rng() % 10]) + rng() % 9 - 4);
    default:  // ties
      // An integer from -2^32 to 2^32 - 1 plus one half: an exact tie each time, within the int32
      // range or beyond it.
      return raw(static_cast<double>(static_cast<std::int64_t>(r % 0x200000000) - 0x100000000) +
                 0.5);
  }
}

// The random shift varies the bit length, so integers that a float32 holds exactly come up beside
// longer ones that it must round.
std::int32_t random_int32(Rng& rng) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(rng()) >> (rng() % 32)) *
         (rng() & 1 ? -1 : 1);
}

constexpr int kRandomElements = 4000;

// The model's results under every masked word; under the unmasked word too,
// for the sources that raise no invalid operation.
template <class From, class To, class Model, class Source, class Raises>
void expect_matches_model(Conversion<From, To> conversion, Model model, Source source,
                          Raises raises_invalid) {
  // The models use ordinary casts and arithmetic, so the default state has to be in force before
  // the wanted results are computed; check changes the control word only afterwards.
  set_control_word(kLinuxDefault);
  set_mxcsr(kDefaultMxcsr);
  // A fixed seed draws the same sources in every run, so a failure can be repeated.
  Rng rng(20261225);
  std::vector<Raw<From>> in(kRandomElements);
  for (auto& v : in) v = static_cast<Raw<From>>(source(rng));
  std::vector<Raw<To>> want(in.size());
  for (std::size_t k = 0; k < in.size(); ++k) want[k] = model(in[k]);

  auto check = [&](std::uint16_t cw, const std::vector<Raw<From>>& src,
                   const std::vector<Raw<To>>& expected) {
    set_control_word(cw);
    const std::vector<Raw<To>> out = convert(conversion, src);
    int mismatches = 0;
    // Stops after five mismatches, so one broken rule does not print thousands of lines.
    for (std::size_t k = 0; k < src.size() && mismatches < 5; ++k) {
      if (out[k] != expected[k]) {
        ++mismatches;
        ADD_FAILURE() << "under " << hex(cw) << ", source 0x" << std::hex << +src[k] << " gave 0x"
                      << +out[k] << ", want 0x" << +expected[k];
      }
    }
  };
  for (std::uint16_t cw : masked_words()) check(cw, in, want);

  // A source that raises an invalid operation would fault under the unmasked word and leave the
  // later elements unconverted. Such sources are taken out together with their wanted results,
  // which keeps the two lists in step.
  std::vector<Raw<From>> quiet_in;
  std::vector<Raw<To>> quiet_want;
  for (std::size_t k = 0; k < in.size(); ++k) {
    if (!raises_invalid(in[k])) {
      quiet_in.push_back(in[k]);
      quiet_want.push_back(want[k]);
    }
  }
  check(kUnmasked, quiet_in, quiet_want);
}

TEST_F(ConversionTest, RandomPatternsMatchTheModel) {
  // These predicates tell which sources must stay out of the unmasked run. Integers raise nothing,
  // any NaN is invalid when the destination is an integer, and between float types only a
  // signalling NaN is, which is why those two conversions get the narrower test.
  auto never = [](auto) { return false; };
  auto any_int16 = [](Rng& rng) { return static_cast<std::uint16_t>(rng()); };
  auto any_int32 = [](Rng& rng) { return raw(random_int32(rng)); };
  auto float_nan = [](std::uint32_t b) { return float_is_nan(b); };
  auto double_nan = [](std::uint64_t b) { return double_is_nan(b); };
  auto float_snan = [](std::uint32_t b) { return float_is_signalling(b); };
  auto double_snan = [](std::uint64_t b) { return double_is_signalling(b); };

  expect_matches_model(
      Int16ToFloat_S_2,
      [](std::uint16_t b) { return raw(static_cast<float>(std::bit_cast<std::int16_t>(b))); },
      any_int16, never);
  expect_matches_model(
      Int16ToDouble_D_2,
      [](std::uint16_t b) { return raw(static_cast<double>(std::bit_cast<std::int16_t>(b))); },
      any_int16, never);
  // The cast rounds to nearest in the default state where the model runs, and the export must give
  // the same floats under each rounding control.
  expect_matches_model(
      Int32ToFloat_S_2,
      [](std::uint32_t b) { return raw(static_cast<float>(std::bit_cast<std::int32_t>(b))); },
      any_int32, never);
  expect_matches_model(
      Int32ToDouble_D_2,
      [](std::uint32_t b) { return raw(static_cast<double>(std::bit_cast<std::int32_t>(b))); },
      any_int32, never);
  expect_matches_model(FloatToInt16_S_2, truncated_model<std::int16_t>, random_float, float_nan);
  expect_matches_model(FloatToInt32_S_2, truncated_model<std::int32_t>, random_float, float_nan);
  expect_matches_model(SingleToDouble_D_2, widened_model, random_float, float_snan);
  expect_matches_model(DoubleToInt16_D_2, rounded_model<std::int16_t>, random_double, double_nan);
  expect_matches_model(DoubleToInt32_D_2, rounded_model<std::int32_t>, random_double, double_nan);
  expect_matches_model(DoubleToSingle_D_2, narrowed_model, random_double, double_snan);
}

}  // namespace
}  // namespace korva::test
