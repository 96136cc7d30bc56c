// Thresholds: bit-exact results against a model on random and special inputs
// under every masked control word, the NaN rule, the integer products'
// truncation and wrap, and faults at the element that raises.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/ReferenceArithmetic.h"
#include "vector_math/ExtremesTestInputs.h"

namespace korva::test {
namespace {

// ---- The model.

template <class T>
bool below(const T& x, const T& threshold) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::isnan(x) || std::isnan(threshold) || x < threshold;
  } else {
    return x < threshold;
  }
}
template <class T>
bool above(const T& x, const T& threshold) {
  if constexpr (std::is_floating_point_v<T>) {
    return !std::isnan(x) && !std::isnan(threshold) && x > threshold;
  } else {
    return x > threshold;
  }
}

template <class T>
T quieted(const T& nan) {
  auto b = bits(nan);
  b |= decltype(b){1} << (std::numeric_limits<T>::digits - 2);
  return std::bit_cast<T>(b);
}

// fraction × x as the unit forms it under mode (exact product rounded once to
// the precision control's width), truncated toward zero to 64 bits; INT64_MIN,
// the integer indefinite, where the product is NaN or out of range.
std::int64_t truncated_product(float fraction, std::int32_t x, X87Mode mode) {
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  if (std::isnan(fraction) || (std::isinf(fraction) && x == 0)) return kIndefinite;
  if (std::isinf(fraction)) return kIndefinite;
  const std::uint32_t f = bits(fraction);
  const bool negative = (f >> 31 != 0) != (x < 0);
  const std::uint32_t biased = f >> 23 & 0xFF;
  const std::uint64_t m = (f & 0x7FFFFF) | (biased ? 0x800000u : 0);
  int exponent = (biased ? static_cast<int>(biased) : 1) - 150;
  std::uint64_t n = m * (x < 0 ? -std::int64_t{x} : std::int64_t{x});
  if (n == 0) return 0;
  const int width = std::bit_width(n), precision = static_cast<int>(mode.precision);
  if (width > precision) {
    const int shift = width - precision;
    const std::uint64_t rest = n & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    std::uint64_t q = n >> shift;
    bool up = false;
    switch (mode.rounding) {
      case Rounding::Nearest:
        up = rest > half || (rest == half && (q & 1));
        break;
      case Rounding::Down:
        up = negative && rest != 0;
        break;
      case Rounding::Up:
        up = !negative && rest != 0;
        break;
      case Rounding::TowardZero:
        break;
    }
    n = q + up;
    exponent += shift;
  }
  std::uint64_t magnitude;
  if (exponent >= 0) {
    if (exponent > 63 || n > (std::uint64_t{1} << 63) >> exponent) return kIndefinite;
    magnitude = n << exponent;
  } else {
    magnitude = exponent <= -64 ? 0 : n >> -exponent;
  }
  if (magnitude > std::uint64_t{1} << 63 || (magnitude == std::uint64_t{1} << 63 && !negative)) {
    return kIndefinite;
  }
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

enum class Family { Low, LowFract, High };

// The element after the export, in the model.
template <class T, class Third>
T model_element(Family family, const T& x, const T& threshold, const Third& third, X87Mode mode) {
  if constexpr (std::is_same_v<T, Third>) {
    if (family == Family::High) return above(x, threshold) ? third : x;
    if (family == Family::Low) return below(x, threshold) ? third : x;
  }
  if (!below(x, threshold)) return x;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(x)) return quieted(x);
    return x87_result(Operation::Multiply, static_cast<T>(third), x, mode);
  } else {
    const auto low = static_cast<std::uint64_t>(truncated_product(third, x, mode));
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(low));
  }
}

template <class T, class Third>
using Threshold = void(KORVA_CALL*)(T*, T, Third, std::int32_t);

// A NaN argument passed by value may travel through the unit on 32-bit x86,
// which quiets it: the random arguments are quiet NaNs at most.
template <class T>
T argument(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(v)) return quieted(v);
  }
  return v;
}

