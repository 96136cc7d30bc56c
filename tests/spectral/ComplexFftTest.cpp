// The complex FFT: bit for bit against the step-by-step model under every
// control word, accuracy against an accurate reference, the small cases,
// faults under unmasked exceptions, and mismatched arguments staying inside
// the vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "korva.h"
#include "spectral/FftModel.h"
#include "spectral/uLookUpTables.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

using fft_model::Complex;

template <class T>
struct Tables {
  std::vector<std::int32_t> bit_reverse;
  std::vector<T> cos, neg_sin;
};

// Built by the exports, as a host builds them.
template <class T>
Tables<T> tables_for(int log2n) {
  Tables<T> t{std::vector<std::int32_t>(std::size_t{1} << log2n), std::vector<T>(log2n + 1),
              std::vector<T>(log2n + 1)};
  MakeReverseBitsLUT(t.bit_reverse.data(), log2n);
  if constexpr (sizeof(T) == 4) {
    MakeSinCosLUT_S(t.neg_sin.data(), t.cos.data(), log2n);
  } else {
    MakeSinCosLUT_D(t.neg_sin.data(), t.cos.data(), log2n);
  }
  return t;
}

template <class T>
void fft(const T* src_re, const T* src_im, T* dst_re, T* dst_im, std::int32_t n, std::int32_t log2n,
         const std::int32_t* bit_reverse, const T* cos, const T* neg_sin) {
  if constexpr (sizeof(T) == 4) {
    FFT_S_2(src_re, src_im, dst_re, dst_im, n, log2n, bit_reverse, cos, neg_sin);
  } else {
    FFT_D_2(src_re, src_im, dst_re, dst_im, n, log2n, bit_reverse, cos, neg_sin);
  }
}

template <class T>
struct Signal {
  explicit Signal(std::size_t n) : re(n), im(n) {}
  GuardedVector<T> re, im;
  std::size_t size() const { return re.size(); }
  bool guards_intact() const { return re.guards_intact() && im.guards_intact(); }
};

template <class T>
Signal<T> transformed(const Signal<T>& x, int log2n, const Tables<T>& t) {
  Signal<T> y(x.size());
  fft(x.re.data(), x.im.data(), y.re.data(), y.im.data(), static_cast<std::int32_t>(x.size()),
      log2n, t.bit_reverse.data(), t.cos.data(), t.neg_sin.data());
  return y;
}

template <class T>
Signal<T> random_signal(std::size_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Signal<T> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    x.re[i] = static_cast<T>(value(rng));
    x.im[i] = static_cast<T>(value(rng));
  }
  return x;
}

// Values that take other rounding and exception paths: large magnitudes
// that overflow in the sums, subnormals, signed zeros, infinities, and a
// NaN whose payload outranks the default NaN that infinities produce.
template <class T>
void add_specials(Signal<T>& x, std::mt19937_64& rng) {
  using L = std::numeric_limits<T>;
  T nan;
  if constexpr (sizeof(T) == 4) {
    nan = std::bit_cast<T>(std::uint32_t{0x7FE12345});
  } else {
    nan = std::bit_cast<T>(std::uint64_t{0x7FFC123456789ABC});
  }
  const T specials[] = {L::max(),       -L::max(), L::denorm_min(), -L::min(),
                        L::min() * 3,   T{0},      -T{0},           L::infinity(),
                        -L::infinity(), nan,       L::max() / 3,    L::epsilon()};
  const std::size_t n = x.size();
  for (std::size_t k = 0; k < n / 16 + 1; ++k) {
    auto& part = rng() & 1 ? x.re : x.im;
    std::memcpy(&part[rng() % n], &specials[rng() % std::size(specials)], sizeof(T));
  }
}

