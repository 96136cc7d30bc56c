// Searches for extremes: bit-exact results against a plain model on random
// and special inputs under every masked control word, the fixed starting
// values, and the cases the searches decide by themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "vector_math/ExtremesTestInputs.h"

namespace korva::test {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kInfinityF = std::numeric_limits<float>::infinity();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- The model: relational operators, bit operations and conversions done
// to nearest, corrected by one step for the other rounding modes.

enum class Mode { Nearest, Down, Up, TowardZero };
Mode mode_of(std::uint16_t cw) { return static_cast<Mode>((cw >> 10) & 3); }

// x (exact as a double) rounded to float in the mode.
float to_float(double x, Mode mode) {
  float f = static_cast<float>(x);
  if (std::isnan(x)) return f;
  const bool too_high = static_cast<double>(f) > x, too_low = static_cast<double>(f) < x;
  const bool down = mode == Mode::Down || (mode == Mode::TowardZero && x > 0);
  const bool up = mode == Mode::Up || (mode == Mode::TowardZero && x < 0);
  if (down && too_high) f = std::nextafter(f, -kInfinityF);
  if (up && too_low) f = std::nextafter(f, kInfinityF);
  return f;
}

template <class T>
bool less(T a, T b) {
  return std::isnan(a) || std::isnan(b) || a < b;
}
template <class T>
bool greater(T a, T b) {
  return !std::isnan(a) && !std::isnan(b) && a > b;
}

// |x| with the sign bit cleared; a NaN comes out of the unit quiet.
template <class T>
T magnitude(T x) {
  auto b = bits(x);
  using B = decltype(b);
  constexpr int kTop = sizeof(B) * 8 - 1;
  b &= static_cast<B>(~(B{1} << kTop));
  if (std::isnan(x)) b |= B{1} << (std::numeric_limits<T>::digits - 2);
  return std::bit_cast<T>(b);
}
// Integer magnitudes; the most negative value counts as the largest.
template <class T>
std::int64_t int_magnitude(T x) {
  const std::int64_t m = x < 0 ? -std::int64_t{x} : std::int64_t{x};
  return std::min<std::int64_t>(m, std::numeric_limits<T>::max());
}

// Scans like the searches: element i is taken when it beats the best.
template <class T, class Key, class KeyOf, class Beats, class Hold>
std::pair<Key, int> model_search(const std::vector<T>& v, Key initial, KeyOf key_of, Beats beats,
                                 Hold hold) {
  Key best = initial;
  int index = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Key key = key_of(v[i]);
    if (beats(key, best)) {
      best = hold(key);
      index = static_cast<int>(i);
    }
  }
  return {best, index};
}
const auto kSame = [](auto k) { return k; };
const auto kValue = [](auto x) { return x; };
const auto kLess = [](auto a, auto b) { return less(a, b); };
const auto kGreater = [](auto a, auto b) { return greater(a, b); };

// ---- The searches as cases: the export on guarded copies of the inputs, and
// the model; both give the result's bits.

// The result's bits, or the fault the call raised. The fault is caught inside,
// so that nothing the runner owns is left behind by it.
struct Outcome {
  std::uint64_t result = 0;
  std::optional<FpFault> fault;
};

struct SearchCase {
  const char* name;
  std::function<Outcome(const Inputs&, std::int32_t count)> run;
  std::function<std::uint64_t(const Inputs&, Mode)> model;
};

template <class R>
std::uint64_t result_bits(R r) {
  if constexpr (std::is_integral_v<R>) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(r));
  } else {
    return bits(r);
  }
}

template <class T, class R>
auto runner(R(KORVA_CALL* search)(const T*, std::int32_t)) {
  return [search](const Inputs& in, std::int32_t count) {
    const std::vector<T>& v = of<T>(in);
    GuardedVector<T> g(v.size());
    if (!v.empty()) std::memcpy(g.data(), v.data(), v.size() * sizeof(T));
    Outcome out;
    out.fault = run_catching_fault([&] { out.result = result_bits(search(g.data(), count)); });
    EXPECT_TRUE(g.guards_intact());
    EXPECT_TRUE(v.empty() || std::memcmp(g.data(), v.data(), v.size() * sizeof(T)) == 0)
        << "vector changed";
    return out;
  };
}

