// The real FFT finishing step, its decomposition and the completion of
// negative frequencies: bit for bit against a long-double model under every
// control word, accuracy against a long-double DFT, the signs of zeros, the
// lengths that write nothing, and the fault rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "korva.h"
#include "spectral/SpectrumModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

using model::OddForm;

template <class T>
struct Cart {
  explicit Cart(int n) : re(n), im(n) {}
  GuardedVector<T> re, im;
  bool guards_intact() const { return re.guards_intact() && im.guards_intact(); }
};

template <class T>
std::vector<T> values(const GuardedVector<T>& v) {
  return std::vector<T>(v.data(), v.data() + v.size());
}

template <class T>
void fill(Cart<T>& c, const std::vector<T>& re, const std::vector<T>& im) {
  std::memcpy(c.re.data(), re.data(), re.size() * sizeof(T));
  std::memcpy(c.im.data(), im.data(), im.size() * sizeof(T));
}

// Index of the first element whose bits differ, or -1.
template <class T>
int first_difference(const GuardedVector<T>& got, const std::vector<T>& want) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (bits(got[i]) != bits(want[i])) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
T nan_with_bits(std::uint32_t float_bits, std::uint64_t double_bits) {
  T v;
  if constexpr (sizeof(T) == 4) {
    std::memcpy(&v, &float_bits, 4);
  } else {
    std::memcpy(&v, &double_bits, 8);
  }
  return v;
}

// Finite values over the whole exponent range, many of them close together so
// that sums cancel, plus zeros of both signs, infinities, a NaN with a payload,
// subnormals and values large enough to overflow when combined.
template <class T>
class ValueSource {
 public:
  T any() {
    const int kind = pick(0, 99);
    if (kind < 55) return sign() * std::ldexp(unit(), pick(-8, 8));
    if (kind < 70) return sign() * std::ldexp(unit(), pick(lim::min_exponent, lim::max_exponent));
    const T specials[] = {T{0}, lim::infinity(), lim::denorm_min(), lim::min(), lim::max(), T{1}};
    if (kind < 98) return sign() * specials[pick(0, 5)];
    return nan_with_bits<T>(0x7FC12345, 0x7FF8123456789ABC);
  }

 private:
  using lim = std::numeric_limits<T>;
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  T sign() { return pick(0, 1) ? T{1} : T{-1}; }
  T unit() { return std::uniform_real_distribution<T>(0.5, 1)(rng_); }
  std::mt19937_64 rng_{20261225};
};

// Half-length spectra in elements 0 … N/2−1: random values, or special
// values where a bin often equals its mirror. The upper half holds a
// signalling NaN, which must be overwritten without being read.
template <class T>
std::vector<T> half_spectrum(ValueSource<T>& source, int n, bool special) {
  std::vector<T> v(n, nan_with_bits<T>(0x7FA00000, 0x7FF4000000000000));
  for (int i = 0; i < n / 2; ++i) v[i] = source.any();
  if (special) {
    for (int i = 1; i < n / 4; i += 2) v[n / 2 - i] = v[i];
  }
  return v;
}

template <class T>
using Finishing = void(KORVA_CALL*)(T*, T*, std::int32_t, std::int32_t);

template <class T>
struct StepCase {
  const char* name;
  void (*run)(T* re, T* im, std::int32_t n);
  void (*expected)(std::vector<T>& re, std::vector<T>& im, int n);
  bool guarded;
};

const StepCase<float> kFloatSteps[] = {
    {"FFT_Real_S_1", [](float* re, float* im, std::int32_t n) { FFT_Real_S_1(re, im, n, 0); },
     [](std::vector<float>& re, std::vector<float>& im, int n) { model::finish(re, im, n); }, true},
    {"FFT_Real_Decomposition_S_1_P",
     [](float* re, float* im, std::int32_t n) { FFT_Real_Decomposition_S_1_P(re, im, n); },
     [](std::vector<float>& re, std::vector<float>& im, int n) {
       model::split(re, im, n, OddForm::NegatedDifference);
     },
     false},
};
const StepCase<double> kDoubleSteps[] = {
    {"FFT_Real_D_1", [](double* re, double* im, std::int32_t n) { FFT_Real_D_1(re, im, n, 0); },
     [](std::vector<double>& re, std::vector<double>& im, int n) { model::finish(re, im, n); },
     false},
    {"FFT_Real_Decomposition_D_1_P",
     [](double* re, double* im, std::int32_t n) { FFT_Real_Decomposition_D_1_P(re, im, n); },
     [](std::vector<double>& re, std::vector<double>& im, int n) {
       model::split(re, im, n, OddForm::NegatedDifference);
     },
     false},
};

