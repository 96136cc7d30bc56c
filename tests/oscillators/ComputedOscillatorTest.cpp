// The computed oscillator: the guarded kernels with their extended phase and the 2^60 reset,
// the compiled twins with their float64 phase stored at every sample and their precise faults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "korva.h"
#include "oscillators/OscillatorModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

template <class T>
using GenFreq = void(KORVA_CALL*)(double*, double, T*, T*, std::int32_t);

constexpr double kHuge = 1.7e308;

template <class T>
struct Output {
  GuardedVector<T> sine, cosine;
  explicit Output(std::size_t n) : sine(n), cosine(n) {}
  bool guards_intact() const { return sine.guards_intact() && cosine.guards_intact(); }
  bool same_bits(const Output& o) const {
    return sine.same_bits(o.sine) && cosine.same_bits(o.cosine);
  }
};

// The kernels: the phase kept in extended precision, written back once. Run under the word the
// kernel runs with.
template <class T>
double kernel_model(double phase, double increment, Output<T>& out) {
  long double x = phase;
  for (std::size_t i = 0; i < out.sine.size(); ++i) {
    out.sine[i] = static_cast<T>(unit::sin(x));
    out.cosine[i] = static_cast<T>(unit::cos(x));
    x = extended_sum(x, increment);
  }
  return static_cast<double>(x);
}

// The compiled twins: the phase rounded to float64 at every sample.
template <class T>
double loop_model(double phase, double increment, Output<T>& out) {
  for (std::size_t i = 0; i < out.sine.size(); ++i) {
    out.sine[i] = static_cast<T>(unit::sin(phase));
    out.cosine[i] = static_cast<T>(unit::cos(phase));
    phase = static_cast<double>(extended_sum(phase, increment));
  }
  return phase;
}

// A count-1 call, so the next kernel runs with this caller's precision and rounding.
void settle_module_word() {
  double phase = 0.0;
  float sine, cosine;
  GenFreq_S(&phase, 0.0, &sine, &cosine, 1);
}

struct PhaseCase {
  double phase, increment;
  int count;
};
constexpr PhaseCase kPhaseCases[] = {
    {0.0, 0.1, 64}, {1.234, -0.7, 33}, {1e5, 2.5, 200}, {-3e9, 1e-3, 50}, {0.5, 0.3, 1000}};

template <class T>
void expect_matches_models(GenFreq<T> kernel, GenFreq<T> loop) {
  for (std::uint16_t cw : kMaskedWords) {
    for (const PhaseCase& c : kPhaseCases) {
      SCOPED_TRACE(hex(cw) + " from " + std::to_string(c.phase));
      set_control_word(cw);
      Output<T> got(c.count), want(c.count);
      settle_module_word();
      double phase = c.phase;
      kernel(&phase, c.increment, got.sine.data(), got.cosine.data(), c.count);
      double want_phase = kernel_model(c.phase, c.increment, want);
      EXPECT_EQ(bits(phase), bits(want_phase));
      EXPECT_TRUE(got.same_bits(want) && got.guards_intact());

      phase = c.phase;
      loop(&phase, c.increment, got.sine.data(), got.cosine.data(), c.count);
      want_phase = loop_model(c.phase, c.increment, want);
      EXPECT_EQ(bits(phase), bits(want_phase));
      EXPECT_TRUE(got.same_bits(want) && got.guards_intact());
      EXPECT_EQ(control_word(), cw);
    }
  }
}

TEST(ComputedOscillatorTest, FloatOutputsMatchThePhaseModels) {
  FpuStateRestorer restore;
  expect_matches_models<float>(GenFreq_S, GenFreq_S_PAS);
}

TEST(ComputedOscillatorTest, DoubleOutputsMatchThePhaseModels) {
  FpuStateRestorer restore;
  expect_matches_models<double>(GenFreq_D, GenFreq_D_PAS);
}

// Over a long block the twin's float64 phase drifts from the kernel's extended one.
TEST(ComputedOscillatorTest, TwinDriftsFromTheKernel) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  settle_module_word();
  Output<double> a(1000), b(1000);
  double kernel_phase = 0.5, loop_phase = 0.5;
  GenFreq_D(&kernel_phase, 0.3, a.sine.data(), a.cosine.data(), 1000);
  GenFreq_D_PAS(&loop_phase, 0.3, b.sine.data(), b.cosine.data(), 1000);
  EXPECT_NE(kernel_phase, loop_phase);
  EXPECT_NEAR(kernel_phase, loop_phase, 1e-11);
}