template <class T>
using Of = std::function<std::uint64_t(const std::vector<T>&, Mode)>;
template <class T>
auto model(Of<T> f) {
  return [f](const Inputs& in, Mode mode) { return f(of<T>(in), mode); };
}

// The rest is the model's body, over v and mode.
#define SEARCH(name, T, ...)                                                             \
  SearchCase {                                                                           \
#name, runner < T>(name),                                                            \
        model < T>([](const std::vector <T>& v, [[maybe_unused]] Mode mode) __VA_ARGS__) \
  }

template <class T>
std::uint64_t max_value(const std::vector<T>& v) {
  return result_bits(model_search(v, T{0}, kValue, kGreater, kSame).first);
}
template <class T>
std::uint64_t max_index(const std::vector<T>& v, T initial) {
  return result_bits(model_search(v, initial, kValue, kGreater, kSame).second);
}

const std::vector<SearchCase>& search_cases() {
  static const std::vector<SearchCase> cases = {
      SEARCH(MaxValue_16, std::int16_t, { return max_value(v); }),
      SEARCH(MaxValue_32, std::int32_t, { return max_value(v); }),
      SEARCH(MaxValue_S, float, { return max_value(v); }),
      SEARCH(MaxValue_D, double, { return max_value(v); }),
      SEARCH(MaxValueAbs_Int16, std::int16_t,
             {
               return result_bits(static_cast<std::int16_t>(
                   model_search(v, std::int64_t{0}, int_magnitude<std::int16_t>, kGreater, kSame)
                       .first));
             }),
      SEARCH(MaxValueAbs_Int32, std::int32_t,
             {
               return result_bits(static_cast<std::int32_t>(
                   model_search(v, std::int64_t{0}, int_magnitude<std::int32_t>, kGreater, kSame)
                       .first));
             }),
      SEARCH(
          MaxValueAbs_S, float,
          { return result_bits(model_search(v, 0.0f, magnitude<float>, kGreater, kSame).first); }),
      SEARCH(MaxValueAbs_D, double,
             {
               const auto as_float = [](double m) { return double{to_float(m, Mode::Nearest)}; };
               return result_bits(static_cast<float>(
                   model_search(v, 0.0, magnitude<double>, kGreater, as_float).first));
             }),
      SEARCH(MaxIndex_16, std::int16_t, { return max_index<std::int16_t>(v, -32767); }),
      SEARCH(MaxIndex_32, std::int32_t,
             { return max_index(v, std::numeric_limits<std::int32_t>::min()); }),
      SEARCH(MaxIndex_S, float, { return max_index(v, std::numeric_limits<float>::denorm_min()); }),
      SEARCH(MaxIndex_D, double,
             { return max_index(v, std::numeric_limits<double>::denorm_min()); }),
      SEARCH(MinValueAbs_Int16, std::int16_t,
             {
               return result_bits(static_cast<float>(
                   model_search(v, std::int64_t{32767}, int_magnitude<std::int16_t>, kLess, kSame)
                       .first));
             }),
      SEARCH(MinValueAbs_Int32, std::int32_t,
             {
               const std::int64_t best = model_search(v, std::int64_t{2147483647},
                                                      int_magnitude<std::int32_t>, kLess, kSame)
                                             .first;
               return result_bits(to_float(static_cast<double>(best), Mode::Nearest));
             }),
      SEARCH(
          MinValueAbs_S, float,
          { return result_bits(model_search(v, k3_4e38, magnitude<float>, kLess, kSame).first); }),
      SEARCH(MinValueAbs_D, double,
             {
               return result_bits(
                   to_float(model_search(v, k1_7e308, magnitude<double>, kLess, kSame).first,
                            Mode::Nearest));
             }),
  };
  return cases;
}

const SearchCase& search_case(const char* name) {
  for (const SearchCase& c : search_cases()) {
    if (std::string(c.name) == name) return c;
  }
  throw std::invalid_argument(name);
}