constexpr int kLengths[] = {2, 4, 8, 16, 32, 64, 128, 256, 1024, 4096};

template <class T, std::size_t kCases>
void expect_steps_match_model(const StepCase<T> (&cases)[kCases]) {
  FpuStateRestorer restore;
  ValueSource<T> source;
  for (const StepCase<T>& c : cases) {
    for (std::uint16_t cw : kMaskedWords) {
      for (int n : kLengths) {
        for (bool special : {false, true}) {
          const std::vector<T> re = half_spectrum(source, n, special);
          const std::vector<T> im = half_spectrum(source, n, special);
          Cart<T> got(n);
          fill(got, re, im);
          std::vector<T> want_re = re, want_im = im;
          set_control_word(cw);
          if (c.guarded) c.run(got.re.data(), got.im.data(), 1);  // module word := cw
          c.run(got.re.data(), got.im.data(), n);
          c.expected(want_re, want_im, n);
          set_control_word(kLinuxDefault);
          ASSERT_TRUE(got.guards_intact()) << c.name << " N " << n;
          const int bad_re = first_difference(got.re, want_re);
          const int bad_im = first_difference(got.im, want_im);
          ASSERT_TRUE(bad_re < 0 && bad_im < 0)
              << c.name << " under " << hex(cw) << ", N " << n << (special ? " special" : "")
              << ": Re differs first at " << bad_re << ", Im at " << bad_im;
        }
      }
    }
  }
}

TEST(RealFftTest, FloatStepsMatchTheModelBitForBit) { expect_steps_match_model(kFloatSteps); }
TEST(RealFftTest, DoubleStepsMatchTheModelBitForBit) { expect_steps_match_model(kDoubleSteps); }

TEST(RealFftTest, LongFloatTransformMatchesTheModel) {
  ValueSource<float> source;
  constexpr int n = 16384;
  const std::vector<float> re = half_spectrum(source, n, false);
  const std::vector<float> im = half_spectrum(source, n, false);
  Cart<float> got(n);
  fill(got, re, im);
  std::vector<float> want_re = re, want_im = im;
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  FFT_Real_S_1(got.re.data(), got.im.data(), 1, 0);  // module word := this word
  FFT_Real_S_1(got.re.data(), got.im.data(), n, 0);
  model::finish(want_re, want_im, n);
  EXPECT_EQ(first_difference(got.re, want_re), -1);
  EXPECT_EQ(first_difference(got.im, want_im), -1);
}

// Long-double DFT of a complex sequence.
void dft(const std::vector<long double>& re, const std::vector<long double>& im,
         std::vector<long double>& out_re, std::vector<long double>& out_im) {
  const std::size_t n = re.size();
  std::vector<long double> c(n), s(n);
  for (std::size_t k = 0; k < n; ++k) {
    c[k] = std::cos(2 * std::numbers::pi_v<long double> * k / n);
    s[k] = std::sin(2 * std::numbers::pi_v<long double> * k / n);
    if (4 * k % n == 0) {  // exact at the quarter turns, so small cases stay exact
      const long double quarter_cos[] = {1, 0, -1, 0};
      c[k] = quarter_cos[4 * k / n];
      s[k] = quarter_cos[(4 * k / n + 3) % 4];
    }
  }
  out_re.assign(n, 0);
  out_im.assign(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t w = j * k % n;  // e^(−j·2π·jk/n)
      out_re[k] += re[j] * c[w] + im[j] * s[w];
      out_im[k] += im[j] * c[w] - re[j] * s[w];
    }
  }
}

