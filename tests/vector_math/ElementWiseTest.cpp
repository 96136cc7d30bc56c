// Element-wise functions: the integer wrap of absolute value, signed zeros and
// NaNs, bit-exact squares and square roots under every control word, the
// three logarithms' choice of elements, sine and cosine against libm with
// their out-of-range rules, and the fault position of the compiled loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "korva.h"
#include "support/ExportCalls.h"
#include "support/FaultChecks.h"
#include "support/Fpu.h"
#include "support/ReferenceArithmetic.h"
#include "vector_math/ElementWiseTestSupport.h"

namespace korva::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kDefaultNaN = 0xFFC00000u;  // what an invalid operation stores
const float kQuietNaN = std::bit_cast<float>(0x7FC12345u);
// The top mantissa bit, 0x00400000, is clear here and set in kQuietNaN. Quieting sets it, which
// gives the 0x7FE00000 expected from functions that pass this value through the unit.
const float kSignallingNaN = std::bit_cast<float>(0x7FA00000u);

// A function that leaves a value on the x87 register stack may still return right results, but the
// eight registers fill up and later code gets NaNs. Checking after each test ties such a leak to
// the test that caused it.
class ElementWiseTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(x87_stack_empty()); }
  FpuStateRestorer restore_;
};

// Random values 2^lo … 2^hi in magnitude, either sign.
template <class T>
std::vector<T> random_values(std::mt19937_64& rng, int n, int lo, int hi, bool positive = false) {
  // A mantissa from 1 up to 2 times a power of two spreads the values evenly over the exponents,
  // which a uniform draw over the range would not do.
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(lo, hi);
  std::vector<T> v(n);
  for (T& x : v) {
    // The narrowing rounds by the current control word, so callers draw their values under the
    // default word. At exponent -149 a float comes out as one or two times the smallest subnormal,
    // never zero.
    x = static_cast<T>(std::ldexp(mantissa(rng), exponent(rng)));
    if (!positive && rng() % 2) x = -x;
  }
  return v;
}

// d rounded to float32 in the given mode; the test's own word rounds to nearest.
float round_to_float(double d, Rounding r) {
  // The cast gives the nearest float, which the code below moves by at most one neighbour. Under a
  // word that does not round to nearest the starting point would already be wrong.
  const float f = static_cast<float>(d);
  if (std::isnan(d) || static_cast<double>(f) == d) return f;
  // For d = 0.1 the nearest float is about 0.1000000015, above d, so Down and TowardZero step to
  // the float below while Up keeps it.
  const bool above = static_cast<double>(f) > d;
  switch (r) {
    case Rounding::Down:
      return above ? std::nextafterf(f, -kInf) : f;
    case Rounding::Up:
      return above ? f : std::nextafterf(f, kInf);
    case Rounding::TowardZero:
      // The nearest float is too far from zero when it lies above a positive d or below a negative
      // one. For d = -0.1 it lies below, both sides of the comparison are false, and the result
      // steps toward zero.
      return above == (d > 0) ? std::nextafterf(f, 0.0f) : f;
    case Rounding::Nearest:
      break;
  }
  return f;
}