template <class T, class Third>
void expect_matches_model(const char* name, Family family, Threshold<T, Third> export_fn,
                          InputSource& source) {
  constexpr int kElements = 40;
  for (std::uint16_t cw : kMaskedWords) {
    const X87Mode mode = X87Mode::from_control_word(cw);
    for (int round = 0; round < 12; ++round) {
      set_control_word(kLinuxDefault);
      const Inputs inputs = source.make(kElements, true);
      const std::vector<T>& v = of<T>(inputs);
      GuardedVector<T> g(kElements);
      std::memcpy(g.data(), v.data(), kElements * sizeof(T));
      T threshold;
      if constexpr (std::is_floating_point_v<T>) {
        threshold = argument(source.pick_float<T>(round % 4 == 0));
      } else {
        threshold = source.pick_int<T>();
      }
      Third third;
      if constexpr (std::is_same_v<T, Third> && !std::is_floating_point_v<T>) {
        third = source.pick_int<T>();
      } else if (family == Family::LowFract) {
        // Mostly within ±1.5; at times any value (huge, tiny, infinite; NaN
        // for the integer forms, whose products it makes invalid).
        third = source.pick(0, 3)
                    ? static_cast<Third>(std::ldexp(source.pick(-(3 << 20), 3 << 20), -21))
                    : argument(source.pick_float<Third>(!std::is_floating_point_v<T>));
      } else {
        third = argument(source.pick_float<Third>(true));
      }
      std::vector<T> expected(kElements);
      for (int i = 0; i < kElements; ++i) {
        expected[i] = model_element(family, v[i], threshold, third, mode);
      }
      set_control_word(cw);
      export_fn(g.data(), threshold, third, kElements);
      set_control_word(kLinuxDefault);
      ASSERT_TRUE(g.guards_intact()) << name;
      for (int i = 0; i < kElements; ++i) {
        ASSERT_EQ(bits(g[i]), bits(expected[i]))
            << name << " under " << hex(cw) << ": element " << i << " " << v[i] << ", threshold "
            << threshold << ", third argument " << third;
      }
    }
  }
}

TEST(ThresholdsTest, ResultsMatchTheModelUnderEveryMaskedControlWord) {
  FpuStateRestorer restore;
  InputSource source;
#define CHECK_THRESHOLD(name, family) expect_matches_model(#name, family, name, source)
  CHECK_THRESHOLD(LowThresh_Int16_1, Family::Low);
  CHECK_THRESHOLD(LowThresh_Int32_1, Family::Low);
  CHECK_THRESHOLD(LowThresh_S_1, Family::Low);
  CHECK_THRESHOLD(LowThresh_D_1, Family::Low);
  CHECK_THRESHOLD(LowThreshFract_Int16_1, Family::LowFract);
  CHECK_THRESHOLD(LowThreshFract_Int32_1, Family::LowFract);
  CHECK_THRESHOLD(LowThreshFract_S_1, Family::LowFract);
  CHECK_THRESHOLD(LowThreshFract_D_1, Family::LowFract);
  CHECK_THRESHOLD(HiThresh_Int16_1, Family::High);
  CHECK_THRESHOLD(HiThresh_Int32_1, Family::High);
  CHECK_THRESHOLD(HiThresh_S_1, Family::High);
  CHECK_THRESHOLD(HiThresh_D_1, Family::High);
#undef CHECK_THRESHOLD
}

TEST(ThresholdsTest, DocumentedExamples) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  GuardedVector<float> low{0.2f, 0.5f, 0.7f}, fract{0.5f, 2.0f};
  LowThresh_S_1(low.data(), 0.5f, 0.0f, 3);
  EXPECT_EQ(low[0], 0.0f);
  EXPECT_EQ(low[1], 0.5f);
  EXPECT_EQ(low[2], 0.7f);
  LowThreshFract_S_1(fract.data(), 1.0f, 0.25f, 2);
  EXPECT_EQ(fract[0], 0.125f);
  EXPECT_EQ(fract[1], 2.0f);
  GuardedVector<std::int16_t> hi{50, 100, 150}, wf{3, -7, 20};
  HiThresh_Int16_1(hi.data(), 100, 100, 3);
  EXPECT_EQ(hi[0], 50);
  EXPECT_EQ(hi[1], 100);
  EXPECT_EQ(hi[2], 100);
  LowThreshFract_Int16_1(wf.data(), 10, 0.5f, 3);
  EXPECT_EQ(wf[0], 1);
  EXPECT_EQ(wf[1], -3);
  EXPECT_EQ(wf[2], 20);
  EXPECT_TRUE(low.guards_intact() && fract.guards_intact() && hi.guards_intact() &&
              wf.guards_intact());
}

