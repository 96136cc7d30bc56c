// Filter and window design: bit-exact against long-double transcriptions of
// the formulas under several control words, the length conventions, and the
// designed filters measured in the frequency domain.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "FilterModel.h"
#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

// The rounding and precision settings the model tests loop over. Such a test runs an export under
// one of these words, evaluates the long-double model under the same word, returns to the default
// and compares bit patterns, so a formula must match the library step by step and not just
// closely. Other tests check lengths through sentinel-filled buffers, or measure the designed taps
// as a frequency response.
constexpr std::uint16_t kWords[] = {kLinuxDefault, kWindowsDefault, kSinglePrecision, kTowardZero,
                                    kUp53};
constexpr double kSentinel = -123.25;
// The extreme count: subtracting one from it, or negating it, does not fit in 32 bits, so an
// export must reject it before doing such arithmetic.
constexpr int kInt32Min = std::numeric_limits<std::int32_t>::min();

// Gives every element a known value before an export runs, so that elements it leaves alone can be
// told from those it wrote.
template <class T>
GuardedVector<T> filled(std::size_t n, T value) {
  GuardedVector<T> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = value;
  return v;
}

// How many leading elements changed; the rest must still hold the sentinel.
int written(const GuardedVector<double>& v) {
  int n = 0;
  while (n < static_cast<int>(v.size()) && bits(v[n]) != bits(kSentinel)) ++n;
  // Continuing from the first untouched element catches a stray write after a gap, which the count
  // alone would hide.
  for (std::size_t i = n; i < v.size(); ++i) EXPECT_EQ(bits(v[i]), bits(kSentinel)) << i;
  EXPECT_TRUE(v.guards_intact());
  return n;
}

template <class T>
void expect_bits(const GuardedVector<T>& actual, const std::vector<T>& expected,
                 const std::string& what) {
  // A fatal check, since the loop below indexes both containers by the expected size. It leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Comparing bit patterns tells +0.0 from −0.0 and lets identical NaNs match, neither of which
    // a floating-point comparison does.
    EXPECT_EQ(bits(actual[i]), bits(expected[i]))
        << what << " tap " << i << ": " << actual[i] << " vs " << expected[i];
  }
  EXPECT_TRUE(actual.guards_intact()) << what;
}

// ---- Band-pass ----

std::vector<double> band_pass_model(int tap_count, double upper, double lower, bool quadrature) {
  const ExtendedConstants c = extended_constants();
  // Division truncates toward zero, which sets the length: 6 gives 5 / 2 = 2 and taps −2..2, so
  // five; 0 gives −1 / 2 = 0 and one tap; −1 gives −1, so the loop would run from 1 to −1 and adds
  // nothing.
  const int half = (tap_count - 1) / 2;
  std::vector<double> taps;
  for (int k = -half; k <= half; ++k) {
    const long double kk = k;
    if (k == 0) {
      taps.push_back(quadrature
                         ? 0.0
                         : unit::rounded<double>((upper - static_cast<long double>(lower)) / c.pi));
      continue;
    }
    // The reciprocal is rounded on its own and then multiplied. Dividing the difference by k·π
    // directly would round once less and could change the last bit.
    const long double reciprocal = 1.0L / (kk * c.pi);
    const long double difference = quadrature ? unit::cos(kk * upper) - unit::cos(kk * lower)
                                              : unit::sin(kk * upper) - unit::sin(kk * lower);
    taps.push_back(unit::rounded<double>(difference * reciprocal));
  }
  return taps;
}