// The negation of -32768 is 32768, which does not fit in 16 bits and wraps back to -32768;
// INT32_MIN behaves the same in 32 bits. In -65536 the low 16 bits are all zero, so its result
// depends on the upper half alone.
TEST_F(ElementWiseTest, IntegerAbsoluteValueWrapsAtTheMostNegativeValue) {
  const std::vector<std::int16_t> w = {-32768, -5, 7, 0, 32767, -32767};
  const std::vector<std::int16_t> w_abs = {-32768, 5, 7, 0, 32767, 32767};
  const std::vector<std::int32_t> i = {INT32_MIN, -5, 7, 0, INT32_MAX, -INT32_MAX, -65536};
  const std::vector<std::int32_t> i_abs = {INT32_MIN, 5, 7, 0, INT32_MAX, INT32_MAX, 65536};
  auto w1 = guarded_copy(w), w2 = GuardedVector<std::int16_t>(w.size());
  Abs_Int16_1(w1.data(), static_cast<std::int32_t>(w.size()));
  // The temporary copy lives until the end of the full expression, so its pointer stays valid
  // throughout the call.
  Abs_Int16_2(guarded_copy(w).data(), w2.data(), static_cast<std::int32_t>(w.size()));
  auto i1 = guarded_copy(i), i2 = GuardedVector<std::int32_t>(i.size());
  Abs_Int32_1(i1.data(), static_cast<std::int32_t>(i.size()));
  Abs_Int32_2(guarded_copy(i).data(), i2.data(), static_cast<std::int32_t>(i.size()));
  for (std::size_t k = 0; k < w.size(); ++k) {
    EXPECT_EQ(w1[k], w_abs[k]) << w[k];
    EXPECT_EQ(w2[k], w_abs[k]) << w[k];
  }
  for (std::size_t k = 0; k < i.size(); ++k) {
    EXPECT_EQ(i1[k], i_abs[k]) << i[k];
    EXPECT_EQ(i2[k], i_abs[k]) << i[k];
  }
  EXPECT_TRUE(w1.guards_intact() && w2.guards_intact() && i1.guards_intact() && i2.guards_intact());
}

// The sign bit is cleared through the unit: every value but a signalling NaN
// keeps its other bits, and a signalling NaN comes back quiet.
TEST_F(ElementWiseTest, FloatAbsoluteValueClearsTheSignBit) {
  // The inputs are held as integers so that no floating-point copy in the test can alter a NaN
  // before the export reads it. The NaNs in both lists are quiet; signalling ones are checked
  // separately at the end.
  const std::vector<std::uint32_t> f = {0x80000000u, 0x00000000u, 0xBF800000u, 0x80000001u,
                                        0xFF7FFFFFu, 0xFF800000u, 0xFFC12345u, 0x7FC00001u};
  const std::vector<std::uint64_t> d = {0x8000000000000000u, 0xC000000000000001u,
                                        0x800FFFFFFFFFFFFFu, 0xFFF0000000000000u,
                                        0xFFF8000000000123u};
  for (std::uint16_t cw : kMaskedWords) {
    set_control_word(cw);
    auto f1 = guarded_copy(f), f2 = GuardedVector<std::uint32_t>(f.size());
    Abs_S_1(reinterpret_cast<float*>(f1.data()), static_cast<std::int32_t>(f.size()));
    Abs_S_2(reinterpret_cast<const float*>(guarded_copy(f).data()),
            reinterpret_cast<float*>(f2.data()), static_cast<std::int32_t>(f.size()));
    auto d1 = guarded_copy(d), d2 = GuardedVector<std::uint64_t>(d.size());
    Abs_D_1(reinterpret_cast<double*>(d1.data()), static_cast<std::int32_t>(d.size()));
    Abs_D_2(reinterpret_cast<const double*>(guarded_copy(d).data()),
            reinterpret_cast<double*>(d2.data()), static_cast<std::int32_t>(d.size()));
    for (std::size_t k = 0; k < f.size(); ++k) {
      // The expected bits do not depend on cw: taking the absolute value must not round, whatever
      // precision or rounding is set.
      EXPECT_EQ(f1[k], f[k] & 0x7FFFFFFFu) << hex(f[k]);
      EXPECT_EQ(f2[k], f[k] & 0x7FFFFFFFu) << hex(f[k]);
    }
    for (std::size_t k = 0; k < d.size(); ++k) {
      EXPECT_EQ(d1[k], d[k] & 0x7FFFFFFFFFFFFFFFu) << k;
      EXPECT_EQ(d2[k], d[k] & 0x7FFFFFFFFFFFFFFFu) << k;
    }
    EXPECT_TRUE(f1.guards_intact() && f2.guards_intact() && d1.guards_intact() &&
                d2.guards_intact());
  }
  set_control_word(kLinuxDefault);
  GuardedVector<std::uint32_t> s{0xFFA00000u};
  GuardedVector<std::uint64_t> sd{0xFFF4000000000000u};
  Abs_S_1(reinterpret_cast<float*>(s.data()), 1);
  Abs_D_1(reinterpret_cast<double*>(sd.data()), 1);
  // Clearing the sign leaves 0x7FA00000, and quieting adds 0x00400000. In the double, 0x7FF4 at
  // the top becomes 0x7FFC in the same way.
  EXPECT_EQ(s[0], 0x7FE00000u);
  EXPECT_EQ(sd[0], 0x7FFC000000000000u);
}