template <class T>
void expect_same_bits(const Signal<T>& got, const T* re, const T* im, const char* what) {
  int mismatches = 0;
  for (std::size_t k = 0; k < got.size() && mismatches < 5; ++k) {
    if (bits(got.re[k]) != bits(re[k]) || bits(got.im[k]) != bits(im[k])) {
      ADD_FAILURE() << what << ", bin " << k << ": " << std::hex << bits(got.re[k]) << " "
                    << bits(got.im[k]) << " expected " << bits(re[k]) << " " << bits(im[k]);
      ++mismatches;
    }
  }
  EXPECT_TRUE(got.guards_intact()) << what;
}

template <class T, class Index>
void expect_matches_model(const Signal<T>& x, int log2n, const Tables<T>& t, const Index* rev,
                          const Signal<T>& got, const char* what) {
  std::vector<T> re(x.size()), im(x.size());
  fft_model::transform(x.re.data(), x.im.data(), re.data(), im.data(), static_cast<int>(x.size()),
                       log2n, rev, t.cos.data(), t.neg_sin.data());
  expect_same_bits(got, re.data(), im.data(), what);
}

template <class T>
void expect_bit_exact_up_to(int max_log2n, std::uint16_t cw) {
  std::mt19937_64 rng(4242 + cw);
  for (int log2n = 0; log2n <= max_log2n; ++log2n) {
    SCOPED_TRACE(::testing::Message() << "N = 2^" << log2n << " under " << hex(cw));
    set_control_word(cw);
    const Tables<T> t = tables_for<T>(log2n);
    Signal<T> x = random_signal<T>(std::size_t{1} << log2n, rng);
    expect_matches_model(x, log2n, t, t.bit_reverse.data(), transformed(x, log2n, t), "random");
    add_specials(x, rng);
    expect_matches_model(x, log2n, t, t.bit_reverse.data(), transformed(x, log2n, t), "specials");
  }
}

class ComplexFftBitExactTest : public ::testing::TestWithParam<std::uint16_t> {
 protected:
  FpuStateRestorer restore_;
};

TEST_P(ComplexFftBitExactTest, Float32AtEveryLength) {
  expect_bit_exact_up_to<float>(14, GetParam());
}
TEST_P(ComplexFftBitExactTest, Float64AtEveryLength) {
  expect_bit_exact_up_to<double>(14, GetParam());
}

// Both fixed transforms against the model with the built-in tables, and
// against the general ones given those tables.
TEST_P(ComplexFftBitExactTest, Fixed2048IsTheGeneralTransformWithBuiltInTables) {
  using namespace korva::spectral;
  std::mt19937_64 rng(2048);
  set_control_word(GetParam());
  const std::vector<std::int32_t> widened(BitReverse2048.begin(), BitReverse2048.end());
  auto check = [&](auto zero, auto fixed, const auto& cos, const auto& neg_sin) {
    using T = decltype(zero);
    const Tables<T> t{widened, {cos.begin(), cos.end()}, {neg_sin.begin(), neg_sin.end()}};
    for (bool specials : {false, true}) {
      Signal<T> x = random_signal<T>(2048, rng);
      if (specials) add_specials(x, rng);
      Signal<T> y(2048);
      fixed(x.re.data(), x.im.data(), y.re.data(), y.im.data());
      expect_matches_model(x, 11, t, BitReverse2048.data(), y, "fixed against the model");
      const Signal<T> general = transformed(x, 11, t);
      expect_same_bits(y, general.re.data(), general.im.data(), "fixed against general");
    }
  };
  check(0.0f, FFT_2048_S_2, Cos2048_S, NegSin2048_S);
  check(0.0, FFT_2048_D_2, Cos2048_D, NegSin2048_D);
}

INSTANTIATE_TEST_SUITE_P(ControlWords, ComplexFftBitExactTest, ::testing::ValuesIn(kMaskedWords),
                         [](const auto& info) { return hex(info.param); });