TEST(ExtremesTest, ResultsMatchTheModelUnderEveryMaskedControlWord) {
  FpuStateRestorer restore;
  InputSource source;
  for (int round = 0; round < 60; ++round) {
    const int n = round < 10 ? round : 1 + round * 3;
    set_control_word(kLinuxDefault);
    const Inputs in = source.make(n, true);
    for (const SearchCase& c : search_cases()) {
      for (std::uint16_t cw : kMaskedWords) {
        set_control_word(kLinuxDefault);
        const std::uint64_t expected = c.model(in, mode_of(cw));
        set_control_word(cw);
        const Outcome got = c.run(in, n);
        set_control_word(kLinuxDefault);
        ASSERT_FALSE(got.fault) << c.name;
        ASSERT_EQ(got.result, expected)
            << c.name << " under " << hex(cw) << ", " << n << " elements";
      }
    }
  }
}

// Every compare with a NaN is an invalid operation; other inputs raise
// nothing under 0x1332 (the float64 elements here fit a float32, and one is
// small), and the results are the masked ones.
TEST(ExtremesTest, OnlyNaNsRaiseInvalidWhereUnmasked) {
  FpuStateRestorer restore;
  InputSource source;
  set_control_word(kLinuxDefault);
  Inputs in = source.make(24, false);
  for (std::size_t k = 0; k < in.d.size(); ++k) in.d[k] = in.f[k];
  in.d[0] = 1.0;
  for (const SearchCase& c : search_cases()) {
    set_control_word(kLinuxDefault);
    const std::uint64_t expected = c.model(in, Mode::Nearest);
    set_control_word(kUnmasked);
    const Outcome got = c.run(in, 24);
    EXPECT_FALSE(got.fault) << c.name;
    EXPECT_EQ(got.result, expected) << c.name;
  }
  in.f[17] = std::numeric_limits<float>::quiet_NaN();
  in.d[17] = std::numeric_limits<double>::quiet_NaN();
  for (const SearchCase& c : search_cases()) {
    if (!std::string(c.name).ends_with("_S") && !std::string(c.name).ends_with("_D")) continue;
    set_control_word(kUnmasked);
    EXPECT_EQ(c.run(in, 24).fault, FpFault::Invalid) << c.name;
    set_control_word(kUnmasked);
    EXPECT_FALSE(c.run(in, 17).fault) << c.name;
  }
}

TEST(ExtremesTest, StartingValuesForCountsOfZeroOrLess) {
  FpuStateRestorer restore;
  struct Case {
    const char* name;
    std::uint64_t start;
  } cases[] = {
      {"MaxValue_16", 0},
      {"MaxValue_32", 0},
      {"MaxValue_S", 0},
      {"MaxValue_D", 0},
      {"MaxValueAbs_Int16", 0},
      {"MaxValueAbs_Int32", 0},
      {"MaxValueAbs_S", 0},
      {"MaxValueAbs_D", 0},
      {"MaxIndex_16", 0},
      {"MaxIndex_32", 0},
      {"MaxIndex_S", 0},
      {"MaxIndex_D", 0},
      {"MinValueAbs_Int16", bits(32767.0f)},
      {"MinValueAbs_Int32", bits(2147483648.0f)},
      {"MinValueAbs_S", 0x7F7FC99Eu},
  };
  set_control_word(kLinuxDefault);
  InputSource source;
  const Inputs in = source.make(4, true);
  for (const Case& c : cases) {
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
      set_control_word(kUnmasked);
      const Outcome got = search_case(c.name).run(in, count);
      EXPECT_FALSE(got.fault) << c.name;
      EXPECT_EQ(got.result, c.start) << c.name << " count " << count;
    }
  }
  // 2147483647 rounds to the nearest float, 2^31, whatever the caller's rounding.
  set_control_word(kTowardZero);
  EXPECT_EQ(MinValueAbs_Int32(nullptr, 0), 2147483648.0f);
}