TEST(BandPassTest, MatchesModelUnderEveryControlWord) {
  FpuStateRestorer restore;
  // The last band has its upper edge below its lower one, and the third starts at zero, where the
  // lower sine vanishes.
  const struct {
    double upper, lower;
  } bands[] = {{2.0, 0.5}, {0.3, 0.1}, {3.0, 0.0}, {0.25, 1.75}};
  constexpr int kTaps = 41;
  for (std::uint16_t cw : kWords) {
    for (const auto& band : bands) {
      for (int quadrature : {0, 1}) {
        // The word stays in force through the model call, so both sides round alike. It is reset
        // before the comparison so that test reporting runs under the default.
        set_control_word(cw);
        GuardedVector<double> taps(kTaps);
        CalcBPFilterCoeffs(kTaps, taps.data(), band.upper, band.lower, quadrature);
        const std::vector<double> expected =
            band_pass_model(kTaps, band.upper, band.lower, quadrature);
        set_control_word(kLinuxDefault);
        expect_bits(taps, expected, "under " + hex(cw) + (quadrature ? " quadrature" : ""));
      }
    }
  }
}

TEST(BandPassTest, TapCountGivesTheTapsWritten) {
  const struct {
    std::int32_t tap_count;
    int taps;
  } cases[] = {{5, 5}, {6, 5}, {0, 1}, {1, 1}, {2, 1}, {-1, 0}, {-2, 0}, {kInt32Min, 0}};
  // No case should write more than five taps, so the eight-element buffer always keeps sentinels
  // behind the last one.
  for (const auto& c : cases) {
    GuardedVector<double> taps = filled(8, kSentinel);
    CalcBPFilterCoeffs(c.tap_count, taps.data(), 2.0, 1.0, 0);
    EXPECT_EQ(written(taps), c.taps) << "TapCount " << c.tap_count;
  }
  // The single tap of a count of 0 is the centre, (upper − lower) / π.
  GuardedVector<double> centre(1);
  CalcBPFilterCoeffs(0, centre.data(), 2.0, 1.0, 0);
  EXPECT_EQ(bits(centre[0]), bits(band_pass_model(1, 2.0, 1.0, false)[0]));
}

TEST(BandPassTest, HalfBandTaps) {
  GuardedVector<double> taps(3);
  CalcBPFilterCoeffs(3, taps.data(), std::numbers::pi / 2, 0.0, 0);
  // At k = ±1 the formula is (sin(π/2) − sin 0) / π = 1/π, about 0.318; the centre is (π/2 − 0) /
  // π = 0.5.
  EXPECT_NEAR(taps[0], 1 / std::numbers::pi, 1e-16);
  EXPECT_NEAR(taps[1], 0.5, 1e-16);
  EXPECT_EQ(bits(taps[2]), bits(taps[0]));
}

TEST(BandPassTest, SymmetryEdgeSwapAndTheSixteenBitFlag) {
  constexpr int kTaps = 21, kCentre = 10;
  auto design = [](double upper, double lower, std::int32_t flag) {
    GuardedVector<double> taps(kTaps);
    CalcBPFilterCoeffs(kTaps, taps.data(), upper, lower, flag);
    return taps;
  };
  const GuardedVector<double> in_phase = design(1.9, 0.4, 0);
  const GuardedVector<double> quadrature = design(1.9, 0.4, 1);
  EXPECT_EQ(bits(quadrature[kCentre]), bits(0.0));
  // Sine and 1/k are both odd in k, so their product is even and the in-phase taps mirror exactly.
  // Cosine is even, so the quadrature taps change sign across the centre.
  for (int k = 1; k <= kCentre; ++k) {
    EXPECT_EQ(bits(in_phase[kCentre - k]), bits(in_phase[kCentre + k])) << k;
    EXPECT_EQ(bits(quadrature[kCentre - k]), bits(-quadrature[kCentre + k])) << k;
  }
  const GuardedVector<double> swapped = design(0.4, 1.9, 0);
  const GuardedVector<double> swapped_quadrature = design(0.4, 1.9, 1);
  for (int i = 0; i < kTaps; ++i) {
    EXPECT_EQ(bits(swapped[i]), bits(-in_phase[i])) << i;
    // Compared by value because negating the +0.0 centre gives −0.0, which is equal but has
    // different bits.
    EXPECT_EQ(swapped_quadrature[i], -quadrature[i]) << i;  // the centre stays +0.0
  }
  // Only the low 16 bits of the flag's slot count.
  EXPECT_TRUE(design(1.9, 0.4, 0x10000).same_bits(in_phase));
  EXPECT_TRUE(design(1.9, 0.4, -65536).same_bits(in_phase));
  // The low half of 0x18000 is 0x8000, which selects quadrature just as 1 does, although it is
  // negative when read as a signed 16-bit number.
  EXPECT_TRUE(design(1.9, 0.4, 0x18000).same_bits(quadrature));
}