// The finishing step of x, with the half-length transform taken in long
// double and rounded.
template <class T>
Cart<T> finished(const std::vector<T>& x, Finishing<T> finish) {
  const int n = static_cast<int>(x.size());
  std::vector<long double> z_re(n / 2), z_im(n / 2), zf_re, zf_im;
  for (int i = 0; i < n / 2; ++i) {
    z_re[i] = x[2 * i];
    z_im[i] = x[2 * i + 1];
  }
  dft(z_re, z_im, zf_re, zf_im);
  Cart<T> c(n);
  for (int i = 0; i < n / 2; ++i) {
    c.re[i] = static_cast<T>(zf_re[i]);
    c.im[i] = static_cast<T>(zf_im[i]);
  }
  finish(c.re.data(), c.im.data(), n, 0);
  return c;
}

// The finishing step of an exact half-length spectrum of a random real signal
// is its full spectrum within rounding.
template <class T>
void expect_full_spectrum_of_real_signal(Finishing<T> finish, long double tolerance) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  finish(nullptr, nullptr, 1, 0);  // module word := this word
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<T> sample(-1, 1);
  for (int n : {2, 4, 8, 64, 512, 2048}) {
    std::vector<T> x(n);
    for (T& v : x) v = sample(rng);
    const Cart<T> got = finished(x, finish);
    std::vector<long double> want_re, want_im;
    dft(std::vector<long double>(x.begin(), x.end()), std::vector<long double>(n, 0), want_re,
        want_im);
    long double largest = 0, error = 0;
    for (int k = 0; k < n; ++k) {
      largest = std::max(largest, std::hypot(want_re[k], want_im[k]));
      error = std::max(error, std::hypot(got.re[k] - want_re[k], got.im[k] - want_im[k]));
    }
    EXPECT_LE(error, tolerance * largest) << "N " << n;
    EXPECT_EQ(got.im[0], 0);
    EXPECT_EQ(got.im[n / 2], 0);
    EXPECT_TRUE(got.guards_intact());
  }
}

TEST(RealFftTest, FinishingGivesTheSpectrumOfARealSignal) {
  expect_full_spectrum_of_real_signal<float>(FFT_Real_S_1, 1e-6L);
  expect_full_spectrum_of_real_signal<double>(FFT_Real_D_1, 1e-13L);
}

template <class T>
void expect_small_cases(Finishing<T> finish) {
  {  // impulse: every bin 1 + j·0
    std::vector<T> x(16, 0);
    x[0] = 1;
    const Cart<T> c = finished(x, finish);
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(c.re[k], 1) << k;
      EXPECT_EQ(c.im[k], 0) << k;
    }
  }
  {  // N = 2: sum and difference, imaginary parts +0
    const Cart<T> c = finished<T>({3, 5}, finish);
    EXPECT_EQ(c.re[0], 8);
    EXPECT_EQ(c.re[1], -2);
    EXPECT_EQ(bits(c.im[0]), 0u);
    EXPECT_EQ(bits(c.im[1]), 0u);
  }
  {  // N = 4
    const Cart<T> c = finished<T>({1, 2, 4, 8}, finish);
    EXPECT_EQ(c.re[1], 1 - 4);
    EXPECT_EQ(c.im[1], -(2 - 8));
    EXPECT_EQ(c.re[3], 1 - 4);
    EXPECT_EQ(c.im[3], 2 - 8);
    EXPECT_EQ(c.re[2], 1 - 2 + 4 - 8);
    EXPECT_EQ(c.im[2], 0);
  }
  {  // cos(2π·3n/16): bins 3 and 13 near 8, the others near 0
    std::vector<T> x(16);
    for (int i = 0; i < 16; ++i) x[i] = static_cast<T>(std::cos(2 * std::numbers::pi * 3 * i / 16));
    const Cart<T> c = finished(x, finish);
    for (int k = 0; k < 16; ++k) {
      const double want = k == 3 || k == 13 ? 8 : 0;
      EXPECT_NEAR(c.re[k], want, 1e-5) << k;
      EXPECT_NEAR(c.im[k], 0, 1e-5) << k;
    }
  }
}

TEST(RealFftTest, SmallTransforms) {
  expect_small_cases<float>(FFT_Real_S_1);
  expect_small_cases<double>(FFT_Real_D_1);
}