// Squares against the integer model of the unit; square roots of float32
// against the double square root, which is close enough to decide the
// rounding of a float32 root in every mode, and of float64 against the unit's
// long double root under the same word.
template <class T>
void expect_squares_and_roots_exact(std::uint16_t cw, std::mt19937_64& rng) {
  // The bounds cover all finite magnitudes. For float the lowest exponent is -125 - 24 = -149,
  // that of the smallest subnormal; for double it is -1021 - 53 = -1074. Many squares therefore
  // overflow or underflow, which tests the rounding at both ends of the range.
  constexpr int kMaxExponent = std::numeric_limits<T>::max_exponent;
  constexpr int kMinExponent =
      std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
  std::vector<T> x = random_values<T>(rng, 200, kMinExponent, kMaxExponent - 1);
  // Roots get positive inputs only, since a negative one would just give a NaN.
  const std::vector<T> roots_of = random_values<T>(rng, 200, kMinExponent, kMaxExponent - 1, true);
  const X87Mode mode = X87Mode::from_control_word(cw);
  auto sqr1 = guarded_copy(x), sqr2 = GuardedVector<T>(x.size());
  auto root1 = guarded_copy(roots_of), root2 = GuardedVector<T>(x.size());
  const auto n = static_cast<std::int32_t>(x.size());
  set_control_word(cw);
  if constexpr (sizeof(T) == 4) {
    Sqr_S_1(sqr1.data(), n);
    Sqr_S_2(x.data(), sqr2.data(), n);
    Sqrt_S_1(root1.data(), n);
    Sqrt_S_2(roots_of.data(), root2.data(), n);
  } else {
    Sqr_D_1(sqr1.data(), n);
    Sqr_D_2(x.data(), sqr2.data(), n);
    Sqrt_D_1(root1.data(), n);
    Sqrt_D_2(roots_of.data(), root2.data(), n);
  }
  // The double roots are computed here, while cw is still set, because its precision and rounding
  // must act on the reference as well. The float roots wait until the default word is back, as
  // round_to_float needs rounding to nearest.
  std::vector<T> expected_root(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) {
    if constexpr (sizeof(T) == 8) {
      // The volatile read hinders the compiler from moving the root out from between the two
      // changes of the control word.
      volatile long double v = roots_of[k];
      expected_root[k] = static_cast<T>(sqrtl(v));
    }
  }
  set_control_word(kLinuxDefault);
  for (std::size_t k = 0; k < x.size(); ++k) {
    const T square = x87_result(Operation::Multiply, x[k], x[k], mode);
    EXPECT_EQ(bits(sqr1[k]), bits(square)) << x[k] << " under " << hex(cw);
    EXPECT_EQ(bits(sqr2[k]), bits(square)) << x[k] << " under " << hex(cw);
    if constexpr (sizeof(T) == 4) {
      expected_root[k] = round_to_float(std::sqrt(static_cast<double>(roots_of[k])), mode.rounding);
    }
    EXPECT_EQ(bits(root1[k]), bits(expected_root[k])) << roots_of[k] << " under " << hex(cw);
    EXPECT_EQ(bits(root2[k]), bits(expected_root[k])) << roots_of[k] << " under " << hex(cw);
  }
  EXPECT_TRUE(sqr1.guards_intact() && sqr2.guards_intact() && root1.guards_intact() &&
              root2.guards_intact());
}

TEST_F(ElementWiseTest, SquaresAndSquareRootsAreBitExactUnderEveryControlWord) {
  std::mt19937_64 rng(20261225);
  for (std::uint16_t cw : kMaskedWords) {
    expect_squares_and_roots_exact<float>(cw, rng);
    expect_squares_and_roots_exact<double>(cw, rng);
  }
}

