// FIR filters: FIR_S_2 against a float32 correlation built from the x87
// model's single operations, the I/Q filters against an extended
// multiply-add transcription, under every control word; the tap and length
// conventions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "FilterModel.h"
#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/ReferenceArithmetic.h"

namespace korva::test {
namespace {

// Filled into vectors before a call, so an element whose bits still equal it was not stored. The
// value is exact in float32.
constexpr float kSentinel = -77.5f;

// T is deduced from value, so the literal at the call picks the element type: 0.0f gives floats.
template <class T>
GuardedVector<T> filled(std::size_t n, T value) {
  GuardedVector<T> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = value;
  return v;
}

// Finite values of mixed sign over a range that cannot overflow a float32
// sum of a few dozen products, with exponents far enough apart to round.
GuardedVector<float> random_floats(std::size_t n, std::mt19937_64& rng) {
  // Magnitudes stay below 2^12 = 4096, so a product stays below 2^24. The narrowing to float
  // rounds under the control word in force, which is why the tests draw their data before setting
  // the word under test.
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 12);
  GuardedVector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    v[i] = static_cast<float>(std::ldexp(mantissa(rng), exponent(rng)));
  }
  return v;
}

// Holds both vectors FIR_S_2 writes, so a test can check values and guards after the call.
struct FirRun {
  GuardedVector<float> output, work;
};

// Runs FIR_S_2 on vectors filled with the sentinel. The input must hold count + tap_count − 1
// samples, because output j reads input[j] to input[j + tap_count − 1].
FirRun fir(const GuardedVector<float>& input, const GuardedVector<float>& taps, int tap_count,
           int count) {
  // A count or tap count of zero or less still gets one element. A negative int converted to
  // std::size_t would ask for a huge vector, and the one sentinel lets NoTapsGiveZeros see that
  // the work vector stays untouched.
  FirRun run{filled(count > 0 ? count : 1, kSentinel),
             filled(tap_count > 0 ? tap_count : 1, kSentinel)};
  FIR_S_2(input.data(), taps.data(), run.output.data(), run.work.data(), tap_count, count);
  return run;
}

TEST(FirTest, MatchesFloatCorrelationUnderEveryControlWord) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(911);
  for (std::uint16_t cw : kMaskedWords) {
    const X87Mode mode = X87Mode::from_control_word(cw);
    for (int tap_count : {1, 7, 32}) {
      constexpr int kCount = 40;
      // The last output, 39, reads up to input[39 + tap_count − 1], exactly the last element. With
      // 7 taps that is index 45 of 46.
      const GuardedVector<float> input = random_floats(kCount + tap_count - 1, rng);
      const GuardedVector<float> taps = random_floats(tap_count, rng);
      set_control_word(cw);
      const FirRun run = fir(input, taps, tap_count, kCount);
      // The model gets its rounding from mode and not from the control word, so the default can
      // return before it runs.
      set_control_word(kLinuxDefault);
      // Declared outside the output loop, so it ends up with the products of the last output,
      // which is what the work vector must hold after the call.
      std::vector<float> products(tap_count);
      for (int j = 0; j < kCount; ++j) {
        float sum = 0.0f;
        for (int t = 0; t < tap_count; ++t) {
          // Two roundings per tap: the product becomes a float before it is added, unlike in
          // iq_model, where the product stays extended.
          products[t] = x87_result(Operation::Multiply, input[j + t], taps[t], mode);
          sum = x87_result(Operation::Add, sum, products[t], mode);
        }
        // Comparing bits also tells −0 from +0, which a float comparison would not.
        ASSERT_EQ(bits(run.output[j]), bits(sum)) << "output " << j << " under " << hex(cw);
      }
      for (int t = 0; t < tap_count; ++t) EXPECT_EQ(bits(run.work[t]), bits(products[t])) << t;
      EXPECT_TRUE(run.output.guards_intact() && run.work.guards_intact());
    }
  }
}

TEST(FirTest, TapPlacement) {
  const GuardedVector<float> x{1, 2, 3, 4, 5, 6, 7};
  // Tap t multiplies input[j + t], so a lone last tap picks the newest sample, x[j + 2], and a
  // lone first tap picks x[j].
  const FirRun newest = fir(x, {0, 0, 1}, 3, 5);
  const FirRun oldest = fir(x, {1, 0, 0}, 3, 5);
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(newest.output[j], x[j + 2]) << j;
    EXPECT_EQ(oldest.output[j], x[j]) << j;
  }
  const GuardedVector<float> y{0.1f, 0.2f, 0.3f};
  const FirRun one = fir(y, {0.7f}, 1, 3);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(one.output[j], unit::rounded<float>(y[j] * 0.7L)) << j;
  // One tap means one work element, overwritten by each output. It ends with the third product,
  // which equals output 2 because that sum has no other term.
  EXPECT_EQ(one.work[0], one.output[2]);
}