TEST(ComplexFftBitExactTest, Float64AtLargerLengths) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(77);
  for (std::uint16_t cw : {kLinuxDefault, kWindowsDefault}) {
    set_control_word(cw);
    for (int log2n : {16, 18}) {
      SCOPED_TRACE(::testing::Message() << "N = 2^" << log2n << " under " << hex(cw));
      const Tables<double> t = tables_for<double>(log2n);
      const Signal<double> x = random_signal<double>(std::size_t{1} << log2n, rng);
      expect_matches_model(x, log2n, t, t.bit_reverse.data(), transformed(x, log2n, t), "random");
    }
  }
}

// Largest error over all bins, relative to the largest bin of the exact
// spectrum.
template <class T>
double relative_error(const Signal<T>& got, const std::vector<Complex>& exact) {
  long double largest = 0, error = 0;
  for (std::size_t k = 0; k < exact.size(); ++k) {
    largest = std::max(largest, std::hypot(exact[k].re, exact[k].im));
    error = std::max(error, std::hypot(got.re[k] - exact[k].re, got.im[k] - exact[k].im));
  }
  return static_cast<double>(error / largest);
}

// The twiddle recurrence drifts by about one rounding of T per step, and a
// stage of N points takes up to N/2 − 1 steps: the error grows like N·ε (it
// stays near 0.1·N·ε on random signals).
template <class T>
double allowed_error(std::size_t n) {
  return 0.5 * std::numeric_limits<T>::epsilon() * static_cast<double>(std::max<std::size_t>(n, 8));
}

template <class T>
void expect_accurate_up_to(int max_log2n) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::mt19937_64 rng(99);
  for (int log2n = 0; log2n <= max_log2n; ++log2n) {
    const std::size_t n = std::size_t{1} << log2n;
    const Tables<T> t = tables_for<T>(log2n);
    const Signal<T> x = random_signal<T>(n, rng);
    const auto exact = fft_model::reference_spectrum(x.re.data(), x.im.data(), n);
    const double error = relative_error(transformed(x, log2n, t), exact);
    EXPECT_LE(error, allowed_error<T>(n)) << "N = 2^" << log2n;
  }
}

TEST(ComplexFftAccuracyTest, Float32UpTo16384Points) { expect_accurate_up_to<float>(14); }
TEST(ComplexFftAccuracyTest, Float64UpTo2To20Points) { expect_accurate_up_to<double>(20); }

// At 2048 points: a few parts in a million of the largest bin in float32,
// the built-in tables' 15-digit steps included. The fixed transforms have no
// count: they write the 2048 elements of each destination and nothing else.
TEST(ComplexFftAccuracyTest, Fixed2048) {
  FpuStateRestorer restore;
  set_control_word(kWindowsDefault);
  std::mt19937_64 rng(5);
  auto check = [&](auto zero, auto fixed, double allowed) {
    using T = decltype(zero);
    const Signal<T> x = random_signal<T>(2048, rng);
    Signal<T> y(2048);
    fixed(x.re.data(), x.im.data(), y.re.data(), y.im.data());
    EXPECT_LE(relative_error(y, fft_model::reference_spectrum(x.re.data(), x.im.data(), 2048)),
              allowed);
    EXPECT_TRUE(y.guards_intact());
  };
  check(0.0f, FFT_2048_S_2, 1e-5);
  check(0.0, FFT_2048_D_2, 1e-12);
}

// A +sin table turns the transform around: twice gives N times the signal.
template <class T>
void expect_inverse_returns_signal(int log2n) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::mt19937_64 rng(11);
  const std::size_t n = std::size_t{1} << log2n;
  const Tables<T> forward = tables_for<T>(log2n);
  Tables<T> inverse = forward;
  for (T& v : inverse.neg_sin) v = -v;
  const Signal<T> x = random_signal<T>(n, rng);
  const Signal<T> back = transformed(transformed(x, log2n, forward), log2n, inverse);
  double error = 0;
  for (std::size_t i = 0; i < n; ++i) {
    error = std::max({error, std::fabs(back.re[i] / static_cast<double>(n) - x.re[i]),
                      std::fabs(back.im[i] / static_cast<double>(n) - x.im[i])});
  }
  EXPECT_LE(error, 2 * allowed_error<T>(n)) << "N = 2^" << log2n;
}