TEST(ComputedOscillatorTest, QuarterTurnsGiveTheAxes) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  settle_module_word();
  const double quarter = std::numbers::pi / 2;
  const double sines[] = {0, 1, 0, -1}, cosines[] = {1, 0, -1, 0};
  auto check = [&](auto gen, auto& out, const char* name) {
    double phase = 0.0;
    gen(&phase, quarter, out.sine.data(), out.cosine.data(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(out.sine[i], sines[i], 1e-15) << name << " " << i;
      EXPECT_NEAR(out.cosine[i], cosines[i], 1e-15) << name << " " << i;
    }
    EXPECT_TRUE(out.guards_intact());
    return phase;
  };
  Output<float> f(4);
  Output<double> d(4);
  EXPECT_EQ(check(GenFreq_S, f, "GenFreq_S"), 4 * quarter);
  EXPECT_EQ(check(GenFreq_D, d, "GenFreq_D"), 4 * quarter);
  EXPECT_NEAR(check(GenFreq_S_PAS, f, "GenFreq_S_PAS"), 4 * quarter, 1e-15);
  EXPECT_NEAR(check(GenFreq_D_PAS, d, "GenFreq_D_PAS"), 4 * quarter, 1e-15);
}

// A stream of blocks against the C library's sine of the phase each sample should have: the
// unit's sine, and the phase's rounding, differ from it more as the phase grows.
TEST(ComputedOscillatorTest, StreamedToneMatchesAnIndependentSine) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  settle_module_word();
  const double increment = 0.3;
  double phase = 0.0;
  for (int block = 0; block < 20; ++block) {
    const long double start = phase;
    Output<double> out(256);
    GenFreq_D(&phase, increment, out.sine.data(), out.cosine.data(), 256);
    for (int i = 0; i < 256; ++i) {
      const long double at = start + static_cast<long double>(i) * increment;
      const double tolerance = 2e-16 + std::fabs(static_cast<double>(at)) * 1e-16;
      ASSERT_NEAR(out.sine[i], static_cast<double>(sinl(at)), tolerance) << block << " " << i;
      ASSERT_NEAR(out.cosine[i], static_cast<double>(cosl(at)), tolerance) << block << " " << i;
    }
    ASSERT_NEAR(phase, static_cast<double>(start + 256 * static_cast<long double>(increment)),
                1e-12);
  }
}

// Above 2^60 (or NaN) the kernels start again from 0, under the caller's word; the twins do
// not reset. 2^60 itself and negative phases are kept.
TEST(ComputedOscillatorTest, KernelsResetPhasesAbove2To60) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  settle_module_word();
  const double kLimit = 1152921504606846976.0;
  struct Case {
    double phase;
    bool reset;
  } cases[] = {{2 * kLimit, true},
               {std::nextafter(kLimit, 2 * kLimit), true},
               {std::numeric_limits<double>::infinity(), true},
               {std::numeric_limits<double>::quiet_NaN(), true},
               {kLimit, false},
               {-4 * kLimit, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    const double start = c.reset ? 0.0 : c.phase;
    Output<float> got(3), want(3);
    double phase = c.phase;
    GenFreq_S(&phase, 0.25, got.sine.data(), got.cosine.data(), 3);
    EXPECT_EQ(bits(phase), bits(kernel_model(start, 0.25, want)));
    EXPECT_TRUE(got.same_bits(want));
    Output<double> got_d(3), want_d(3);
    phase = c.phase;
    GenFreq_D(&phase, 0.25, got_d.sine.data(), got_d.cosine.data(), 3);
    EXPECT_EQ(bits(phase), bits(kernel_model(start, 0.25, want_d)));
    EXPECT_TRUE(got_d.same_bits(want_d));
  }
  Output<float> got(3), want(3);
  double phase = 2 * kLimit;
  GenFreq_S_PAS(&phase, 0.25, got.sine.data(), got.cosine.data(), 3);
  EXPECT_EQ(bits(phase), bits(loop_model(2 * kLimit, 0.25, want)));
  EXPECT_TRUE(got.same_bits(want));
  EXPECT_NE(bits(got.sine[0]), bits(0.0f));
}