// H(ω) = Σ h[n]·e^(−jω(n − centre)).
std::complex<double> response(const double* taps, int count, int centre, double omega) {
  std::complex<double> sum = 0;
  // Measuring n from the centre removes the filter's delay, so symmetric taps give a real response
  // and antisymmetric ones an imaginary one. The callers' checks on the real part and on ±j depend
  // on this.
  for (int n = 0; n < count; ++n) sum += taps[n] * std::polar(1.0, -omega * (n - centre));
  return sum;
}

TEST(BandPassTest, FrequencyResponseOfTheIdealDesign) {
  constexpr int kTaps = 255, kCentre = 127;
  constexpr double kLower = 0.6, kUpper = 1.8;
  GuardedVector<double> in_phase(kTaps), quadrature(kTaps);
  CalcBPFilterCoeffs(kTaps, in_phase.data(), kUpper, kLower, 0);
  CalcBPFilterCoeffs(kTaps, quadrature.data(), kUpper, kLower, 1);

  // 1.2 is the middle of the band from 0.6 to 1.8, farthest from the ripple at either edge.
  EXPECT_NEAR(response(in_phase.data(), kTaps, kCentre, 1.2).real(), 1.0, 0.01);
  double pass_peak = 0, stop_peak = 0;
  // Frequencies within 0.05 of an edge count for neither peak, because the gain is in transition
  // there. The flatness check keeps 0.1 away, since the ripple is largest next to the edges.
  for (double w = 0; w <= std::numbers::pi; w += 0.001) {
    const double gain = std::abs(response(in_phase.data(), kTaps, kCentre, w));
    if (w > kLower + 0.05 && w < kUpper - 0.05) pass_peak = std::max(pass_peak, gain);
    if (w < kLower - 0.05 || w > kUpper + 0.05) stop_peak = std::max(stop_peak, gain);
    if (w > kLower + 0.1 && w < kUpper - 0.1) {
      EXPECT_NEAR(gain, 1.0, 0.05) << w;
    }
  }
  EXPECT_LT(pass_peak, 1.1);   // Gibbs overshoot near the edges
  EXPECT_LT(stop_peak, 0.1);   // leakage, about −21 dB
  EXPECT_GT(stop_peak, 0.01);  // unwindowed: it does leak

  // The quadrature form answers j·sgn(ω) on the band: in-phase − j·quadrature
  // passes the positive side twice and blocks the negative one.
  for (double w : {0.9, 1.2, 1.5}) {
    // With an in-phase response near 1 on both sides and a quadrature response near j or −j, the
    // sum is 1 − j·j = 2 at +ω and 1 − j·(−j) = 0 at −ω.
    const auto h = [&](double omega) {
      return response(in_phase.data(), kTaps, kCentre, omega) -
             std::complex<double>(0, 1) * response(quadrature.data(), kTaps, kCentre, omega);
    };
    EXPECT_LT(std::abs(h(w) - 2.0), 0.05) << w;
    EXPECT_LT(std::abs(h(-w)), 0.05) << w;
    EXPECT_LT(std::abs(response(quadrature.data(), kTaps, kCentre, w) - std::complex<double>(0, 1)),
              0.05)
        << w;
  }
}

// ---- Band-stop ----