TEST(ComplexFftAccuracyTest, InverseReturnsNTimesTheSignal) {
  for (int log2n : {1, 5, 10, 14}) {
    expect_inverse_returns_signal<float>(log2n);
    expect_inverse_returns_signal<double>(log2n);
  }
}

// The sign convention: e^(+j2πn/N) lands in bin 1, e^(−j2πn/N) in bin N − 1.
TEST(ComplexFftAccuracyTest, RotationsLandInTheirBins) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  constexpr int kLog2n = 10;
  constexpr std::size_t kN = 1024;
  const Tables<double> t = tables_for<double>(kLog2n);
  for (double direction : {1.0, -1.0}) {
    Signal<double> x(kN);
    for (std::size_t i = 0; i < kN; ++i) {
      const long double angle = 2 * std::acos(-1.0L) * static_cast<long double>(i) / kN;
      x.re[i] = static_cast<double>(std::cos(angle));
      x.im[i] = static_cast<double>(direction * std::sin(angle));
    }
    const Signal<double> y = transformed(x, kLog2n, t);
    const std::size_t peak = direction > 0 ? 1 : kN - 1;
    for (std::size_t k = 0; k < kN; ++k) {
      const double want = k == peak ? static_cast<double>(kN) : 0.0;
      EXPECT_NEAR(y.re[k], want, 1e-9) << k;
      EXPECT_NEAR(y.im[k], 0.0, 1e-9) << k;
    }
  }
}

// 16384 float32 points is the largest length the host relies on; the
// transform also stays correct past it.
TEST(ComplexFftAccuracyTest, Float32PastSixteenThousandPoints) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::mt19937_64 rng(15);
  const Tables<float> t = tables_for<float>(15);
  const Signal<float> x = random_signal<float>(32768, rng);
  const auto exact = fft_model::reference_spectrum(x.re.data(), x.im.data(), 32768);
  EXPECT_LE(relative_error(transformed(x, 15, t), exact), allowed_error<float>(32768));
}

template <class T>
Signal<T> signal_of(std::initializer_list<double> re, std::initializer_list<double> im) {
  Signal<T> x(re.size());
  std::size_t i = 0;
  for (double v : re) x.re[i++] = static_cast<T>(v);
  i = 0;
  for (double v : im) x.im[i++] = static_cast<T>(v);
  return x;
}

template <class T>
void expect_exact_small_cases(std::uint16_t cw) {
  struct Case {
    int log2n;
    std::vector<double> re, im, want_re, want_im;
  };
  const Case cases[] = {
      {0, {-3.5}, {0.25}, {-3.5}, {0.25}},
      {1, {3, 5}, {1, -2}, {8, -2}, {-1, 3}},
      {2, {1, 2, 3, 4}, {0, 0, 0, 0}, {10, -2, -2, -2}, {0, 2, 0, -2}},
      {3,
       {1, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0, 0},
       std::vector<double>(8, 1.0),
       std::vector<double>(8, 0.0)},
  };
  for (const Case& c : cases) {
    const std::size_t n = c.re.size();
    Signal<T> x(n);
    for (std::size_t i = 0; i < n; ++i) {
      x.re[i] = static_cast<T>(c.re[i]);
      x.im[i] = static_cast<T>(c.im[i]);
    }
    set_control_word(kLinuxDefault);
    const Tables<T> t = tables_for<T>(c.log2n);
    set_control_word(cw);
    const Signal<T> y = transformed(x, c.log2n, t);
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_EQ(bits(y.re[k]), bits(static_cast<T>(c.want_re[k]))) << "N " << n << " bin " << k;
      EXPECT_EQ(bits(y.im[k]), bits(static_cast<T>(c.want_im[k]))) << "N " << n << " bin " << k;
    }
    EXPECT_TRUE(y.guards_intact());
  }
}