// Where Re[i] = Re[m], the odd part's imaginary half is a zero whose sign
// tells the two forms of the decomposition apart. The model of each function's
// own form must match, and the other form must not.
template <class T>
void expect_zero_signs(const StepCase<T>& c, OddForm own, OddForm other) {
  for (std::uint16_t cw : {kLinuxDefault, kDown}) {
    for (T value : {T{0}, T{1}}) {  // all zeros, or the transform of an impulse
      constexpr int n = 16;
      std::vector<T> re(n, value), im(n, 0);
      Cart<T> got(n);
      fill(got, re, im);
      std::vector<T> own_re = re, own_im = im, other_re = re, other_im = im;
      set_control_word(cw);
      if (c.guarded) c.run(got.re.data(), got.im.data(), 1);
      c.run(got.re.data(), got.im.data(), n);
      const bool finishing = std::string(c.name).starts_with("FFT_Real_") &&
                             !std::string(c.name).starts_with("FFT_Real_Decomposition");
      if (finishing) {
        model::finish(own_re, own_im, n, own);
        model::finish(other_re, other_im, n, other);
      } else {
        model::split(own_re, own_im, n, own);
        model::split(other_re, other_im, n, other);
      }
      set_control_word(kLinuxDefault);
      EXPECT_EQ(first_difference(got.re, own_re), -1) << c.name << " " << hex(cw);
      EXPECT_EQ(first_difference(got.im, own_im), -1) << c.name << " " << hex(cw);
      if (cw == kLinuxDefault) {  // under round-down the last stage hides the difference
        EXPECT_NE(first_difference(got.im, other_im), -1) << c.name << " " << hex(cw);
      }
    }
  }
}

TEST(RealFftTest, ZeroSignsShowTheFormOfTheDecomposition) {
  FpuStateRestorer restore;
  expect_zero_signs(kFloatSteps[0], OddForm::MinuendFromMirror, OddForm::NegatedDifference);
  expect_zero_signs(kFloatSteps[1], OddForm::NegatedDifference, OddForm::MinuendFromMirror);
  expect_zero_signs(kDoubleSteps[0], OddForm::NegatedDifference, OddForm::MinuendFromMirror);
  expect_zero_signs(kDoubleSteps[1], OddForm::NegatedDifference, OddForm::MinuendFromMirror);

  // The decomposition alone, N = 8, all zeros: Im[5] = −(0 − 0)/2 = −0 and
  // its mirror Im[7] = +0.
  GuardedVector<double> re(8), im(8);
  for (int i = 0; i < 8; ++i) re[i] = im[i] = 0;
  FFT_Real_Decomposition_D_1_P(re.data(), im.data(), 8);
  EXPECT_EQ(bits(im[5]), 0x8000000000000000u);
  EXPECT_EQ(bits(im[7]), 0u);
}

// N = 8 touches i = 1 only: bins 0, 2, 4 and 6 keep their bits; below 8
// nothing is written.
TEST(RealFftTest, DecompositionLeavesTheEdgeBins) {
  for (int n : {8, 7, 4, 2, 1, 0, -8, std::numeric_limits<std::int32_t>::min()}) {
    const int size = std::max(n, 8);
    Cart<float> f(size);
    Cart<double> d(size);
    for (int i = 0; i < size; ++i) {
      f.re[i] = d.re[i] = i + 1;
      f.im[i] = d.im[i] = 10 * i + 3;
    }
    const Cart<float> f0 = f;
    const Cart<double> d0 = d;
    FFT_Real_Decomposition_S_1_P(f.re.data(), f.im.data(), n);
    FFT_Real_Decomposition_D_1_P(d.re.data(), d.im.data(), n);
    for (int i = 0; i < size; ++i) {
      const bool untouched = n < 8 || i % 2 == 0;
      EXPECT_EQ(untouched, bits(f.re[i]) == bits(f0.re[i]) && bits(f.im[i]) == bits(f0.im[i]))
          << "N " << n << " bin " << i;
      EXPECT_EQ(untouched, bits(d.re[i]) == bits(d0.re[i]) && bits(d.im[i]) == bits(d0.im[i]))
          << "N " << n << " bin " << i;
    }
    EXPECT_TRUE(f.guards_intact() && d.guards_intact());
  }
}