// The starting 1.7e308 does not fit a float32: an overflow whenever no
// element is smaller, an empty vector included.
TEST(ExtremesTest, MinValueAbsDoubleOverflowsConvertingAStartBeyondFloat) {
  FpuStateRestorer restore;
  GuardedVector<double> big{1.7e308, -kInfinity}, small{1.7e308, -2.5};
  for (std::int32_t count : {0, -3}) {
    set_control_word(kLinuxDefault);
    EXPECT_EQ(MinValueAbs_D(big.data(), count), kInfinityF);
    // Rounded to nearest whatever the caller's rounding: infinity, with the
    // flags of that overflow, or its fault.
    clear_fpu();
    set_control_word(kTowardZero);
    EXPECT_EQ(MinValueAbs_D(big.data(), count), kInfinityF);
    EXPECT_EQ(exception_flags() & (kOverflowFlag | kPrecisionFlag), kOverflowFlag | kPrecisionFlag);
    for (std::uint16_t cw : {kUnmasked, std::uint16_t{kUnmasked | 0x0C00}}) {
      set_control_word(cw);
      const auto fault = run_catching_fault([&] { MinValueAbs_D(big.data(), count); });
      ASSERT_TRUE(fault.has_value());
      EXPECT_EQ(*fault, FpFault::Overflow);
    }
  }
  set_control_word(kUnmasked);
  EXPECT_EQ(run_catching_fault([&] { MinValueAbs_D(big.data(), 2); }), FpFault::Overflow);
  float r = 0;
  EXPECT_FALSE(run_catching_fault([&] { r = MinValueAbs_D(small.data(), 2); }));
  EXPECT_EQ(r, 2.5f);
  EXPECT_TRUE(big.guards_intact() && small.guards_intact());
}

TEST(ExtremesTest, MaxValueAbsDoubleHoldsItsBestAsFloat) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  // 1 + 2^-30 rounds to 1.0f; a later 1 + 2^-29 beats it exactly though it
  // rounds to the same float, and 1.0 itself does not.
  const double a = 1 + std::ldexp(1.0, -30), b = 1 + std::ldexp(1.0, -29);
  GuardedVector<double> v{a, -1.0, b};
  EXPECT_EQ(MaxValueAbs_D(v.data(), 3), 1.0f);
  GuardedVector<double> over{2.0, -1e39, 5e38};
  EXPECT_EQ(MaxValueAbs_D(over.data(), 3), kInfinityF);
  // Held and returned rounded to nearest, whatever the caller's rounding.
  set_control_word(kTowardZero);
  EXPECT_EQ(MaxValueAbs_D(over.data(), 3), kInfinityF);
  GuardedVector<double> three_quarters_up{1 + 0x1.8p-24};
  EXPECT_EQ(MaxValueAbs_D(three_quarters_up.data(), 1), 1 + 0x1p-23f);
  EXPECT_EQ(MinValueAbs_D(three_quarters_up.data(), 1), 1 + 0x1p-23f);
  GuardedVector<std::int32_t> odd{16777219};
  EXPECT_EQ(MinValueAbs_Int32(odd.data(), 1), 16777220.0f);
  set_control_word(kUnmasked);
  EXPECT_EQ(run_catching_fault([&] { MaxValueAbs_D(over.data(), 3); }), FpFault::Overflow);
  EXPECT_FALSE(run_catching_fault([&] { MaxValueAbs_D(over.data(), 1); }));
  EXPECT_TRUE(v.guards_intact() && over.guards_intact());
}