TEST_F(ElementWiseTest, SquareRootAndSquareSpecialValues) {
  GuardedVector<float> v{-0.0f, 4.0f, kInf, -1.0f, 0.0f}, sq{1.0e20f, -3.0f, -0.0f};
  Sqrt_S_1(v.data(), 5);
  Sqr_S_1(sq.data(), 3);
  // The root of -0 is -0, while the square of -0 is +0. Only a comparison by bits tells these
  // apart, and only it can check which NaN the root of -1 gives.
  EXPECT_EQ(bits(v[0]), bits(-0.0f));
  EXPECT_EQ(v[1], 2.0f);
  EXPECT_EQ(v[2], kInf);
  EXPECT_EQ(bits(v[3]), kDefaultNaN);
  EXPECT_EQ(bits(v[4]), 0u);
  // 1e20 squared is 1e40, beyond the largest float of about 3.4e38.
  EXPECT_EQ(sq[0], kInf);  // overflow masked
  EXPECT_EQ(sq[1], 9.0f);
  EXPECT_EQ(bits(sq[2]), 0u);
  GuardedVector<double> d{-0.0, 2.25}, dest(2);
  Sqrt_D_2(d.data(), dest.data(), 2);
  EXPECT_EQ(bits(dest[0]), bits(-0.0));
  EXPECT_EQ(dest[1], 1.5);
  EXPECT_TRUE(v.guards_intact() && sq.guards_intact() && dest.guards_intact());
}

// A float result against a double reference whose error, with the unit's own,
// stays within bound: where every value within it rounds to the same float
// under the mode, the result must be that float bit for bit.
void expect_float_within(float result, double reference, double bound, Rounding r,
                         const std::string& what) {
  // Rounding never reverses the order of two values, so if both ends of the interval round to the
  // same float, everything between them does too. Like round_to_float, this must be called under a
  // word that rounds to nearest.
  const float lo = round_to_float(reference - bound, r);
  const float hi = round_to_float(reference + bound, r);
  if (bits(lo) == bits(hi)) {
    EXPECT_EQ(bits(result), bits(lo)) << what << ": " << result << ", expected " << lo;
  } else {
    // The interval straddles a rounding boundary, so any float from lo to hi is accepted. A NaN
    // fails both comparisons.
    EXPECT_TRUE(lo <= result && result <= hi)
        << what << ": " << result << " outside " << lo << " … " << hi;
  }
}

// Keeps the bound above zero when the reference is 0, as for log10(1), where the relative part of
// the bound vanishes.
const double kTiny = std::numeric_limits<double>::denorm_min();

// The unit reduces its argument with a 66-bit pi: the error grows to about
// |x|·2^-66 (1.2e-2 near 2^62); libm's double sine adds a few 2^-53.
double trig_bound(double x, double reference) {
  // The first term doubles the 2^-66 error of the reduction and dominates for large arguments: at
  // |x| = 2^62 it allows 0.125. For small arguments the second term dominates, about 2^-50 for a
  // result near 1.
  return std::fabs(x) * 0x1p-65 + std::fabs(reference) * 0x1p-50 + kTiny;
}

TEST_F(ElementWiseTest, SineAndCosineMatchLibmUnderEveryControlWord) {
  std::mt19937_64 rng(7);
  std::vector<float> x = random_values<float>(rng, 100, -149, -10);
  // The exponents stop at 62 to keep the magnitudes below 2^63, where the unit no longer reduces
  // its argument. The 400 values run from subnormals through a few periods up to that limit.
  for (auto [lo, hi] : {std::pair{-10, 4}, std::pair{4, 26}, std::pair{26, 62}}) {
    const std::vector<float> more = random_values<float>(rng, 100, lo, hi);
    x.insert(x.end(), more.begin(), more.end());
  }
  const auto n = static_cast<std::int32_t>(x.size());
  for (std::uint16_t cw : kMaskedWords) {
    const Rounding rounding = X87Mode::from_control_word(cw).rounding;
    auto sine = guarded_copy(x), cosine = guarded_copy(x), both = guarded_copy(x);
    GuardedVector<float> cosine_out(x.size());
    use_control_word(cw);
    SIN_S_1(sine.data(), n);
    COS_S_1(cosine.data(), n);
    SinCos_S_1(both.data(), cosine_out.data(), n);
    // libm and round_to_float both rely on the default word, so it must be back before the
    // references are computed.
    set_control_word(kLinuxDefault);
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double s = std::sin(static_cast<double>(x[k])), c = std::cos(static_cast<double>(x[k]));
      const std::string what = "x " + std::to_string(x[k]) + " under " + hex(cw);
      expect_float_within(sine[k], s, trig_bound(x[k], s), rounding, "sin " + what);
      expect_float_within(cosine[k], c, trig_bound(x[k], c), rounding, "cos " + what);
      // SinCos_S_1 puts the sine in place of the argument and the cosine in the second vector.
      // Both must equal the separate functions bit for bit, even where the bound would accept a
      // neighbouring float.
      EXPECT_EQ(bits(both[k]), bits(sine[k])) << what;
      EXPECT_EQ(bits(cosine_out[k]), bits(cosine[k])) << what;
    }
    EXPECT_TRUE(sine.guards_intact() && cosine.guards_intact() && both.guards_intact() &&
                cosine_out.guards_intact());
  }
}