// The float32 copy's rule: the conversion under the caller's rounding, with
// ±3.4e38 where the unit reports that it overflows.
float saturated(double v) {
  const std::uint16_t cw = control_word();
  // The low six bits of the x87 control word mask its exceptions. Setting them turns an overflow
  // into a status flag instead of a fault, while the caller's rounding direction stays in force.
  set_control_word(cw | 0x3F);
  const float r = unit::rounded<float>(v);
  // Bit 0x08 is the overflow flag. Testing the result for infinity would not do: when rounding
  // toward zero, an overflowing conversion yields the largest finite float.
  const bool overflow = (status_word() & 0x08) != 0;
  set_control_word(cw);
  if (!overflow) return r;
  // The limit lies slightly below the largest float32, about 3.4028e38, so a value between the two
  // that converts without overflow is kept and may exceed the saturated one.
  return std::signbit(v) ? -3.4e38f : 3.4e38f;
}

struct BandStopTaps {
  std::vector<double> coeffs;
  std::vector<float> single;
};

// Builds a low-pass and a high-pass half and adds them. The order is one less than the tap count,
// so the window must hold at least order + 1 values.
BandStopTaps band_stop_model(int order, const std::vector<double>& window, double upper,
                             double lower) {
  const int centre = order / 2;
  std::vector<double> low(order + 1), high(order + 1);
  auto normalise = [](std::vector<double>& taps, long double numerator) {
    double sum = 0;
    // The running sum is rounded to double after each tap, so the result depends on adding from
    // the first tap to the last.
    for (double t : taps) sum = unit::rounded<double>(sum + static_cast<long double>(t));
    // A zero sum leaves the taps unscaled instead of dividing by zero. A NaN sum is not equal to
    // zero, so it goes on and turns every tap into NaN.
    if (sum == 0) return;
    const double gain = unit::rounded<double>(numerator / sum);
    for (double& t : taps) t = unit::rounded<double>(t * static_cast<long double>(gain));
  };
  for (int i = 0; i <= order; ++i) {
    const long double k = i - centre;
    // Here the window multiplies before the division by k, while the high-pass loop below divides
    // first. The two orders round differently, so making them uniform would break the bit match.
    low[i] = i == centre ? unit::rounded<double>(static_cast<long double>(lower) * window[i])
                         : unit::rounded<double>(unit::sin(k * lower) * window[i] / k);
  }
  normalise(low, 1.0L);
  for (int i = 0; i <= order; ++i) {
    const long double k = i - centre;
    high[i] = i == centre ? unit::rounded<double>(static_cast<long double>(upper) * window[i])
                          : unit::rounded<double>(unit::sin(k * upper) / k * window[i]);
  }
  // Scaling to a sum of −1 and then adding 1 at the centre turns a low-pass into a high-pass whose
  // taps sum to 0. The low half sums to 1, so the finished filter has unit gain at ω = 0. The
  // addition must follow the scaling.
  normalise(high, -1.0L);
  high[centre] = unit::rounded<double>(high[centre] + 1.0L);
  BandStopTaps out;
  for (int i = 0; i <= order; ++i) {
    out.coeffs.push_back(unit::rounded<double>(high[i] + static_cast<long double>(low[i])));
    out.single.push_back(saturated(out.coeffs.back()));
  }
  return out;
}

struct BandStopRun {
  GuardedVector<double> coeffs;
  GuardedVector<float> single;
};

BandStopRun band_stop(int order, const std::vector<double>& window, double upper, double lower) {
  // A negative order still gets four elements, so that a wrong write would land in the buffer and
  // be seen.
  const std::size_t n = order < 0 ? 4 : order + 1;
  BandStopRun run{filled(n, kSentinel), filled(n, 0.0f)};
  GuardedVector<double> w(window.size());
  for (std::size_t i = 0; i < window.size(); ++i) w[i] = window[i];
  // The window is passed from a guarded copy of exactly the caller's length, apart from the two
  // outputs.
  CalcBSFilterCoeffs(order, run.coeffs.data(), run.single.data(), w.data(), upper, lower, 0);
  return run;
}

