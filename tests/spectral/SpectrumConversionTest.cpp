// Magnitudes and polar conversion: bit for bit against a long-double model
// under every control word, the signs of the angle at ±0, the integer forms'
// truncation and overflow, conversions in place, and the fault rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "korva.h"
#include "spectral/SpectrumModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

// Length of every random vector in this file. The exports take it as their element count and the
// model loops run to it, so operands and outputs must all be sized from it.
constexpr int kElements = 200;

// Operand pairs: random magnitudes over a wide range, and special values
// (zeros of both signs, infinities, a NaN, subnormals, the largest values).
template <class T>
std::vector<T> operands(std::mt19937_64& rng) {
  using lim = std::numeric_limits<T>;
  // The picks from 80 to 99 index this table modulo its 14 entries: 84 to 97 reach entries 0 to 13
  // once each, and the other six picks repeat entries 10 to 13, 0 and 1. Twenty picks can reach at
  // most 20 entries; any added beyond that would never be used.
  const T specials[] = {T{0},
                        -T{0},
                        T{1},
                        -T{1},
                        lim::infinity(),
                        -lim::infinity(),
                        lim::quiet_NaN(),
                        lim::denorm_min(),
                        -lim::min(),
                        lim::max(),
                        -lim::max(),
                        T{3},
                        T{4},
                        static_cast<T>(std::numbers::pi)};
  // Seven in ten values stay within 2^±40. The next tenth multiplies the exponent by 20, up to
  // 2^±800: a double survives that although its square exceeds the double range, while a float
  // usually becomes infinity (exponent 10 gives 2^200) or zero (exponent −10).
  std::uniform_int_distribution<int> pick(0, 99), exponent(-40, 40);
  std::uniform_real_distribution<T> unit(-1, 1);
  std::vector<T> v(kElements);
  for (T& x : v) {
    const int kind = pick(rng);
    x = kind < 70   ? std::ldexp(unit(rng), exponent(rng))
        : kind < 80 ? std::ldexp(unit(rng), exponent(rng) * 20)
                    : specials[kind % std::size(specials)];
  }
  return v;
}

// Gives the in-place test inputs it may overwrite, with guards around them. Copying bytes keeps
// NaNs and signed zeros exactly as they were drawn.
template <class T>
GuardedVector<T> guarded_copy(const std::vector<T>& v) {
  GuardedVector<T> g(v.size());
  std::memcpy(g.data(), v.data(), v.size() * sizeof(T));
  return g;
}

// Comparing bits makes −0 differ from +0 and lets a NaN match an identical NaN, neither of which
// == would do. The assertions return from this helper only, so the caller still checks its
// remaining outputs and each can report its own first mismatch.
template <class T>
void expect_bits(const GuardedVector<T>& got, const std::vector<T>& want, const char* what,
                 std::uint16_t cw) {
  ASSERT_TRUE(got.guards_intact()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(bits(got[i]), bits(want[i])) << what << " under " << hex(cw) << " element " << i;
  }
}

// Filled by position at the call. The first two pointers have the same type, so exchanging them
// would compile and run the wrong conversion.
template <class T>
struct FloatExports {
  void(KORVA_CALL* cart_to_polar)(const T*, const T*, T*, T*, std::int32_t);
  void(KORVA_CALL* polar_to_cart)(const T*, const T*, T*, T*, std::int32_t);
  void(KORVA_CALL* power_spectrum)(const T*, const T*, T*, std::int32_t);
};

