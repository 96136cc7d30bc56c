// The complete real transform as a host runs it: the samples split into even
// and odd ones, a complex transform of half the length, and the finishing
// step, against an accurate transform of the real signal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "korva.h"
#include "spectral/FftModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

// The spectrum of the real signal x through split, FFT_S_2 and FFT_Real_S_1.
GuardedVector<float> real_spectrum(const std::vector<float>& x, int log2n,
                                   GuardedVector<float>& im) {
  const std::size_t n = x.size(), half = n / 2;
  GuardedVector<float> even(half), odd(half), re(n);
  if (n >= 8) {
    DeInterlace_S_2(x.data(), even.data(), odd.data(), static_cast<std::int32_t>(n));
  } else {
    for (std::size_t i = 0; i < half; ++i) even[i] = x[2 * i], odd[i] = x[2 * i + 1];
  }
  GuardedVector<std::int32_t> reverse(half);
  GuardedVector<float> cos(log2n + 1), neg_sin(log2n + 1);
  MakeReverseBitsLUT(reverse.data(), log2n - 1);
  MakeSinCosLUT_S(neg_sin.data(), cos.data(), log2n - 1);
  FFT_S_2(even.data(), odd.data(), re.data(), im.data(), static_cast<std::int32_t>(half), log2n - 1,
          reverse.data(), cos.data(), neg_sin.data());
  FFT_Real_S_1(re.data(), im.data(), static_cast<std::int32_t>(n), 0);
  EXPECT_TRUE(even.guards_intact() && odd.guards_intact() && reverse.guards_intact());
  return re;
}

TEST(RealFftChainTest, MatchesAnAccurateTransformAtEveryLength) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
  for (int log2n = 1; log2n <= 15; ++log2n) {
    SCOPED_TRACE("N = 2^" + std::to_string(log2n));
    const std::size_t n = std::size_t{1} << log2n;
    std::vector<float> x(n), zeros(n, 0.0f);
    for (float& v : x) v = sample(rng);
    GuardedVector<float> im(n);
    const GuardedVector<float> re = real_spectrum(x, log2n, im);
    const auto exact = fft_model::reference_spectrum(x.data(), zeros.data(), n);
    long double largest = 0, error = 0;
    for (std::size_t k = 0; k < n; ++k) {
      largest = std::max(largest, std::hypot(exact[k].re, exact[k].im));
      error = std::max(error, std::hypot(re[k] - exact[k].re, im[k] - exact[k].im));
    }
    // The half-length transform's bound, and as much again for the last stage.
    const double allowed = std::numeric_limits<float>::epsilon() * std::max<double>(n, 8);
    EXPECT_LE(static_cast<double>(error / largest), allowed);
    // Bins 0 and N/2 of a real signal are real.
    EXPECT_EQ(bits(im[0]), 0u);
    EXPECT_EQ(bits(im[n / 2]), 0u);
    EXPECT_TRUE(re.guards_intact() && im.guards_intact());
  }
}

// An impulse has every bin 1 + j0; a cosine of bin 3 puts N/2 into bins 3 and N - 3.
TEST(RealFftChainTest, ImpulseAndCosine) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::vector<float> impulse(16, 0.0f);
  impulse[0] = 1.0f;
  GuardedVector<float> im(16);
  GuardedVector<float> re = real_spectrum(impulse, 4, im);
  for (int k = 0; k < 16; ++k) {
    EXPECT_FLOAT_EQ(re[k], 1.0f) << k;
    EXPECT_NEAR(im[k], 0.0f, 1e-7f) << k;
  }
  std::vector<float> wave(16);
  for (int i = 0; i < 16; ++i)
    wave[i] = static_cast<float>(std::cos(2 * std::numbers::pi * 3 * i / 16));
  re = real_spectrum(wave, 4, im);
  for (int k = 0; k < 16; ++k) {
    const float expected = k == 3 || k == 13 ? 8.0f : 0.0f;
    EXPECT_NEAR(re[k], expected, 1e-5f) << k;
    EXPECT_NEAR(im[k], 0.0f, 1e-5f) << k;
  }
}

}  // namespace
}  // namespace korva::test