std::vector<double> hamming(int n) {
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i)
    w[i] = n == 1 ? 1.0 : 0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (n - 1));
  return w;
}

TEST(BandStopTest, MatchesModelUnderEveryControlWord) {
  FpuStateRestorer restore;
  const struct { double upper, lower; } bands[] = {{2.0, 0.7}, {1.0, 0.2}};
  for (std::uint16_t cw :
       {kLinuxDefault, kWindowsDefault, kSinglePrecision, kTowardZero, kUp53, kUnmasked}) {
    for (int order : {0, 1, 2, 7, 20, 21}) {
      for (const auto& band : bands) {
        const std::vector<double> window = hamming(order + 1);
        set_control_word(cw);
        // Placeholder buffers let the lambda assign the real result, which must outlive
        // run_catching_fault.
        BandStopRun run{GuardedVector<double>(order + 1), GuardedVector<float>(order + 1)};
        const auto fault =
            run_catching_fault([&] { run = band_stop(order, window, band.upper, band.lower); });
        ASSERT_FALSE(fault.has_value()) << to_string(*fault);
        // Set again so that the model runs under the tested word whatever the fault-catching call
        // left in force.
        set_control_word(cw);
        const BandStopTaps expected = band_stop_model(order, window, band.upper, band.lower);
        set_control_word(kLinuxDefault);
        const std::string what = "order " + std::to_string(order) + " under " + hex(cw);
        expect_bits(run.coeffs, expected.coeffs, what);
        expect_bits(run.single, expected.single, what + " float32");
      }
    }
  }
}

TEST(BandStopTest, ThreeTapsWithAFlatWindow) {
  const double a = 0.5, b = 2.0;
  const BandStopRun run = band_stop(2, {1.0, 1.0, 1.0}, b, a);
  // Each half's sum before scaling: the centre tap is the edge itself and the two outer taps are
  // its sine. With a = 0.5 and b = 2 these are about 1.459 and 3.819, giving a centre near 0.819
  // and outer taps near 0.0905, which add up to 1.
  const double low = a + 2 * std::sin(a), high = b + 2 * std::sin(b);
  EXPECT_NEAR(run.coeffs[1], 1 - b / high + a / low, 1e-15);
  EXPECT_NEAR(run.coeffs[0], std::sin(a) / low - std::sin(b) / high, 1e-15);
  EXPECT_EQ(bits(run.coeffs[2]), bits(run.coeffs[0]));
  EXPECT_NEAR(run.coeffs[0] + run.coeffs[1] + run.coeffs[2], 1.0, 1e-15);
}

TEST(BandStopTest, OrderZeroWritesOneTapFromTheFirstWindowValue) {
  const BandStopRun run = band_stop(0, {0.75}, 2.0, 1.0);
  EXPECT_EQ(bits(run.coeffs[0]), bits(band_stop_model(0, {0.75}, 2.0, 1.0).coeffs[0]));
  // The low half scales 0.75 to 1; the high half scales 1.5 to −1 and gets 1 added, leaving 0. The
  // window value therefore cancels out.
  EXPECT_NEAR(run.coeffs[0], 1.0, 1e-15);
  EXPECT_TRUE(run.coeffs.guards_intact() && run.single.guards_intact());
  // A NaN cannot cancel, and the float32 copy must pass it on as NaN instead of saturating it.
  const BandStopRun nan = band_stop(0, {std::numeric_limits<double>::quiet_NaN()}, 2.0, 1.0);
  EXPECT_TRUE(std::isnan(nan.coeffs[0]));
  EXPECT_TRUE(std::isnan(nan.single[0]));
}

TEST(BandStopTest, NegativeOrderWritesNothing) {
  for (int order : {-1, -2, kInt32Min}) {
    const BandStopRun run = band_stop(order, {1.0, 1.0, 1.0, 1.0}, 2.0, 1.0);
    EXPECT_EQ(written(run.coeffs), 0) << order;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(run.single[i]), bits(0.0f));
  }
}