template <class T>
void expect_float_conversions_match_model(const FloatExports<T>& e) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(sizeof(T));
  for (std::uint16_t cw : kMaskedWords) {
    // The same pair serves twice: as Re and Im for the magnitude, angle and power calls, and as
    // magnitude and angle for PolarToCart. The angles therefore include infinities, NaN and values
    // far beyond one turn.
    const std::vector<T> a = operands<T>(rng), b = operands<T>(rng);
    std::vector<T> magnitude(kElements), angle(kElements), re(kElements), im(kElements);
    GuardedVector<T> got_magnitude(kElements), got_angle(kElements), got_power(kElements),
        got_re(kElements), got_im(kElements);
    // The word stays in force through the model loop below, because the model's results depend on
    // the same precision and rounding as the exports'. Restoring the default before that loop
    // would make the expected bits wrong for the other words.
    set_control_word(cw);
    e.cart_to_polar(a.data(), b.data(), got_magnitude.data(), got_angle.data(), kElements);
    e.power_spectrum(a.data(), b.data(), got_power.data(), kElements);
    e.polar_to_cart(a.data(), b.data(), got_re.data(), got_im.data(), kElements);
    for (int i = 0; i < kElements; ++i) {
      magnitude[i] = model::magnitude(a[i], b[i]);
      angle[i] = model::angle(a[i], b[i]);
      // The product is formed first and rounded to T once. Rounding the cosine to T before
      // multiplying could change the last bit.
      re[i] = unit::rounded<T>(unit::cos(b[i]) * a[i]);
      im[i] = unit::rounded<T>(unit::sin(b[i]) * a[i]);
    }
    set_control_word(kLinuxDefault);
    expect_bits(got_magnitude, magnitude, "CartToPolar magnitude", cw);
    // PowerSpectrum is held to the magnitude itself, the square root of the sum of squares and not
    // the sum: (3, 4) gives 5, not 25.
    expect_bits(got_power, magnitude, "PowerSpectrum", cw);
    expect_bits(got_angle, angle, "CartToPolar angle", cw);
    expect_bits(got_re, re, "PolarToCart Re", cw);
    expect_bits(got_im, im, "PolarToCart Im", cw);
  }
}

TEST(SpectrumConversionTest, FloatConversionsMatchTheModelBitForBit) {
  expect_float_conversions_match_model<float>(
      {CartToPolar_S_2, PolarToCart_S_2, PowerSpectrum_S_2});
  expect_float_conversions_match_model<double>(
      {CartToPolar_D_2, PolarToCart_D_2, PowerSpectrum_D_2});
}

TEST(SpectrumConversionTest, KnownValues) {
  // Elements 1 and 2 differ only in the sign of the zero imaginary part, which decides whether the
  // angle of −1 is +π or −π.
  GuardedVector<float> re{3, -1, -1, 0}, im{4, 0.0f, -0.0f, 0}, magnitude(4), angle(4), power(4);
  CartToPolar_S_2(re.data(), im.data(), magnitude.data(), angle.data(), 4);
  PowerSpectrum_S_2(re.data(), im.data(), power.data(), 4);
  EXPECT_EQ(magnitude[0], 5.0f);
  EXPECT_EQ(power[0], 5.0f);
  EXPECT_EQ(angle[0], 0.92729521f);
  EXPECT_EQ(angle[1], static_cast<float>(std::numbers::pi));
  EXPECT_EQ(angle[2], -static_cast<float>(std::numbers::pi));
  // Checking the bits requires +0; a comparison with 0.0f would also accept −0.
  EXPECT_EQ(bits(magnitude[3]), 0u);
  EXPECT_EQ(bits(angle[3]), 0u);

  GuardedVector<double> dre{-1, -1, 0}, dim{0.0, -0.0, 0}, dmagnitude(3), dangle(3);
  CartToPolar_D_2(dre.data(), dim.data(), dmagnitude.data(), dangle.data(), 3);
  EXPECT_EQ(dangle[0], std::numbers::pi);
  EXPECT_EQ(dangle[1], -std::numbers::pi);
  EXPECT_EQ(bits(dmagnitude[2]), 0u);
  EXPECT_EQ(bits(dangle[2]), 0u);

  // cos of π/2 rounded to double is not 0.
  GuardedVector<double> m{2}, a{std::numbers::pi / 2}, x(1), y(1);
  PolarToCart_D_2(m.data(), a.data(), x.data(), y.data(), 1);
  // The double nearest π/2 has a cosine of about 6.1232e-17, doubled here by the magnitude 2. The
  // tolerance only covers the digits left off the constant.
  EXPECT_NEAR(x[0], 1.2246e-16, 1e-20);
  EXPECT_EQ(y[0], 2.0);
  // Beyond the unit's range the angle comes back as its own cosine and sine.
  a[0] = 0x1p64;
  PolarToCart_D_2(m.data(), a.data(), x.data(), y.data(), 1);
  // Both outputs are the unreduced angle times the magnitude: 2^64 · 2 = 2^65.
  EXPECT_EQ(x[0], 0x1p65);
  EXPECT_EQ(y[0], 0x1p65);
  EXPECT_TRUE(magnitude.guards_intact() && angle.guards_intact() && dangle.guards_intact() &&
              x.guards_intact() && y.guards_intact());
}

