// The quarter-rate mixers and modulators: products by sample position, each export's group
// count, the value rules of each output type, and the swapped outputs of sQuadModulate.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

constexpr std::uint32_t kUntouched32 = 0xA5A5A5A5u;

// x·cos(πn/2) and x·sin(πn/2) with x widened to int32; 0 at the zero positions.
std::int32_t cos_product(std::int32_t x, std::size_t n) {
  // The factors repeat as 1, 0, -1, 0. Widening matters for the lowest sample: -32768 at n = 2
  // gives 32768, which int16 cannot hold.
  return n % 4 == 0 ? x : n % 4 == 2 ? -x : 0;
}
std::int32_t sin_product(std::int32_t x, std::size_t n) {
  return n % 4 == 1 ? x : n % 4 == 3 ? -x : 0;
}

// Every output element: 4 × groups written with the model's products, the rest untouched.
template <class Out>
void expect_products(const GuardedVector<Out>& cos, const GuardedVector<Out>& sin,
                     const std::vector<std::int32_t>& x, std::size_t groups) {
  // A failed ASSERT leaves only this helper, so the caller's loop goes on with its next count.
  ASSERT_TRUE(cos.guards_intact() && sin.guards_intact());
  for (std::size_t n = 0; n < cos.size(); ++n) {
    if (n < 4 * groups) {
      // Exact conversions; an int16 output wraps.
      const Out c = static_cast<Out>(cos_product(x[n], n));
      const Out s = static_cast<Out>(sin_product(x[n], n));
      // Comparing bits also fixes the sign of zero: the model negates an integer, so a sample of 0
      // at n = 2 must come out as +0.0, which == could not tell from -0.0.
      ASSERT_EQ(bits(cos[n]), bits(c)) << "CosProduct " << n;
      ASSERT_EQ(bits(sin[n]), bits(s)) << "SinProduct " << n;
    } else {
      // A fresh vector supplies the fill that an unwritten element still holds, whatever type Out
      // is. With 0 groups every element takes this branch.
      GuardedVector<Out> untouched(1);
      ASSERT_TRUE(std::memcmp(&cos[n], untouched.data(), sizeof(Out)) == 0) << n;
      ASSERT_TRUE(std::memcmp(&sin[n], untouched.data(), sizeof(Out)) == 0) << n;
    }
  }
}

// Samples with the extremes and zeros placed at every position.
std::vector<std::int32_t> samples(std::size_t n) {
  std::mt19937 rng(6202);
  std::vector<std::int32_t> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = std::uniform_int_distribution<std::int32_t>(-32768, 32767)(rng);
  }
  // Index 7 puts -32768 on a negated sine position (7 % 4 = 3), so an int16 output has to wrap
  // once two groups are written; index 2 puts a 0 on a negated cosine position.
  const std::int32_t specials[] = {-32768, 32767, 0, -1, -32768, 0, 1, -32768, -5, 0, 32767};
  for (std::size_t i = 0; i < std::size(specials) && i < n; ++i) x[i] = specials[i];
  return x;
}

struct CountCase {
  std::int32_t count;
  std::size_t groups;
};

template <class Out, class Mix>
void check_interleaved(Mix mix, const char* name, std::initializer_list<CountCase> cases) {
  for (const CountCase& c : cases) {
    SCOPED_TRACE(std::string(name) + " count " + std::to_string(c.count));
    // Eight elements beyond the last group show a mixer that writes one or two groups too many as
    // a changed fill, before the guards are reached.
    const std::size_t n = 4 * c.groups + 8;
    const std::vector<std::int32_t> x = samples(n);
    GuardedVector<std::int16_t> src(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
      src[2 * i] = static_cast<std::int16_t>(x[i]);
      src[2 * i + 1] = 12345;  // the second channel is never read
    }
    GuardedVector<Out> cos(n), sin(n);
    mix(src.data(), cos.data(), sin.data(), c.count);
    expect_products(cos, sin, x, c.groups);
  }
}

// The groups are count / 8 + 1 with the division rounded down: 100 gives 12 + 1 = 13, and -1 gives
// -1 + 1 = 0, where truncation toward zero would give 1. A negative result means no groups.
const std::initializer_list<CountCase> kPairCounts = {
    {0, 1},  {1, 1},    {7, 1},  {8, 2},  {15, 2},
    {16, 3}, {100, 13}, {-1, 0}, {-8, 0}, {std::numeric_limits<std::int32_t>::min(), 0}};

TEST(MixerTest, MixersReadTheFirstOfEachPairInCountDiv8PlusOneGroups) {
  check_interleaved<std::int16_t>(Mixer, "Mixer", kPairCounts);
  check_interleaved<double>(dMixer, "dMixer", kPairCounts);
  check_interleaved<float>(sMixer, "sMixer", kPairCounts);
}