// Exact when rounding to nearest, with tables built at 64-bit precision: the
// residues of tables built at 53 or 24 bits (or a directed rounding) show.
TEST(ComplexFftSmallCasesTest, ExactResults) {
  FpuStateRestorer restore;
  for (std::uint16_t cw : {kLinuxDefault, kWindowsDefault, kSinglePrecision}) {
    SCOPED_TRACE(hex(cw));
    expect_exact_small_cases<float>(cw);
    expect_exact_small_cases<double>(cw);
  }
}

// A constant v: bin 0 is N·v, every other bin exactly +0 or −0.
TEST(ComplexFftSmallCasesTest, ConstantInputLeavesOnlyBinZero) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  for (int log2n : {4, 11}) {
    const std::size_t n = std::size_t{1} << log2n;
    Signal<float> x(n);
    for (std::size_t i = 0; i < n; ++i) {
      x.re[i] = 0.75f;
      x.im[i] = 0.0f;
    }
    const Signal<float> y = transformed(x, log2n, tables_for<float>(log2n));
    EXPECT_EQ(y.re[0], 0.75f * static_cast<float>(n));
    EXPECT_EQ(y.im[0], 0.0f);
    for (std::size_t k = 1; k < n; ++k) {
      EXPECT_EQ(y.re[k], 0.0f) << k;
      EXPECT_EQ(y.im[k], 0.0f) << k;
    }
  }
}

// Under a control word that unmasks overflow the exception is raised at the
// store that overflows: the butterfly's earlier stores are kept, that one and
// the later ones are not.
template <class T>
void expect_fault_at_the_overflowing_store() {
  const T big = std::numeric_limits<T>::max() / 4 * 3;
  const Signal<T> x = signal_of<T>({big, big}, {1, 2});
  const Tables<T> t = tables_for<T>(1);
  Signal<T> y(2);
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] {
    fft(x.re.data(), x.im.data(), y.re.data(), y.im.data(), 2, 1, t.bit_reverse.data(),
        t.cos.data(), t.neg_sin.data());
  });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow) << to_string(*fault);
  EXPECT_EQ(y.re[1], T{0});             // x0 − t, stored first
  EXPECT_EQ(y.im[1], T{-1});            // 1 − 2
  EXPECT_EQ(bits(y.re[0]), bits(big));  // x0 + t overflows: the copy stays
  EXPECT_EQ(y.im[0], T{1});             // never reached
  EXPECT_TRUE(y.guards_intact());
}

// The permuting copy moves a signalling NaN bit for bit, raising nothing; the
// first butterfly that loads it raises the invalid operation before it stores.
template <class T>
void expect_signalling_nan_copied_then_faulting() {
  using Bits = decltype(bits(T{}));
  const Bits signalling = sizeof(T) == 4 ? Bits(0x7FA00001) : Bits(0x7FF4000000000001);
  Signal<T> x = signal_of<T>({1, 0}, {2, 3});
  std::memcpy(&x.re[1], &signalling, sizeof(T));
  const Tables<T> t = tables_for<T>(1);
  for (std::int32_t log2n : {0, 1}) {
    Signal<T> y(2);
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] {
      fft(x.re.data(), x.im.data(), y.re.data(), y.im.data(), 2, log2n, t.bit_reverse.data(),
          t.cos.data(), t.neg_sin.data());
    });
    EXPECT_EQ(fault.has_value(), log2n == 1) << "Log2N " << log2n;
    if (fault) {
      EXPECT_EQ(*fault, FpFault::Invalid) << to_string(*fault);
    }
    EXPECT_EQ(bits(y.re[1]), signalling) << "Log2N " << log2n;
    EXPECT_EQ(y.im[1], T{3});
    EXPECT_EQ(y.re[0], T{1});
    EXPECT_EQ(y.im[0], T{2});
    EXPECT_TRUE(y.guards_intact());
  }
}