// Below N = 2 the finishing step has no bins to form: nothing is written.
TEST(RealFftTest, FinishingBelowTwoWritesNothing) {
  FpuStateRestorer restore;
  for (std::int32_t n : {1, 0, -1, -4, std::numeric_limits<std::int32_t>::min()}) {
    Cart<float> f(1);
    Cart<double> d(1);
    f.re[0] = 2;
    f.im[0] = 3;
    d.re[0] = 2;
    d.im[0] = 3;
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] {
      FFT_Real_S_1(f.re.data(), f.im.data(), n, 0);
      FFT_Real_D_1(d.re.data(), d.im.data(), n, 0);
    });
    EXPECT_FALSE(fault.has_value()) << n;
    EXPECT_EQ(exception_flags(), 0) << "no π/0 at N " << n;
    EXPECT_TRUE(f.re[0] == 2 && f.im[0] == 3 && d.re[0] == 2 && d.im[0] == 3) << n;
    EXPECT_TRUE(f.guards_intact() && d.guards_intact());
  }
}

// An O bin of (∞, −∞) makes the last stage subtract ∞ from ∞ at k = 1: the
// guarded kernel stores NaN and completes, the compiled loop faults there.
template <class T>
Cart<T> last_stage_invalid_input() {
  constexpr int n = 16;
  Cart<T> c(n);
  for (int i = 0; i < n / 2; ++i) c.re[i] = c.im[i] = static_cast<T>(i + 1);
  c.im[1] = std::numeric_limits<T>::infinity();   // Re O[1] = (∞ + Im[7]) / 2
  c.re[7] = -std::numeric_limits<T>::infinity();  // Im O[1] = (Re[7] − Re[1]) / 2
  return c;
}

TEST(RealFftTest, LastStageFaultsOnlyInTheCompiledLoop) {
  FpuStateRestorer restore;
  constexpr int n = 16;
  {
    Cart<float> c = last_stage_invalid_input<float>();
    set_control_word(kUnmasked);
    FFT_Real_S_1(c.re.data(), c.im.data(), 1, 0);  // module word := 0x1332
    const auto fault = run_catching_fault([&] { FFT_Real_S_1(c.re.data(), c.im.data(), n, 0); });
    EXPECT_FALSE(fault.has_value());
    EXPECT_EQ(control_word(), kUnmasked | kReservedBit);
    EXPECT_EQ(exception_flags(), 0);
    EXPECT_TRUE(std::isnan(c.re[1]) && std::isnan(c.re[9]));
  }
  {
    set_control_word(kLinuxDefault);
    const Cart<double> original = last_stage_invalid_input<double>();
    std::vector<double> split_re = values(original.re), split_im = values(original.im);
    model::split(split_re, split_im, n, OddForm::NegatedDifference);
    model::edge_bins(split_re, split_im, n);
    Cart<double> masked = original;
    FFT_Real_D_1(masked.re.data(), masked.im.data(), n, 0);

    Cart<double> c = original;
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { FFT_Real_D_1(c.re.data(), c.im.data(), n, 0); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, FpFault::Invalid);
    // Bins 0 and 8 are done; from bin 1 on the decomposed values stay.
    for (int k = 0; k < n; ++k) {
      const bool done = k == 0 || k == 8;
      EXPECT_EQ(bits(c.re[k]), bits(done ? masked.re[k] : split_re[k])) << k;
      EXPECT_EQ(bits(c.im[k]), bits(done ? masked.im[k] : split_im[k])) << k;
    }
    EXPECT_TRUE(c.guards_intact());
  }
}

using MirrorFloat = void(KORVA_CALL*)(float*, float*, std::int32_t);
using MirrorDouble = void(KORVA_CALL*)(double*, double*, std::int32_t);

template <class F>
struct MirrorCase {
  const char* name;
  F run;
  int largest_log2n;  // above it nothing is written
};

const MirrorCase<MirrorFloat> kFloatMirrors[] = {{"MakeNegFreq_S_1", MakeNegFreq_S_1, 30},
                                                 {"MakeNegFreq_S_1_P", MakeNegFreq_S_1_P, 30}};