// A NaN is below every threshold and above none: LowThresh replaces it (every
// element when the threshold is a NaN), LowThreshFract multiplies it, and
// HiThresh keeps it bit for bit, signalling ones too.
TEST(ThresholdsTest, NaNsAreBelowEveryThresholdAndAboveNone) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  const float qnan = std::bit_cast<float>(0xFFC01234u);
  const std::uint32_t snan = 0x7FA00001u;
  GuardedVector<float> v(3);
  const auto reset = [&] {
    v[0] = 1.0f;
    std::memcpy(&v[1], &snan, 4);
    v[2] = 5.0f;
  };
  reset();
  HiThresh_S_1(v.data(), 2.0f, -1.0f, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(bits(v[1]), snan);
  EXPECT_EQ(v[2], -1.0f);
  reset();
  HiThresh_S_1(v.data(), qnan, -1.0f, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[2], 5.0f);
  reset();
  LowThresh_S_1(v.data(), 2.0f, -1.0f, 3);
  EXPECT_EQ(v[0], -1.0f);
  EXPECT_EQ(v[1], -1.0f);
  EXPECT_EQ(v[2], 5.0f);
  reset();
  LowThresh_S_1(v.data(), qnan, 8.0f, 3);
  EXPECT_EQ(v[0], 8.0f);
  EXPECT_EQ(v[1], 8.0f);
  EXPECT_EQ(v[2], 8.0f);
  reset();
  LowThreshFract_S_1(v.data(), 2.0f, 0.5f, 3);
  EXPECT_EQ(v[0], 0.5f);
  EXPECT_EQ(bits(v[1]), 0x7FE00001u);  // quieted on its way through the unit
  EXPECT_EQ(v[2], 5.0f);
  GuardedVector<double> d{-std::numeric_limits<double>::quiet_NaN(), 3.0};
  LowThresh_D_1(d.data(), -1e300, 0.0, 2);
  EXPECT_EQ(bits(d[0]), bits(0.0));
  EXPECT_EQ(d[1], 3.0);
  EXPECT_TRUE(v.guards_intact() && d.guards_intact());
}

#ifdef __x86_64__
// Here the replacement reaches the export in a register, signalling bits and
// all (a 32-bit caller's own push may pass it through the unit).
TEST(ThresholdsTest, ReplacementIsCopiedBitForBit) {
  FpuStateRestorer restore;
  set_control_word(kUnmasked);
  const float snan_f = std::bit_cast<float>(0x7FA00001u);
  const double snan_d = std::bit_cast<double>(0xFFF4000000000001ull);
  GuardedVector<float> f{1.0f, 3.0f};
  GuardedVector<double> d{1.0, 3.0};
  EXPECT_FALSE(run_catching_fault([&] {
    LowThresh_S_1(f.data(), 2.0f, snan_f, 2);
    HiThresh_D_1(d.data(), 2.0, snan_d, 2);
  }));
  EXPECT_EQ(bits(f[0]), 0x7FA00001u);
  EXPECT_EQ(f[1], 3.0f);
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(bits(d[1]), 0xFFF4000000000001ull);
  EXPECT_TRUE(f.guards_intact() && d.guards_intact());
}
#endif

// The integer forms: the product truncated toward zero whatever the rounding
// control, after rounding to the precision control's width, and wrapped to
// the element's low bits; invalid products store 0 where masked.
TEST(ThresholdsTest, IntegerProductsTruncateAndWrap) {
  FpuStateRestorer restore;
  struct Case {
    std::uint16_t cw;
    std::int32_t x;
    float fraction;
    std::int32_t i;  // the int32 result; the int16 one is the model's
  } cases[] = {
      {kDown, -7, 0.5f, -3},
      {kUp53, 7, 0.5f, 3},
      {kLinuxDefault, -20000, 3.0f, -60000},  // int16: 5536
      {kLinuxDefault, -1000000000, 4.0f, 294967296},
      {kLinuxDefault, 16777215, 3.0f, 50331645},
      {kSinglePrecision, 16777215, 3.0f, 50331644},  // rounded to 24 bits first
      {kLinuxDefault, -5, 1e30f, 0},                 // beyond 64 bits: invalid
      {kLinuxDefault, -5, std::numeric_limits<float>::infinity(), 0},
      {kLinuxDefault, -5, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    const auto x16 = static_cast<std::int16_t>(c.x);
    GuardedVector<std::int16_t> w{x16};
    GuardedVector<std::int32_t> i{c.x};
    set_control_word(c.cw);
    LowThreshFract_Int16_1(w.data(), 32767, c.fraction, 1);
    LowThreshFract_Int32_1(i.data(), 2147483647, c.fraction, 1);
    set_control_word(kLinuxDefault);
    const X87Mode mode = X87Mode::from_control_word(c.cw);
    EXPECT_EQ(w[0], static_cast<std::int16_t>(truncated_product(c.fraction, x16, mode)))
        << c.x << " * " << c.fraction;
    EXPECT_EQ(i[0], c.i) << c.x << " * " << c.fraction << " under " << hex(c.cw);
    EXPECT_TRUE(w.guards_intact() && i.guards_intact());
  }
}

// ---- Faults under 0x1332: the elements before the faulting one are stored as
// a masked run stores them, it and the later ones are left as they were.

constexpr int kElements = 5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <class T>
T element(double v) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::abs(v) > std::numeric_limits<T>::max()) return std::copysign(T{INFINITY}, T(v));
    return static_cast<T>(v);
  } else {
    return std::isnan(v) ? T{0} : static_cast<T>(v);
  }
}