TEST(MixerTest, Int16NegationWrapsButFloatNegationIsExact) {
  GuardedVector<std::int16_t> src = {1, 100, 2, 200, -32768, 300, 4, 400,
                                     5, 500, 6, 600, 7,      700, 8, 800};
  GuardedVector<std::int16_t> cos(8), sin(8);
  // Count 8 makes 8 / 8 + 1 = 2 groups, which use up all 8 pairs of src and fill the 8 outputs
  // exactly.
  Mixer(src.data(), cos.data(), sin.data(), 8);
  const std::int16_t want_cos[] = {1, 0, -32768, 0, 5, 0, -7, 0};
  const std::int16_t want_sin[] = {0, 2, 0, -4, 0, 6, 0, -8};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(cos[i], want_cos[i]) << i;
    EXPECT_EQ(sin[i], want_sin[i]) << i;
  }
  GuardedVector<double> dcos(4), dsin(4);
  GuardedVector<float> scos(4), ssin(4);
  dMixer(src.data(), dcos.data(), dsin.data(), 0);
  sMixer(src.data(), scos.data(), ssin.data(), 0);
  EXPECT_EQ(dcos[2], 32768.0);
  EXPECT_EQ(scos[2], 32768.0f);
  EXPECT_TRUE(cos.guards_intact() && sin.guards_intact() && dcos.guards_intact() &&
              dsin.guards_intact() && scos.guards_intact() && ssin.guards_intact());
}

template <class Mix>
void check_one_channel(Mix mix, const char* name, bool sine_first,
                       std::initializer_list<CountCase> cases) {
  for (const CountCase& c : cases) {
    SCOPED_TRACE(std::string(name) + " count " + std::to_string(c.count));
    const std::size_t n = 4 * c.groups + 7;
    const std::vector<std::int32_t> x = samples(n);
    GuardedVector<std::int16_t> src(n);
    for (std::size_t i = 0; i < n; ++i) src[i] = static_cast<std::int16_t>(x[i]);
    GuardedVector<float> cos(n), sin(n);
    if (sine_first) {
      // Only the argument order changes; cos and sin keep their roles, so the same expectation
      // serves both orders.
      mix(src.data(), sin.data(), cos.data(), c.count);
    } else {
      mix(src.data(), cos.data(), sin.data(), c.count);
    }
    expect_products(cos, sin, x, c.groups);
  }
}

TEST(MixerTest, QuadModulatorsCountGroupsAndDifferInTheirOutputOrder) {
  // Here the count is the number of groups itself, and a zero or negative count writes nothing.
  const std::initializer_list<CountCase> groups = {
      {1, 1}, {2, 2}, {5, 5}, {0, 0}, {-1, 0}, {std::numeric_limits<std::int32_t>::min(), 0}};
  check_one_channel(sQuadModulate, "sQuadModulate", true, groups);
  check_one_channel(sQuadModulateOLD, "sQuadModulateOLD", false, groups);
}

TEST(MixerTest, MixerIQCountsSamplesInWholeGroups) {
  // The count is in samples and a partial group is dropped: 21 samples make 5 groups, so elements
  // 20 and up stay untouched.
  check_one_channel(MixerIQ_S_1, "MixerIQ_S_1", false,
                    {{3, 0},
                     {4, 1},
                     {7, 1},
                     {8, 2},
                     {21, 5},
                     {0, 0},
                     {-1, 0},
                     {-4, 0},
                     {std::numeric_limits<std::int32_t>::min(), 0}});
}

// Copied and negated as bits: signed zeros swap, NaNs keep their payload (signalling ones too,
// without raising), zero positions are +0.0. Only the count's low 16 bits are read.
TEST(MixerTest, FloatMixerMovesBitsAndReadsA16BitCount) {
  FpuStateRestorer restore;
  const std::uint32_t values[] = {0x7FA00001u,  // signalling NaN
                                  0xFFC12345u,  // quiet NaN, negative
                                  0x80000000u,  // -0.0
                                  0x7F800000u,  // +inf
                                  0x3F800000u, 0xC0490FDBu, 0x00000001u, 0x00000000u};
  GuardedVector<float> src(8);
  // Copied as bytes, since loading a signalling NaN as a float through the x87 unit would quiet
  // it.
  std::memcpy(src.data(), values, sizeof values);
  // The low 16 bits decide: 65540 is 0x10004, so 4 samples and one group; -65536 is 0xFFFF0000, so
  // none.
  struct Case {
    std::int32_t count;
    std::size_t groups;
  } cases[] = {{8, 2},      {65540, 1}, {65536, 0},
               {7, 1},      {3, 0},     {static_cast<std::int32_t>(0xFFFF0008u), 2},
               {-65536, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    GuardedVector<float> cos(8), sin(8);
    // With exceptions unmasked, an x87 load of the signalling NaN would raise; the default word is
    // back before the assertions run.
    set_control_word(kUnmasked);
    const auto fault =
        run_catching_fault([&] { MixerIQ_S_S_1(src.data(), cos.data(), sin.data(), c.count); });
    set_control_word(kLinuxDefault);
    ASSERT_FALSE(fault.has_value());
    ASSERT_TRUE(cos.guards_intact() && sin.guards_intact());
    for (std::size_t n = 0; n < 8; ++n) {
      // One mask serves both outputs: position 2 is the negated cosine and position 3 the negated
      // sine. The -0.0 at index 2 becomes +0.0 and the +inf at index 3 becomes -inf.
      const std::uint32_t sign = n % 4 >= 2 ? 0x80000000u : 0;
      const std::uint32_t product = values[n] ^ sign;
      const bool written = n < 4 * c.groups;
      EXPECT_EQ(bits(cos[n]), !written ? kUntouched32 : n % 2 == 0 ? product : 0u) << n;
      EXPECT_EQ(bits(sin[n]), !written ? kUntouched32 : n % 2 == 1 ? product : 0u) << n;
    }
  }
}

}  // namespace
}  // namespace korva::test