TEST_F(ElementWiseTest, SineAndCosineSpecialAndOutOfRangeArguments) {
  const float big = 0x1p63f;
  // The checks go by position: the first six elements match the two tables below, the last one is
  // the value just under 2^63, and everything between is 2^63 or more in magnitude. A new value
  // has to go into the right group.
  const std::vector<float> x = {0.0f,
                                -0.0f,
                                kInf,
                                -kInf,
                                kQuietNaN,
                                kSignallingNaN,
                                big,
                                -big,
                                1.0e19f,
                                std::numeric_limits<float>::max(),
                                std::nextafterf(big, 0.0f)};
  const std::uint32_t sine[] = {0, 0x80000000u, kDefaultNaN, kDefaultNaN, 0x7FC12345u, 0x7FE00000u};
  const std::uint32_t cosine[] = {0x3F800000u, 0x3F800000u, kDefaultNaN,
                                  kDefaultNaN, 0x7FC12345u, 0x7FE00000u};
  const auto n = static_cast<std::int32_t>(x.size());
  auto s = guarded_copy(x), c = guarded_copy(x), both = guarded_copy(x), same = guarded_copy(x);
  GuardedVector<float> cosine_out(x.size());
  use_control_word(kUnmasked);  // the guard masks everything: no fault
  const auto fault = run_catching_fault([&] {
    SIN_S_1(s.data(), n);
    COS_S_1(c.data(), n);
    SinCos_S_1(both.data(), cosine_out.data(), n);
    SinCos_S_1(same.data(), same.data(), n);
  });
  EXPECT_FALSE(fault.has_value());
  // Infinities and signalling NaNs are invalid operands, yet the flags they raise must not reach
  // the caller.
  EXPECT_EQ(exception_flags(), 0);
  set_control_word(kLinuxDefault);
  for (std::size_t k = 0; k < x.size(); ++k) {
    SCOPED_TRACE(k);
    if (k < std::size(sine)) {
      EXPECT_EQ(bits(s[k]), sine[k]);
      EXPECT_EQ(bits(c[k]), cosine[k]);
      EXPECT_EQ(bits(both[k]), sine[k]);
      EXPECT_EQ(bits(cosine_out[k]), cosine[k]);
      EXPECT_EQ(bits(same[k]), sine[k]);  // the sine is stored last
    } else if (k < std::size(x) - 1) {    // 2^63 and more: out of the unit's range
      // Out of range, the unit leaves its operand as it is, so SIN_S_1 and COS_S_1 give the
      // argument back unchanged.
      EXPECT_EQ(bits(s[k]), bits(x[k]));
      EXPECT_EQ(bits(c[k]), bits(x[k]));
      // An out-of-range fsincos pushes no second value on the register stack. That fits the
      // results here: the cosine store receives the argument, and the later sine store finds an
      // empty register and writes the default NaN.
      EXPECT_EQ(bits(both[k]), kDefaultNaN);
      EXPECT_EQ(bits(cosine_out[k]), bits(x[k]));
      EXPECT_EQ(bits(same[k]), kDefaultNaN);
    } else {  // just below 2^63: reduced
      // So close to 2^63 trig_bound would allow an error of about 0.25, so this checks just that a
      // reduction took place and gave a value within ±1.
      EXPECT_NE(bits(s[k]), bits(x[k]));
      EXPECT_LE(std::fabs(s[k]), 1.0f);
      EXPECT_EQ(bits(cosine_out[k]), bits(c[k]));
    }
  }
  EXPECT_TRUE(s.guards_intact() && c.guards_intact() && both.guards_intact() &&
              same.guards_intact() && cosine_out.guards_intact());
}