// Window [W, 0, −W]: both sums are exactly zero, so neither half is scaled,
// and the outer taps are far beyond the float32 range.
TEST(BandStopTest, ZeroSumsSkipScalingAndTheFloatCopySaturates) {
  FpuStateRestorer restore;
  const std::vector<double> window = {1e300, 0.0, -1e300};
  for (std::uint16_t cw : {kLinuxDefault, kUnmasked}) {
    set_control_word(cw);
    BandStopRun run{GuardedVector<double>(3), GuardedVector<float>(3)};
    const auto fault = run_catching_fault([&] { run = band_stop(2, window, 2.0, 1.0); });
    ASSERT_FALSE(fault.has_value()) << to_string(*fault);
    set_control_word(kLinuxDefault);
    // The window's centre is zero, so both halves have a zero centre and only the 1 added to the
    // high-pass remains.
    EXPECT_EQ(run.coeffs[1], 1.0);
    EXPECT_NEAR(run.coeffs[0], (std::sin(2.0) + std::sin(1.0)) * 1e300, 1e286);
    EXPECT_EQ(bits(run.coeffs[2]), bits(-run.coeffs[0]));
    // The bit pattern of 3.4e38f; the last tap has the same pattern with the sign bit set.
    EXPECT_EQ(bits(run.single[0]), 0x7F7FC99Eu);
    EXPECT_EQ(bits(run.single[1]), bits(1.0f));
    EXPECT_EQ(bits(run.single[2]), 0xFF7FC99Eu);
  }
}

// Outer taps of about 2W placed around the float32 limits: the largest
// float32, halfway to the next step, 2^128. Whether each saturates depends on
// the rounding direction.
TEST(BandStopTest, SaturationFollowsTheRoundingOfTheConversion) {
  FpuStateRestorer restore;
  const double largest = std::numeric_limits<float>::max();
  // A float32 step here is 2^104, so the second target lies a quarter step above the largest float
  // and the third three quarters. To nearest, the second rounds back and the third overflows;
  // toward zero neither does; upward both do. The last two are at or past 2^128 and overflow in
  // every direction.
  const double targets[] = {largest - 0x1p80, largest + 0x1p102, 0x1p128 - 0x1p102,
                            0x1p128 + 0x1p100, 1e39};
  const double right_angle = std::numbers::pi / 2;
  for (std::uint16_t cw : {kLinuxDefault, kTowardZero, kDown, kUp53}) {
    for (double target : targets) {
      // Both edges are a right angle, whose sine is 1, so each half contributes about target / 2
      // to the first tap. The opposite outer values make the sums zero, which keeps scaling from
      // changing the magnitude.
      const std::vector<double> window = {target / 2, 0.0, -target / 2};
      set_control_word(cw);
      const BandStopRun run = band_stop(2, window, right_angle, right_angle);
      const BandStopTaps expected = band_stop_model(2, window, right_angle, right_angle);
      set_control_word(kLinuxDefault);
      expect_bits(run.single, expected.single,
                  "target " + std::to_string(target) + " under " + hex(cw));
    }
  }
  // The model itself, for round to nearest.
  EXPECT_EQ(bits(saturated(largest + 0x1p102)), bits(std::numeric_limits<float>::max()));
  EXPECT_EQ(bits(saturated(0x1p128 - 0x1p102)), 0x7F7FC99Eu);
}