TEST(FirTest, NoTapsGiveZeros) {
  // The most negative int is included because negating it or subtracting one from it does not fit
  // in 32 bits.
  for (int tap_count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    const FirRun run = fir({1, 2, 3, 4}, {5, 6}, tap_count, 4);
    // An empty sum must be +0, and the bit comparison rules out −0.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(bits(run.output[j]), bits(0.0f)) << tap_count;
    EXPECT_EQ(bits(run.work[0]), bits(kSentinel));
    EXPECT_TRUE(run.output.guards_intact() && run.work.guards_intact());
  }
}

// An overflowing product of output 1: output 0 stands, and the work vector
// holds output 1's products before the faulting one.
TEST(FirTest, UnmaskedOverflowStopsAtTheProduct) {
  FpuStateRestorer restore;
  const GuardedVector<float> input{1, 2, 3e38f, 4};
  const GuardedVector<float> taps{1, 10};
  // Built here instead of through fir(), which returns its vectors by value: a fault inside it
  // would lose the partial results checked below.
  FirRun run{filled<float>(3, kSentinel), filled<float>(2, kSentinel)};
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault(
      [&] { FIR_S_2(input.data(), taps.data(), run.output.data(), run.work.data(), 2, 3); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow);
  // 1·1 + 2·10 = 21. Output 1 then stores 2·1 = 2 in work[0] and faults on 3e38·10, which is above
  // the float32 maximum of about 3.4e38.
  EXPECT_EQ(run.output[0], 21.0f);
  EXPECT_EQ(bits(run.output[1]), bits(kSentinel));
  EXPECT_EQ(run.work[0], 2.0f);
  EXPECT_EQ(run.work[1], 20.0f);  // output 0's product: the faulting one is not stored
}

// ---- I/Q filters ----

// out := out + in × tap in extended precision, rounded to float32 at every step.
void iq_model(const GuardedVector<float>& input, const GuardedVector<float>& taps,
              std::vector<float>& output, int channel, int taps_used, int samples) {
  for (int j = 0; j < samples; ++j) {
    // A reference into the interleaved output, channel 0 being the even elements and 1 the odd
    // ones. The sum starts from the value already there.
    float& out = output[2 * j + channel];
    for (int t = 0; t < taps_used; ++t) {
      // Both channels use the even taps, and the input advances by two floats per tap, so a
      // channel never reads the other one's samples.
      out = unit::rounded<float>(out + static_cast<long double>(input[2 * j + channel + 2 * t]) *
                                           taps[2 * t]);
    }
  }
}

TEST(FirIqTest, MatchesExtendedMultiplyAddUnderEveryControlWord) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(4711);
  constexpr int kSamples = 30, kTapPairs = 9;
  for (std::uint16_t cw : kMaskedWords) {
    // The last Q output reads input[2·29 + 1 + 2·8] = input[75], the last of the 76 floats.
    const GuardedVector<float> input = random_floats(2 * (kSamples + kTapPairs - 1), rng);
    const GuardedVector<float> taps = random_floats(2 * kTapPairs, rng);
    const GuardedVector<float> start = random_floats(2 * kSamples, rng);
    // Three copies of one random start: a filter that overwrote instead of accumulating, or
    // touched the other channel, would show up.
    GuardedVector<float> i_only = start, q_only = start, both = start;
    set_control_word(cw);
    FIRI_S_2(input.data(), taps.data(), i_only.data(), 2 * kTapPairs, 2 * kSamples);
    // Lengths count floats, not pairs. The odd 19 and 61 must act like 18 and 60, so the same
    // model run serves as the expectation.
    FIRQ_S_2(input.data(), taps.data(), q_only.data(), 2 * kTapPairs + 1, 2 * kSamples + 1);
    FIRI_S_2(input.data(), taps.data(), both.data(), 2 * kTapPairs, 2 * kSamples);
    FIRQ_S_2(input.data(), taps.data(), both.data(), 2 * kTapPairs, 2 * kSamples);
    std::vector<float> expect_i(start.data(), start.data() + 2 * kSamples);
    std::vector<float> expect_q = expect_i;
    // Runs before the default word returns, since iq_model takes no mode and has to round under
    // cw.
    iq_model(input, taps, expect_i, 0, kTapPairs, kSamples);
    iq_model(input, taps, expect_q, 1, kTapPairs, kSamples);
    set_control_word(kLinuxDefault);
    for (int k = 0; k < 2 * kSamples; ++k) {
      const bool is_i = k % 2 == 0;
      ASSERT_EQ(bits(i_only[k]), bits(is_i ? expect_i[k] : start[k])) << k << " " << hex(cw);
      ASSERT_EQ(bits(q_only[k]), bits(is_i ? start[k] : expect_q[k])) << k << " " << hex(cw);
      ASSERT_EQ(bits(both[k]), bits(is_i ? expect_i[k] : expect_q[k])) << k << " " << hex(cw);
    }
    EXPECT_TRUE(i_only.guards_intact() && q_only.guards_intact() && both.guards_intact());
  }
}