// Magnitude := Re and Angle := Im, and back: the same results as out of place.
TEST(SpectrumConversionTest, ConversionsInPlace) {
  std::mt19937_64 rng(3);
  const std::vector<double> a = operands<double>(rng), b = operands<double>(rng);
  GuardedVector<double> magnitude(kElements), angle(kElements), x(kElements), y(kElements);
  CartToPolar_D_2(a.data(), b.data(), magnitude.data(), angle.data(), kElements);
  PolarToCart_D_2(magnitude.data(), angle.data(), x.data(), y.data(), kElements);
  // Each output now overwrites an input. A loop that stored the magnitude and then read Re again
  // for the angle would pass out of place and fail here.
  GuardedVector<double> p = guarded_copy(a), q = guarded_copy(b);
  CartToPolar_D_2(p.data(), q.data(), p.data(), q.data(), kElements);
  EXPECT_TRUE(p.same_bits(magnitude) && q.same_bits(angle));
  PolarToCart_D_2(p.data(), q.data(), p.data(), q.data(), kElements);
  EXPECT_TRUE(p.same_bits(x) && q.same_bits(y));
}

// Holds 32-bit fields so that both integer widths can share the table type.
struct IntegerCase {
  std::int32_t re, im, magnitude;
};

// Under a word that unmasks invalid operations: a sum of squares beyond the
// int32 range must not fault either.
template <class T, std::size_t kCount>
void expect_integer_magnitudes(void(KORVA_CALL* power_spectrum)(const T*, const T*, T*,
                                                                std::int32_t),
                               const IntegerCase (&cases)[kCount]) {
  FpuStateRestorer restore;
  GuardedVector<T> re(kCount), im(kCount), out(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    // Inputs are narrowed to T without a check, so rows meant for the 16-bit export must lie
    // within −32768 to 32767.
    re[i] = static_cast<T>(cases[i].re);
    im[i] = static_cast<T>(cases[i].im);
  }
  set_control_word(kUnmasked);
  const auto fault =
      run_catching_fault([&] { power_spectrum(re.data(), im.data(), out.data(), kCount); });
  EXPECT_FALSE(fault.has_value());
  for (std::size_t i = 0; i < kCount; ++i) {
    EXPECT_EQ(out[i], cases[i].magnitude) << cases[i].re << ", " << cases[i].im;
  }
  EXPECT_TRUE(out.guards_intact());
}

TEST(SpectrumConversionTest, Int16MagnitudesAreHalvedAndTruncated) {
  // The sum of squares is halved before the root, not the magnitude after it: (3, 4) gives √12.5 ≈
  // 3.54, truncated to 3, and (−32768, 0) gives √2^29 ≈ 23170.5. For (−32768, −32768) the root
  // would be 32768, one above the largest int16.
  constexpr IntegerCase kCases[] = {
      {32767, 32767, 32767},   {3, 4, 3},        {-32768, 0, 23170}, {0, 0, 0},
      {-32768, 32767, 32767},  {100, -100, 100}, {1, 1, 1},          {-1, 0, 0},
      {-32768, -32768, 32767},  // the sum overflows int32: saturated
  };
  expect_integer_magnitudes(PowerSpectrum_16_2, kCases);
}

TEST(SpectrumConversionTest, Int32MagnitudesAreTruncated) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // No halving here. 46340² = 2147395600 still fits int32 and 46341² = 2147488281 does not, so
  // those two rows stand on either side of the limit. (32767, −32767) gives about 46339.5,
  // truncated rather than rounded.
  constexpr IntegerCase kCases[] = {
      {3, 4, 5},
      {1, 1, 1},
      {-46340, 0, 46340},
      {32767, -32767, 46339},
      {0, 0, 0},
      // Sums above the int32 range: the exact magnitude, saturated.
      {46341, 0, 46341},
      {65536, 65536, 92681},
      {-kMax, 0, kMax},
      {kMin, 0, kMax},
      {kMin, kMin, kMax},
  };
  expect_integer_magnitudes(PowerSpectrum_32_2, kCases);
}