// The three logarithms on the same elements: the guarded kernels keep only
// ±0 and NaN, the compiled forms take only elements above 0.
TEST_F(ElementWiseTest, LogarithmsChooseTheirElements) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  const std::vector<float> x = {100.0f, 0.0f, -0.0f, -10.0f, 1.0f, kQuietNaN, kInf, -kInf, tiny};
  const std::uint32_t log_tiny = bits(static_cast<float>(std::log10(static_cast<double>(tiny))));
  // The two tables differ at -10 and -infinity alone: the guarded kernels store the default NaN
  // there, while the compiled forms leave the element as it was.
  const std::uint32_t guarded[] = {bits(2.0f),  0,          0x80000000u, kDefaultNaN, 0,
                                   0x7FC12345u, bits(kInf), kDefaultNaN, log_tiny};
  const std::uint32_t compiled[] = {bits(2.0f),  0,          0x80000000u, bits(-10.0f), 0,
                                    0x7FC12345u, bits(kInf), bits(-kInf), log_tiny};
  const auto n = static_cast<std::int32_t>(x.size());
  auto kernel = guarded_copy(x), twin = guarded_copy(x);
  GuardedVector<float> dest(x.size());
  // The filler 7 shows which elements Log10_S_2 skips: for those it must leave the destination
  // untouched, not copy the source.
  for (std::size_t k = 0; k < x.size(); ++k) dest[k] = 7.0f;
  use_control_word(kLinuxDefault);
  Log10_S_1(kernel.data(), n);
  Log10_S_1_PAS(twin.data(), n);
  Log10_S_2(x.data(), dest.data(), static_cast<std::uint32_t>(n));
  // Widening makes the float subnormal 2^-149 a normal double, so the double functions see the
  // same values without a subnormal among them.
  std::vector<double> xd(x.begin(), x.end());
  auto kernel_d = guarded_copy(xd), twin_d = guarded_copy(xd);
  GuardedVector<double> dest_d(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) dest_d[k] = 7.0;
  Log10_D_1(kernel_d.data(), n);
  Log10_D_1_Pas(twin_d.data(), n);
  Log10_D_2(xd.data(), dest_d.data(), static_cast<std::uint32_t>(n));
  for (std::size_t k = 0; k < x.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bits(kernel[k]), guarded[k]);
    EXPECT_EQ(bits(twin[k]), compiled[k]);
    // A comparison with NaN is false, so the NaN element counts as skipped and its destination
    // keeps the 7.
    EXPECT_EQ(bits(dest[k]), x[k] > 0 ? compiled[k] : bits(7.0f));
    EXPECT_EQ(bits(dest_d[k]), x[k] > 0 ? bits(twin_d[k]) : bits(7.0));
    if (k == 8) continue;  // log10 of the float denormal rounds differently in double
    EXPECT_EQ(bits(static_cast<float>(kernel_d[k])), guarded[k]);
    EXPECT_EQ(bits(static_cast<float>(twin_d[k])), compiled[k]);
  }
  EXPECT_EQ(dest_d[0], 2.0);
  EXPECT_TRUE(kernel.guards_intact() && twin.guards_intact() && dest.guards_intact() &&
              kernel_d.guards_intact() && twin_d.guards_intact() && dest_d.guards_intact());
}