TEST(ExtremesTest, DocumentedExamples) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  GuardedVector<std::int16_t> neg16{-5, -7}, abs16{3, -9, 4}, idx16{1, 5, 5, 2},
      low16{-32767, -32768};
  EXPECT_EQ(MaxValue_16(neg16.data(), 2), 0);
  EXPECT_EQ(MaxValueAbs_Int16(abs16.data(), 3), 9);
  EXPECT_EQ(MaxIndex_16(idx16.data(), 4), 1);
  EXPECT_EQ(MaxIndex_16(low16.data(), 2), 0);
  GuardedVector<float> f1{-3.0f, 2.0f, 2.0f}, f2{-3.0f, -1.0f}, f3{-2.5f, 1.0f},
      f4{-3.0f, 2.0f, -0.5f}, f5{-2.0f, -1.0f, 0.0f}, f6{-2.0f, 0.5f};
  EXPECT_EQ(MaxValue_S(f1.data(), 3), 2.0f);
  EXPECT_EQ(bits(MaxValue_S(f2.data(), 2)), bits(0.0f));
  EXPECT_EQ(MaxValueAbs_S(f3.data(), 2), 2.5f);
  EXPECT_EQ(MinValueAbs_S(f4.data(), 3), 0.5f);
  EXPECT_EQ(MaxIndex_S(f5.data(), 3), 0);
  EXPECT_EQ(MaxIndex_S(f6.data(), 2), 1);
  EXPECT_EQ(MaxIndex_S(f1.data(), 3), 1);  // the first of equal maxima
  EXPECT_TRUE(neg16.guards_intact() && f1.guards_intact() && f6.guards_intact());
}

// NaNs: never taken by the max searches; taken by MinValueAbs and replaced
// by the next element, so only a NaN in the last element is the result.
TEST(ExtremesTest, NaNElementsFollowTheComparisonRule) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  const float qnan = std::bit_cast<float>(0xFFC01234u);
  const float snan = std::bit_cast<float>(0x7FA00001u);
  GuardedVector<float> v(3);
  const float first_nan[] = {qnan, 7.0f, -9.0f};
  std::memcpy(v.data(), first_nan, sizeof first_nan);
  EXPECT_EQ(MinValueAbs_S(v.data(), 3), 7.0f);  // the NaN, then 7 replaces it, 9 does not beat 7
  EXPECT_EQ(MinValueAbs_S(v.data(), 2), 7.0f);
  EXPECT_EQ(bits(MinValueAbs_S(v.data(), 1)), 0x7FC01234u);
  EXPECT_EQ(MaxValue_S(v.data(), 3), 7.0f);
  EXPECT_EQ(MaxIndex_S(v.data(), 3), 1);
  EXPECT_EQ(MaxValueAbs_S(v.data(), 3), 9.0f);
  std::memcpy(&v[2], &snan, sizeof snan);
  EXPECT_EQ(bits(MinValueAbs_S(v.data(), 3)), 0x7FE00001u);  // quieted, sign cleared
  GuardedVector<double> d{-std::numeric_limits<double>::quiet_NaN()};
  EXPECT_TRUE(std::isnan(MinValueAbs_D(d.data(), 1)));
  EXPECT_EQ(MaxValueAbs_D(d.data(), 1), 0.0f);
  EXPECT_TRUE(v.guards_intact() && d.guards_intact());
}

// The most negative integers' magnitudes do not fit their types: they count
// as the largest value, so -32768 gives 32767 like 32767 does.
TEST(ExtremesTest, MostNegativeIntegersCountAsTheLargestMagnitude) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  GuardedVector<std::int16_t> w{5, -32768, 3}, w_only{-32768, -32768};
  EXPECT_EQ(MaxValueAbs_Int16(w.data(), 3), 32767);
  EXPECT_EQ(MinValueAbs_Int16(w_only.data(), 2), 32767.0f);
  EXPECT_EQ(MinValueAbs_Int16(w.data(), 3), 3.0f);
  const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  GuardedVector<std::int32_t> i{5, lowest, 3}, i_only{lowest};
  EXPECT_EQ(MaxValueAbs_Int32(i.data(), 3), 2147483647);
  EXPECT_EQ(MinValueAbs_Int32(i_only.data(), 1), 2147483648.0f);
  EXPECT_EQ(MinValueAbs_Int32(i.data(), 3), 3.0f);
  EXPECT_EQ(MaxIndex_32(i.data(), 3), 0);
  EXPECT_EQ(MaxIndex_32(i_only.data(), 1), 0);
  EXPECT_TRUE(w.guards_intact() && w_only.guards_intact() && i.guards_intact());
}

}  // namespace
}  // namespace korva::test