TEST(ComplexFftFaultTest, SignallingNaNIsCopiedAndFaultsInItsButterfly) {
  FpuStateRestorer restore;
  expect_signalling_nan_copied_then_faulting<float>();
  expect_signalling_nan_copied_then_faulting<double>();
}

TEST(ComplexFftFaultTest, OverflowStopsTheButterflyAtItsStore) {
  FpuStateRestorer restore;
  expect_fault_at_the_overflowing_store<float>();
  expect_fault_at_the_overflowing_store<double>();
}

// A host's mistakes stay inside the vectors of N elements and the table
// entries 1 … Log2N; the tables here are exactly that long, so the sanitized
// build also sees any read beyond them.
template <class T>
void expect_mismatches_stay_inside() {
  std::mt19937_64 rng(3);
  const Signal<T> x = random_signal<T>(16, rng);
  const Tables<T> t4 = tables_for<T>(4);
  const Signal<T> proper = transformed(x, 4, t4);

  // More stages than N has: the extra ones have no butterfly, and their
  // table entries are never read.
  for (std::int32_t log2n : {5, 12, 31, 40, std::numeric_limits<std::int32_t>::max()}) {
    const Signal<T> y = transformed(x, log2n, t4);
    expect_same_bits(y, proper.re.data(), proper.im.data(), "extra stages");
  }

  // N not a power of two: butterflies whose partner lies past N are left out.
  for (std::int32_t n : {3, 6, 11, 15}) {
    Signal<T> y(static_cast<std::size_t>(n));
    fft(x.re.data(), x.im.data(), y.re.data(), y.im.data(), n, 4, t4.bit_reverse.data(),
        t4.cos.data(), t4.neg_sin.data());
    EXPECT_TRUE(y.guards_intact()) << "N " << n;
  }

  // Table entries outside 0 … N − 1 copy nothing; the others are copied.
  Tables<T> broken = t4;
  broken.bit_reverse[1] = 16;
  broken.bit_reverse[2] = -1;
  broken.bit_reverse[3] = std::numeric_limits<std::int32_t>::min();
  Signal<T> y(16);
  fft(x.re.data(), x.im.data(), y.re.data(), y.im.data(), 16, 0, broken.bit_reverse.data(),
      broken.cos.data(), broken.neg_sin.data());
  EXPECT_TRUE(y.guards_intact());
  const Signal<T> untouched(16);
  for (std::size_t i = 0; i < 16; ++i) {
    const std::size_t m = static_cast<std::size_t>(t4.bit_reverse[i]);
    const bool copied = i == 0 || i > 3;
    EXPECT_EQ(bits(y.re[m]), bits(copied ? x.re[i] : untouched.re[m])) << i;
    EXPECT_EQ(bits(y.im[m]), bits(copied ? x.im[i] : untouched.im[m])) << i;
  }

  // No stages at all: only the permuting copy.
  for (std::int32_t log2n : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    Signal<T> z(16);
    fft(x.re.data(), x.im.data(), z.re.data(), z.im.data(), 16, log2n, t4.bit_reverse.data(),
        t4.cos.data(), t4.neg_sin.data());
    for (std::size_t i = 0; i < 16; ++i) {
      EXPECT_EQ(bits(z.re[t4.bit_reverse[i]]), bits(x.re[i]));
      EXPECT_EQ(bits(z.im[t4.bit_reverse[i]]), bits(x.im[i]));
    }
  }
}

TEST(ComplexFftMismatchTest, StaysInsideTheVectors) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  expect_mismatches_stay_inside<float>();
  expect_mismatches_stay_inside<double>();
}

}  // namespace
}  // namespace korva::test