TEST_F(ElementWiseTest, LogarithmsMatchLibmUnderEveryControlWord) {
  std::mt19937_64 rng(11);
  // Positive inputs only, so that all three forms compute every element and can be required to
  // agree bit for bit.
  const std::vector<float> x = random_values<float>(rng, 300, -149, 127, true);
  const std::vector<double> xd = random_values<double>(rng, 300, -1074, 1023, true);
  const auto n = static_cast<std::int32_t>(x.size());
  for (std::uint16_t cw : kMaskedWords) {
    const Rounding rounding = X87Mode::from_control_word(cw).rounding;
    auto kernel = guarded_copy(x), twin = guarded_copy(x);
    auto kernel_d = guarded_copy(xd), twin_d = guarded_copy(xd);
    GuardedVector<float> dest(x.size());
    GuardedVector<double> dest_d(x.size());
    use_control_word(cw);
    Log10_S_1(kernel.data(), n);
    Log10_S_1_PAS(twin.data(), n);
    Log10_S_2(x.data(), dest.data(), static_cast<std::uint32_t>(n));
    Log10_D_1(kernel_d.data(), n);
    Log10_D_1_Pas(twin_d.data(), n);
    Log10_D_2(xd.data(), dest_d.data(), static_cast<std::uint32_t>(n));
    set_control_word(kLinuxDefault);
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double ref = std::log10(static_cast<double>(x[k]));
      const std::string what = "log10 " + std::to_string(x[k]) + " under " + hex(cw);
      expect_float_within(kernel[k], ref, std::fabs(ref) * 0x1p-50 + kTiny, rounding, what);
      EXPECT_EQ(bits(twin[k]), bits(kernel[k])) << what;
      EXPECT_EQ(bits(dest[k]), bits(kernel[k])) << what;
      const double ref_d = std::log10(xd[k]);
      // No wider reference is at hand for double results, so they are held to a relative tolerance
      // of 2^-50 instead of the exact rounding asked of the floats.
      EXPECT_LE(std::fabs(kernel_d[k] - ref_d), std::fabs(ref_d) * 0x1p-50 + kTiny)
          << "log10 " << xd[k] << " under " << hex(cw);
      EXPECT_EQ(bits(twin_d[k]), bits(kernel_d[k]));
      EXPECT_EQ(bits(dest_d[k]), bits(kernel_d[k]));
    }
    EXPECT_TRUE(kernel.guards_intact() && twin.guards_intact() && dest.guards_intact() &&
                kernel_d.guards_intact() && twin_d.guards_intact() && dest_d.guards_intact());
  }
}

// Under 0x1332 a compiled loop raises at the element that is invalid or
// overflows: elements before it are stored as a masked run stores them, it
// and the ones after are left as they were. The faulting element is written
// by bits: on 32-bit x86 a signalling NaN copied as a float passes through the
// x87 unit and comes out quiet.
struct FaultingElement {
  // Both fields hold the same kind of value in the two widths, so one table entry serves the float
  // and the double exports alike.
  std::uint32_t f;
  std::uint64_t d;
};
constexpr FaultingElement kSignalling{0x7FA00000u, 0x7FF4000000000000u};
// The compiled logarithms skip negative elements, so -1 would raise nothing. A NaN does, even a
// quiet one, because the x87 ordered comparison with 0 treats it as an invalid operand.
constexpr FaultingElement kNaN{0xFFC00000u, 0xFFF8000000000000u};
constexpr FaultingElement kMinusOne{0xBF800000u, 0xBFF0000000000000u};
// The squares would be 1e40 and 1e400, above the largest float (about 3.4e38) and the largest
// double (about 1.8e308).
constexpr FaultingElement kSquareOverflows{0x60AD78ECu, 0x6974E718D7D7625Au};  // 1e20, 1e200

struct FaultCase {
  const char* name;
  FpFault fault;
  FaultingElement element;  // the others are 1, 2, 5, 3, 4
  // A zero-based position. At 2 there are elements on both sides, which shows both the stored part
  // and the untouched part; at 4 the last element faults and all the others must already be
  // stored.
  int faulting = 2;
};