enum class Run { None, Masked, Unmasked };

struct FaultCase {
  const char* name;
  // The case's elements in the export's type, before the call, after a call
  // under a masked word, or after the fault under 0x1332.
  std::function<std::vector<double>(const FaultCase&, Run)> run;
  FpFault fault;
  double elements[kElements];
  double threshold;
  double third;
  int faulting;
};

template <class T, class Third>
auto fault_run(Threshold<T, Third> export_fn) {
  return [export_fn](const FaultCase& c, Run run) {
    GuardedVector<T> v(kElements);
    for (int i = 0; i < kElements; ++i) v[i] = element<T>(c.elements[i]);
    const T threshold = element<T>(c.threshold);
    const Third third = element<Third>(c.third);
    if (run != Run::None) {
      set_control_word(run == Run::Unmasked ? kUnmasked : kLinuxDefault);
      const std::optional<FpFault> fault =
          run_catching_fault([&] { export_fn(v.data(), threshold, third, kElements); });
      set_control_word(kLinuxDefault);
      if (run == Run::Unmasked) {
        EXPECT_EQ(fault, c.fault) << (fault ? to_string(*fault) : "no fault");
      } else {
        EXPECT_FALSE(fault);
      }
    }
    EXPECT_TRUE(v.guards_intact());
    std::vector<double> stored;
    for (int i = 0; i < kElements; ++i) stored.push_back(static_cast<double>(v[i]));
    return stored;
  };
}

#define FAULT(name, ...) \
  { #name, fault_run(name), __VA_ARGS__ }
const FaultCase kFaultCases[] = {
    FAULT(LowThresh_S_1, FpFault::Invalid, {1, 5, kNaN, 0, 7}, 3, -1, 2),
    FAULT(LowThresh_D_1, FpFault::Invalid, {1, 5, kNaN, 0, 7}, 3, -1, 2),
    FAULT(LowThresh_D_1, FpFault::Invalid, {1, 5, 2, 0, kNaN}, 3, -1, 4),
    FAULT(LowThresh_S_1, FpFault::Invalid, {1, 5, 2, 0, 7}, kNaN, -1, 0),
    FAULT(HiThresh_S_1, FpFault::Invalid, {1, 5, kNaN, 0, 7}, 3, 9, 2),
    FAULT(HiThresh_D_1, FpFault::Invalid, {1, 5, kNaN, 0, 7}, 3, 9, 2),
    FAULT(LowThreshFract_S_1, FpFault::Invalid, {1, 5, kNaN, 0, 7}, 3, 0.5, 2),
    FAULT(LowThreshFract_D_1, FpFault::Invalid, {1, 5, kNaN, 0, 7}, 3, 0.5, 2),
    FAULT(LowThreshFract_S_1, FpFault::Overflow, {1, 5, -1e30, 0, 7}, 3, 1e30, 2),
    FAULT(LowThreshFract_D_1, FpFault::Overflow, {1, 5, -1e300, 0, 7}, 3, 1e300, 2),
    // Products beyond the 64-bit integer range.
    FAULT(LowThreshFract_Int16_1, FpFault::Invalid, {1, 5, -30000, 0, 7}, 3, 1e15, 2),
    FAULT(LowThreshFract_Int32_1, FpFault::Invalid, {1, 5, -2e9, 0, 7}, 3, 1e10, 2),
    FAULT(LowThreshFract_Int32_1, FpFault::Invalid, {1, 5, -2e9, 0, 7}, 3, kNaN, 0),
};
#undef FAULT

TEST(ThresholdsTest, CompiledLoopsFaultAtTheElementThatRaises) {
  FpuStateRestorer restore;
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> original = c.run(c, Run::None), masked = c.run(c, Run::Masked),
                              faulted = c.run(c, Run::Unmasked);
    for (int i = 0; i < kElements; ++i) {
      const double want = i < c.faulting ? masked[i] : original[i];
      EXPECT_EQ(bits(faulted[i]), bits(want)) << "element " << i;
    }
  }
}

}  // namespace
}  // namespace korva::test