// The reset test is an ordered comparison: a NaN phase, even a quiet one, is an invalid
// operation that a word unmasking it raises before anything is written.
TEST(ComputedOscillatorTest, NaNPhaseFaultsUnderAnUnmaskedWord) {
  FpuStateRestorer restore;
  Output<float> f(3);
  Output<double> d(3);
  const Output<float> f0 = f;
  const Output<double> d0 = d;
  for (int kernel = 0; kernel < 2; ++kernel) {
    double phase = std::numeric_limits<double>::quiet_NaN();
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] {
      if (kernel == 0) {
        GenFreq_S(&phase, 0.25, f.sine.data(), f.cosine.data(), 3);
      } else {
        GenFreq_D(&phase, 0.25, d.sine.data(), d.cosine.data(), 3);
      }
    });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, FpFault::Invalid);
    EXPECT_TRUE(std::isnan(phase));
  }
  EXPECT_TRUE(f.same_bits(f0) && f.guards_intact());
  EXPECT_TRUE(d.same_bits(d0) && d.guards_intact());
}

// A count of 0 or less does nothing at all: no reset either. GenFreq_D_PAS reads its count as
// unsigned; 2^31 and more (negative) is taken as a mistake and runs nothing.
TEST(ComputedOscillatorTest, CountBelowOneLeavesPhaseAndOutputsAlone) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  const double above_limit = 4611686018427387904.0;  // 2^62
  for (std::int32_t count : {0, -1, -4, std::numeric_limits<std::int32_t>::min()}) {
    Output<float> f(4);
    Output<double> d(4);
    const Output<float> f0 = f;
    const Output<double> d0 = d;
    double phase = above_limit;
    GenFreq_S(&phase, 1.0, f.sine.data(), f.cosine.data(), count);
    GenFreq_S_PAS(&phase, 1.0, f.sine.data(), f.cosine.data(), count);
    GenFreq_D(&phase, 1.0, d.sine.data(), d.cosine.data(), count);
    GenFreq_D_PAS(&phase, 1.0, d.sine.data(), d.cosine.data(), count);
    EXPECT_EQ(phase, above_limit) << count;
    EXPECT_TRUE(f.same_bits(f0) && d.same_bits(d0)) << count;
  }
}

// A twin from phase 1.0 with an increment of 1.7e308, under a word that unmasks overflow.
template <class T>
std::optional<FpFault> run_unmasked(GenFreq<T> twin, double& phase, Output<T>& out, int count) {
  phase = 1.0;
  set_control_word(kUnmasked);
  return run_catching_fault(
      [&] { twin(&phase, kHuge, out.sine.data(), out.cosine.data(), count); });
}

// The twins store sine, cosine and phase one by one and wait after each: an overflow stops at
// the store that raises it. Beyond 2^63 the unit returns the argument as its sine and cosine.
TEST(ComputedOscillatorTest, TwinsFaultAtTheStoreThatOverflows) {
  FpuStateRestorer restore;
  double phase;
  // Sample 1's sine is 1.7e308, too large for a float32.
  Output<float> f(3);
  auto fault = run_unmasked<float>(GenFreq_S_PAS, phase, f, 3);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow);
  EXPECT_EQ(phase, kHuge);
  EXPECT_NEAR(f.sine[0], std::sin(1.0), 1e-7);
  EXPECT_NEAR(f.cosine[0], std::cos(1.0), 1e-7);
  EXPECT_EQ(bits(f.sine[1]), 0xA5A5A5A5u);
  EXPECT_EQ(bits(f.cosine[1]), 0xA5A5A5A5u);

  // Sample 1 is stored whole; its phase, 3.4e308, the call's last store, is not.
  Output<double> d(3);
  fault = run_unmasked<double>(GenFreq_D_PAS, phase, d, 2);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow);
  EXPECT_EQ(phase, kHuge);
  EXPECT_EQ(d.sine[1], kHuge);
  EXPECT_EQ(d.cosine[1], kHuge);
  EXPECT_EQ(bits(d.sine[2]), 0xA5A5A5A5A5A5A5A5u);

  // The kernels mask everything: the same run completes with the default results (to nearest,
  // once the module word is this caller's).
  set_control_word(kUnmasked);
  settle_module_word();
  EXPECT_FALSE(run_unmasked<float>(GenFreq_S, phase, f, 3).has_value());
  EXPECT_EQ(control_word(), kUnmasked | kReservedBit);
  EXPECT_EQ(exception_flags(), 0);
  EXPECT_EQ(phase, std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace korva::test