// Within the defined range the square root follows the caller's precision
// and rounding before it is truncated.
TEST(SpectrumConversionTest, IntegerMagnitudesMatchTheModel) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(11);
  // The 32-bit samples stop at ±32767 so that the largest sum, 2 · 32767² = 2147352578, stays
  // within int32.
  std::uniform_int_distribution<int> sample16(-32768, 32767), sample32(-32767, 32767);
  for (std::uint16_t cw : kMaskedWords) {
    GuardedVector<std::int16_t> re16(kElements), im16(kElements), out16(kElements);
    GuardedVector<std::int32_t> re32(kElements), im32(kElements), out32(kElements);
    for (int i = 0; i < kElements; ++i) {
      re16[i] = static_cast<std::int16_t>(sample16(rng));
      im16[i] = static_cast<std::int16_t>(i == 0 ? 32767 : sample16(rng));
      re32[i] = sample32(rng);
      im32[i] = sample32(rng);
    }
    set_control_word(cw);
    PowerSpectrum_16_2(re16.data(), im16.data(), out16.data(), kElements);
    PowerSpectrum_32_2(re32.data(), im32.data(), out32.data(), kElements);
    for (int i = 0; i < kElements; ++i) {
      // The model is evaluated while cw is still set, since the precision and rounding of the root
      // can decide which integer it truncates to. The last argument is 2 for the halved 16-bit
      // form and 1 for the 32-bit form.
      ASSERT_EQ(out16[i], model::integer_magnitude(re16[i], im16[i], 2)) << hex(cw) << " " << i;
      ASSERT_EQ(out32[i], model::integer_magnitude(re32[i], im32[i], 1)) << hex(cw) << " " << i;
    }
    set_control_word(kLinuxDefault);
  }
}

// Under a word that unmasks overflow and invalid operations the element that
// raises and those after it stay unwritten.
TEST(SpectrumConversionTest, CompiledLoopsFaultAtTheElement) {
  FpuStateRestorer restore;
  // Index of the raising element in all three input sets below; moving the bad operand means
  // changing this too.
  constexpr int kFaulting = 2;
  // Prefilled into every output to reveal writes, so no expected result may equal 7. The elements
  // before the fault give values such as 5, 0.927 and 0.878.
  constexpr float kUntouched = 7;
  auto check = [](auto run, FpFault expected, auto& outputs) {
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault(run);
    // Masks the exceptions again before any assertion runs or prints.
    set_control_word(kLinuxDefault);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, expected) << to_string(*fault);
    for (auto* out : outputs) {
      for (int i = 0; i < 4; ++i) {
        // Both directions are checked: elements 0 and 1 must have changed, and elements 2 and 3
        // must still hold 7.
        EXPECT_EQ(i < kFaulting, (*out)[i] != kUntouched) << i;
      }
      EXPECT_TRUE(out->guards_intact());
    }
  };
  GuardedVector<float> re{3, 1, 3e38f, 1}, im{4, 1, 3e38f, 1};
  GuardedVector<float> magnitude{7, 7, 7, 7}, angle{7, 7, 7, 7};
  std::vector<GuardedVector<float>*> polar{&magnitude, &angle};
  // The magnitude of element 2 is about 4.24e38, above the largest float of about 3.40e38. Its
  // angle, π/4, is representable but must stay unwritten as well.
  check([&] { CartToPolar_S_2(re.data(), im.data(), magnitude.data(), angle.data(), 4); },
        FpFault::Overflow, polar);

  GuardedVector<double> dre{3, 1, 1.7e308, 1}, dim{4, 1, 1.7e308, 1}, power{7, 7, 7, 7};
  std::vector<GuardedVector<double>*> powers{&power};
  // Here the root is about 2.40e308, against a largest double of about 1.80e308.
  check([&] { PowerSpectrum_D_2(dre.data(), dim.data(), power.data(), 4); }, FpFault::Overflow,
        powers);

  GuardedVector<double> r{1, 1, 1, 1}, a{0.5, 1, std::numeric_limits<double>::infinity(), 1},
      x{7, 7, 7, 7}, y{7, 7, 7, 7};
  std::vector<GuardedVector<double>*> cart{&x, &y};
  // An infinite angle has no cosine or sine, so this fault is an invalid operation rather than an
  // overflow.
  check([&] { PolarToCart_D_2(r.data(), a.data(), x.data(), y.data(), 4); }, FpFault::Invalid,
        cart);
}

}  // namespace
}  // namespace korva::test