// Close to the exact correlation, and accumulating onto the output.
TEST(FirIqTest, AgreesWithADoubleCorrelationAndAccumulates) {
  std::mt19937_64 rng(99);
  constexpr int kSamples = 16, kTapPairs = 5;
  const GuardedVector<float> input = random_floats(2 * (kSamples + kTapPairs - 1), rng);
  const GuardedVector<float> taps = random_floats(2 * kTapPairs, rng);
  GuardedVector<float> out = filled(2 * kSamples, 0.0f);
  FIRI_S_2(input.data(), taps.data(), out.data(), 2 * kTapPairs, 2 * kSamples);
  FIRQ_S_2(input.data(), taps.data(), out.data(), 2 * kTapPairs, 2 * kSamples);
  for (int k = 0; k < 2 * kSamples; ++k) {
    double exact = 0, scale = 0;
    for (int t = 0; t < kTapPairs; ++t) {
      exact += static_cast<double>(input[k + 2 * t]) * taps[2 * t];
      // The sum of magnitudes scales the tolerance, so cancelling terms do not make it too tight.
      // Five float32 roundings add at most about 5 · 2^-24 ≈ 3e-7 of it, below the 1e-6 allowed.
      scale += std::abs(static_cast<double>(input[k + 2 * t]) * taps[2 * t]);
    }
    EXPECT_NEAR(out[k], exact, scale * 1e-6) << k;
  }

  const GuardedVector<float> small{1, 2, 3, 4, 5, 6, 7, 8};
  // The 100s sit at odd positions, which are not read; a filter using them would miss the small
  // expected sums by far.
  const GuardedVector<float> small_taps{2, 100, 3, 100};
  GuardedVector<float> twice = filled(6, 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    FIRI_S_2(small.data(), small_taps.data(), twice.data(), 4, 6);
  }
  // Two passes double the sum: 2 · (2 + 9) = 22. Element 1 stays 0 because FIRQ_S_2 is not called
  // here.
  EXPECT_EQ(twice[0], 2 * (1 * 2 + 3 * 3));
  EXPECT_EQ(twice[2], 2 * (3 * 2 + 5 * 3));
  EXPECT_EQ(twice[4], 2 * (5 * 2 + 7 * 3));
  EXPECT_EQ(twice[1], 0);
}

TEST(FirIqTest, LengthsAreHalvedAndNegativeOnesDoNothing) {
  const GuardedVector<float> input{1, 2, 3, 4, 5, 6, 7, 8};
  const GuardedVector<float> taps{1, 0, 1, 0};
  // samples is the number of output floats expected to change, one per I/Q pair, since each filter
  // writes a single channel.
  const struct {
    std::uint32_t tap_length, iq_length;
    int samples;
  } cases[] = {{4, 0, 0},           {4, 1, 0},          {0, 6, 0},           {1, 6, 0},
               {4, 5, 2},           {5, 5, 2},          {0x80000000u, 6, 0}, {4, 0x80000000u, 0},
               {0xFFFFFFFFu, 6, 0}, {4, 0xFFFFFFFFu, 0}};
  for (const auto& c : cases) {
    for (auto filter : {FIRI_S_2, FIRQ_S_2}) {
      GuardedVector<float> out = filled(6, kSentinel);
      filter(input.data(), taps.data(), out.data(), c.tap_length, c.iq_length);
      int changed = 0;
      // With {4, 5}, FIRI_S_2 turns out[0] into −77.5 + 1 + 3 = −73.5 and out[2] into −77.5 + 3 +
      // 5 = −69.5, so two floats change.
      for (int k = 0; k < 6; ++k) changed += bits(out[k]) != bits(kSentinel);
      EXPECT_EQ(changed, c.samples) << c.tap_length << " " << c.iq_length;
      EXPECT_TRUE(out.guards_intact());
    }
  }
}

}  // namespace
}  // namespace korva::test