TEST(BandStopTest, FrequencyResponseWithAWindow) {
  constexpr int kOrder = 100, kCentre = 50;
  constexpr double kLower = 0.8, kUpper = 1.6;
  GuardedVector<double> window(kOrder + 1);
  // An order of 100 means 101 taps, so the window is one longer than the order. Type 1 is the
  // Hamming window.
  CalcWindowCoeffs_D(kOrder + 1, window.data(), 1);
  const BandStopRun run = band_stop(
      kOrder, std::vector<double>(window.data(), window.data() + kOrder + 1), kUpper, kLower);
  const double* taps = run.coeffs.data();
  EXPECT_NEAR(response(taps, kOrder + 1, kCentre, 0).real(), 1.0, 1e-12);
  for (double w = 0; w <= std::numbers::pi; w += 0.001) {
    const double gain = std::abs(response(taps, kOrder + 1, kCentre, w));
    // The window widens the transitions, so the checks stay at least 0.2 inside the edges at 0.8
    // and 1.6, and 0.25 outside them.
    if (w > 1.0 && w < 1.4) {
      EXPECT_LT(gain, 0.01) << w;  // −40 dB
    }
    if (w < 0.55 || w > 1.85) {
      EXPECT_NEAR(gain, 1.0, 0.01) << w;
    }
  }
}

// Compiled: an unmasked exception stops at the tap that raises it. An
// infinite upper edge is an invalid sine at the first off-centre high-pass
// tap, after the centre tap (infinity × window) was written.
TEST(BandStopTest, FaultStopsAtTheRaisingTap) {
  FpuStateRestorer restore;
  BandStopRun run{filled(2, kSentinel), filled(2, 0.0f)};
  GuardedVector<double> window{1.0, 1.0};
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] {
    // Order 1 puts the centre at 1 / 2 = 0, so the first tap is the centre and the second is the
    // one whose sine faults. The float32 output is still untouched at that point.
    CalcBSFilterCoeffs(1, run.coeffs.data(), run.single.data(), window.data(),
                       std::numeric_limits<double>::infinity(), 1.0, 0);
  });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(run.coeffs[0], std::numeric_limits<double>::infinity());
  EXPECT_EQ(bits(run.coeffs[1]), bits(kSentinel));
  EXPECT_EQ(bits(run.single[0]), bits(0.0f));
}