const MirrorCase<MirrorDouble> kDoubleMirrors[] = {{"MakeNegFreq_D_1", MakeNegFreq_D_1, 30},
                                                   {"MakeNegFreq_D_1_P", MakeNegFreq_D_1_P, 15}};

// Bin N−k := conjugate of bin k for k = 1 … N/2−1, bit for bit, whatever the
// bits (signalling NaNs included, under a word that unmasks invalid
// operations); bins 0 … N/2 keep their bits.
template <class T, class F>
void expect_mirror(const MirrorCase<F>& c, int log2n, int size) {
  using U = decltype(bits(T{}));
  std::mt19937_64 rng(static_cast<unsigned>(log2n) + 100u);
  Cart<T> v(size);
  for (int i = 0; i < size; ++i) {
    const U re_bits = static_cast<U>(rng()), im_bits = static_cast<U>(rng());
    std::memcpy(&v.re[i], &re_bits, sizeof(U));
    std::memcpy(&v.im[i], &im_bits, sizeof(U));
  }
  const Cart<T> original = v;
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] { c.run(v.re.data(), v.im.data(), log2n); });
  set_control_word(kLinuxDefault);
  ASSERT_FALSE(fault.has_value()) << c.name;
  const bool writes = log2n >= 0 && log2n <= c.largest_log2n;
  const int n = writes ? 1 << log2n : 0;
  const U sign = U{1} << (8 * sizeof(U) - 1);
  for (int i = 0; i < size; ++i) {
    const bool mirrored = writes && i > n / 2 && i < n;
    const U want_re = bits(original.re[mirrored ? n - i : i]);
    const U want_im = mirrored ? bits(original.im[n - i]) ^ sign : bits(original.im[i]);
    ASSERT_EQ(bits(v.re[i]), want_re) << c.name << " Log2N " << log2n << " bin " << i;
    ASSERT_EQ(bits(v.im[i]), want_im) << c.name << " Log2N " << log2n << " bin " << i;
  }
  EXPECT_TRUE(v.guards_intact()) << c.name;
}

template <class T, class F, std::size_t kCases>
void expect_mirrors(const MirrorCase<F> (&cases)[kCases]) {
  for (const MirrorCase<F>& c : cases) {
    for (int log2n : {0, 1, 2, 3, 4, 5, 10}) expect_mirror<T>(c, log2n, 1 << log2n);
    for (int log2n : {-1, 31, 64, std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max()}) {
      expect_mirror<T>(c, log2n, 4);
    }
  }
}

TEST(RealFftTest, NegativeFrequenciesAreMirroredConjugates) {
  FpuStateRestorer restore;
  expect_mirrors<float>(kFloatMirrors);
  expect_mirrors<double>(kDoubleMirrors);
  // The 16-bit length of MakeNegFreq_D_1_P covers 2^15; above it nothing.
  expect_mirror<double>(kDoubleMirrors[1], 15, 1 << 15);
  expect_mirror<double>(kDoubleMirrors[1], 16, 1 << 16);
  expect_mirror<double>(kDoubleMirrors[0], 16, 1 << 16);
}

// Log2N = 2 writes bin 3 only, as the conjugate of bin 1.
TEST(RealFftTest, NegativeFrequenciesOfFourBins) {
  GuardedVector<float> re{1, 2, 3, 4}, im{5, 6, 7, 8};
  MakeNegFreq_S_1(re.data(), im.data(), 2);
  EXPECT_EQ(re[3], 2);
  EXPECT_EQ(im[3], -6);
  EXPECT_TRUE(re[2] == 3 && im[2] == 7 && re[0] == 1 && im[0] == 5);
}

// The guarded kernel clears the caller's exception flags and leaves the
// module word at the caller's word, like every guarded export.
TEST(RealFftTest, GuardedMirrorClearsFlags) {
  FpuStateRestorer restore;
  GuardedVector<float> re(16), im(16);
  set_control_word(kWindowsDefault);
  raise_masked_flags();
  MakeNegFreq_S_1_P(re.data(), im.data(), 4);
  EXPECT_EQ(exception_flags(), 0);
  EXPECT_EQ(control_word(), kWindowsDefault);
}

}  // namespace
}  // namespace korva::test