// The test requires a fault in every row, so only exports that run under the caller's own masks
// belong here.
const FaultCase kFaultCases[] = {
    {"Abs_S_1", FpFault::Invalid, kSignalling},
    {"Abs_D_2", FpFault::Invalid, kSignalling},
    {"Sqrt_S_1", FpFault::Invalid, kMinusOne},
    {"Sqrt_D_1", FpFault::Invalid, kMinusOne},
    {"Sqrt_S_2", FpFault::Invalid, kMinusOne, 4},
    {"Sqrt_D_2", FpFault::Invalid, kMinusOne},
    {"Sqr_S_1", FpFault::Overflow, kSquareOverflows},
    {"Sqr_D_1", FpFault::Overflow, kSquareOverflows},
    {"Sqr_S_2", FpFault::Overflow, kSquareOverflows},
    {"Sqr_D_2", FpFault::Overflow, kSquareOverflows, 4},
    {"Log10_S_1_PAS", FpFault::Invalid, kNaN},
    {"Log10_D_1_Pas", FpFault::Invalid, kNaN, 4},
    {"Log10_S_2", FpFault::Invalid, kNaN},
    {"Log10_D_2", FpFault::Invalid, kNaN, 4},
};

TEST_F(ElementWiseTest, CompiledLoopsFaultAtTheElementThatRaises) {
  constexpr int kElements = 5;
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    const ExportCall& call = export_call(c.name);
    Workspace original(kElements);
    const double others[kElements] = {1, 2, 5, 3, 4};
    for (int i = 0; i < kElements; ++i) {
      const FaultingElement e =
          i == c.faulting ? c.element
                          : FaultingElement{bits(static_cast<float>(others[i])), bits(others[i])};
      // The first and second vectors get the same contents in both widths, so the faulting element
      // is found whichever of them an export reads.
      std::memcpy(&original.f.first[i], &e.f, 4);
      std::memcpy(&original.f.second[i], &e.f, 4);
      std::memcpy(&original.d.first[i], &e.d, 8);
      std::memcpy(&original.d.second[i], &e.d, 8);
    }
    set_control_word(kLinuxDefault);
    // The masked run supplies the expected values for the elements before the fault, so the table
    // needs no results of its own.
    Workspace masked = original;
    call.run(masked, kElements);
    Workspace faulted = original;
    // Exceptions are unmasked only after the copies are made and masked again before the
    // comparison, so a fault can come from nothing but the call.
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { call.run(faulted, kElements); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, c.fault) << to_string(*fault);
    set_control_word(kLinuxDefault);
    expect_stored_up_to(faulted, masked, original, c.faulting, kElements);
  }
}

// The guarded logarithm under a word that unmasks invalid operations: the
// default NaN for negative elements, no fault, no flag left.
TEST_F(ElementWiseTest, GuardedLogarithmNeverFaults) {
  GuardedVector<double> v{-1.0, -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::signaling_NaN(), 1000.0};
  GuardedVector<float> f{-1.0f, kSignallingNaN, 0.001f};
  use_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] {
    Log10_D_1(v.data(), 4);
    Log10_S_1(f.data(), 3);
  });
  EXPECT_FALSE(fault.has_value());
  EXPECT_EQ(exception_flags(), 0);
  // The guard changes the control word while it works and has to put the caller's back. The x87
  // reserved bit reads as set, hence the extra bit in the expected value.
  EXPECT_EQ(control_word(), kUnmasked | kReservedBit);
  EXPECT_EQ(bits(v[0]), 0xFFF8000000000000u);
  EXPECT_EQ(bits(v[1]), 0xFFF8000000000000u);
  // Staying signalling shows that the kernel skips a NaN without storing it back through the unit,
  // which would have quieted it as in the absolute value.
  EXPECT_EQ(bits(v[2]), bits(std::numeric_limits<double>::signaling_NaN()));  // left as it was
  EXPECT_EQ(v[3], 3.0);
  EXPECT_EQ(bits(f[0]), kDefaultNaN);
  EXPECT_EQ(bits(f[1]), bits(kSignallingNaN));
  // 0.001f is slightly more than 0.001, so its logarithm is about -2.99999998. Floats near 3 are
  // about 2.4e-7 apart, so this rounds to exactly -3.
  EXPECT_EQ(f[2], -3.0f);
  EXPECT_TRUE(v.guards_intact() && f.guards_intact());
}

}  // namespace
}  // namespace korva::test