// A NaN window value makes the sum NaN. Compared with zero the way compiled
// code compares, it is not zero (so every tap is scaled by a NaN gain) and
// signals an invalid operation, which faults before any tap is written when
// unmasked.
TEST(BandStopTest, NaNSumIsAnOrderedComparison) {
  FpuStateRestorer restore;
  std::vector<double> window = hamming(5);
  window[1] = std::numeric_limits<double>::quiet_NaN();
  const BandStopRun masked = band_stop(4, window, 2.0, 1.0);
  // Only one window value is NaN, yet all five taps must be, because the gain derived from the sum
  // carries it to the others.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::isnan(masked.coeffs[i])) << i;
  GuardedVector<double> w(5), coeffs = filled(5, kSentinel);
  GuardedVector<float> single = filled(5, 0.0f);
  for (int i = 0; i < 5; ++i) w[i] = window[i];
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault(
      [&] { CalcBSFilterCoeffs(4, coeffs.data(), single.data(), w.data(), 2.0, 1.0, 0); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(written(coeffs), 0);
  EXPECT_EQ(bits(single[0]), bits(0.0f));
}

// ---- Windows ----

std::vector<double> window_model(int n, int type) {
  const ExtendedConstants c = extended_constants();
  const long double weights[4][4] = {
      {0.5L, 0.5L}, {0.54L, 0.46L}, {0.42L, 0.5L, 0.08L}, {0.35875L, 0.48829L, 0.14128L, 0.01168L}};
  // Types 0 and 1 use two weights, type 2 three and type 3 four; the unused places in a row are
  // zero.
  const int terms = type < 2 ? 2 : type + 1;
  const long double* a = weights[type];
  std::vector<double> w;
  for (int i = 0; i < n; ++i) {
    // Dividing by n − 1 puts the last value on the full period, so both ends are included. The
    // model needs n of at least 2.
    const long double intervals = n - 1;
    // The index is multiplied by the constant before the division, and the terms are added from
    // left to right with alternating signs. Regrouping either would change the rounding.
    long double v = a[0] - a[1] * unit::cos(i * c.two_pi / intervals);
    if (terms > 2) v = v + a[2] * unit::cos(i * c.four_pi / intervals);
    if (terms > 3) v = v - a[3] * unit::cos(i * c.six_pi / intervals);
    w.push_back(unit::rounded<double>(v));
  }
  return w;
}

TEST(WindowTest, MatchesModelUnderEveryControlWord) {
  FpuStateRestorer restore;
  for (std::uint16_t cw : kWords) {
    // 2 is the shortest length that is written at all, and it consists of the two end values
    // alone.
    for (int n : {2, 9, 64, 1001}) {
      for (int type = 0; type < 4; ++type) {
        set_control_word(cw);
        GuardedVector<double> w(n);
        CalcWindowCoeffs_D(n, w.data(), type);
        const std::vector<double> expected = window_model(n, type);
        set_control_word(kLinuxDefault);
        expect_bits(
            w, expected,
            "type " + std::to_string(type) + " length " + std::to_string(n) + " under " + hex(cw));
      }
    }
  }
}

TEST(WindowTest, EndsAndMiddle) {
  constexpr int n = 33;
  auto window = [](int type) {
    GuardedVector<double> w(n);
    CalcWindowCoeffs_D(n, w.data(), type);
    return w;
  };
  const GuardedVector<double> hann = window(0), hamming = window(1), blackman = window(2),
                              harris = window(3);
  EXPECT_EQ(hann[0], 0.0);
  EXPECT_NEAR(hann[n - 1], 0.0, 1e-17);
  // Index 16 of 33 is half the period, where the cosine is −1 and 0.5 + 0.5 = 1. At the ends the
  // cosines are 1, so the weights alternate in sign: 0.54 − 0.46 = 0.08 for type 1, and 0.35875 −
  // 0.48829 + 0.14128 − 0.01168 = 0.00006 for type 3.
  EXPECT_EQ(hann[n / 2], 1.0);
  EXPECT_NEAR(hamming[0], 0.08, 1e-17);
  EXPECT_NEAR(hamming[n - 1], 0.08, 1e-16);
  EXPECT_LT(std::abs(blackman[0]), 1e-17);
  EXPECT_LT(std::abs(blackman[n - 1]), 1e-16);
  EXPECT_NEAR(harris[0], 6.0e-5, 1e-17);
  EXPECT_NEAR(harris[n - 1], 6.0e-5, 1e-16);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(hann[i], hann[n - 1 - i], 1e-16) << i;
}

TEST(WindowTest, UnknownTypesAndLengthsOutsideTheRangeWriteNothing) {
  FpuStateRestorer restore;
  for (int type : {4, -1, 1000}) {
    GuardedVector<double> w = filled(8, kSentinel);
    CalcWindowCoeffs_D(8, w.data(), type);
    EXPECT_EQ(written(w), 0) << type;
  }
  // No 0/0 for a single value, even with invalid operations unmasked.
  set_control_word(kUnmasked);
  for (int n : {1, 0, -1, kInt32Min}) {
    GuardedVector<double> w = filled(4, kSentinel);
    const auto fault = run_catching_fault([&] { CalcWindowCoeffs_D(n, w.data(), 0); });
    EXPECT_FALSE(fault.has_value()) << n;
    EXPECT_EQ(written(w), 0) << n;
  }
  set_control_word(kLinuxDefault);
  // The longest accepted window has 65536 values. One more is refused outright, not shortened, and
  // the same still untouched buffer then serves the accepted length, with its last element showing
  // that the write ends there.
  GuardedVector<double> longest = filled(65537, kSentinel);
  CalcWindowCoeffs_D(65537, longest.data(), 0);
  EXPECT_EQ(written(longest), 0);
  CalcWindowCoeffs_D(65536, longest.data(), 0);
  EXPECT_EQ(written(longest), 65536);
  EXPECT_EQ(bits(longest[65535]), bits(longest[0]));
  EXPECT_EQ(bits(longest[65536]), bits(kSentinel));
  EXPECT_TRUE(longest.guards_intact());
}

}  // namespace
}  // namespace korva::test
