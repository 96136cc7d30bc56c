// Decimation, block means and weighted row sums: the kept samples and integer hazards, the two
// rounding paths of PointAverage_S_2 under the caller's word and its precise faults, and
// WeightedAverage's once-per-row rounding inside the guard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "korva.h"
#include "oscillators/OscillatorModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::uint32_t kUntouched32 = 0xA5A5A5A5u;

TEST(DecimationTest, KeepsEveryFactorthSampleFromTheFirst) {
  GuardedVector<std::int16_t> src(10);
  for (int i = 0; i < 10; ++i) src[i] = static_cast<std::int16_t>(i);
  GuardedVector<std::int16_t> dest(3);
  Decimate_16_2(3, src.data(), dest.data(), 10);
  EXPECT_EQ(dest[0], 0);
  EXPECT_EQ(dest[1], 3);
  EXPECT_EQ(dest[2], 6);
  EXPECT_TRUE(dest.guards_intact());

  GuardedVector<std::int32_t> src32 = {kMin, 1, 2, -7, 4, 5, 2147483647};
  GuardedVector<std::int32_t> dest32(7);
  Decimate_32_2(1, src32.data(), dest32.data(), 7);
  EXPECT_TRUE(dest32.same_bits(src32));
  GuardedVector<std::int32_t> short_dest(2);
  Decimate_32_2(3, src32.data(), short_dest.data(), 7);  // 7 div 3: elements 0 and 3
  EXPECT_EQ(short_dest[0], kMin);
  EXPECT_EQ(short_dest[1], -7);
  EXPECT_TRUE(short_dest.guards_intact());

  GuardedVector<float> fsrc = {1.0f, 2.0f, 3.0f}, fdest(3);
  const GuardedVector<float> fresh(3);
  Decimate_S_2(4, fsrc.data(), fdest.data(), 3);  // fewer samples than the factor
  EXPECT_TRUE(fdest.same_bits(fresh) && fdest.guards_intact());
}

// Floats move as bits: a signalling NaN neither raises nor is quieted.
TEST(DecimationTest, FloatsAreCopiedBitForBit) {
  FpuStateRestorer restore;
  const std::uint64_t doubles[] = {0x7FF4000000000001u, 0x8000000000000000u, 0xFFF8000000000123u,
                                   0x0000000000000001u};
  const std::uint32_t floats[] = {0x7FA00001u, 0x80000000u, 0xFFC00123u, 0x00000001u};
  GuardedVector<double> dsrc(4), ddest(4);
  GuardedVector<float> fsrc(4), fdest(4);
  std::memcpy(dsrc.data(), doubles, sizeof doubles);
  std::memcpy(fsrc.data(), floats, sizeof floats);
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] {
    Decimate_D_2(1, dsrc.data(), ddest.data(), 4);
    Decimate_S_2(1, fsrc.data(), fdest.data(), 4);
  });
  EXPECT_FALSE(fault.has_value());
  EXPECT_TRUE(ddest.same_bits(dsrc) && fdest.same_bits(fsrc));
  EXPECT_TRUE(ddest.guards_intact() && fdest.guards_intact());
}

// A factor below 1 keeps nothing: no division by zero, no INT32_MIN ÷ -1, no negative indices.
TEST(DecimationTest, FactorBelowOneOrEmptyQuotientWritesNothing) {
  GuardedVector<std::int32_t> src = {1, 2, 3, 4}, dest(4);
  const GuardedVector<std::int32_t> fresh(4);
  struct Case {
    std::int32_t factor, count;
  } cases[] = {{0, 4}, {-1, kMin}, {-1, -4}, {kMin, 4}, {-2, 4}, {3, 0}, {3, -9}, {1, kMin}};
  for (const Case& c : cases) {
    Decimate_32_2(c.factor, src.data(), dest.data(), c.count);
    EXPECT_TRUE(dest.same_bits(fresh)) << c.factor << ", " << c.count;
  }
  EXPECT_TRUE(dest.guards_intact());
}

struct AverageCase {
  std::vector<float> src;
  std::int32_t dest_count;
  std::vector<float> want;
};

TEST(DecimationTest, PointAverageTakesBlockMeans) {
  const float big = 16777216.0f;  // 2^24
  const AverageCase cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, 4, {1.5f, 3.5f, 5.5f, 7.5f}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 3, {2, 5, 8}},  // K = 3, element 9 unused
      {{-0.0f, 2, -3}, 3, {0.0f, 2, -3}},                // K = 1: 0.0 + (-0.0) is +0.0
      {{big, 1}, 1, {8388608.0f}},                       // 8388608.5 rounded once
      {{big, 1, 1, 1}, 1, {4194304.0f}},                 // the sum stays at 2^24
  };
  for (const AverageCase& c : cases) {
    GuardedVector<float> src(c.src.size()), dest(c.want.size());
    std::memcpy(src.data(), c.src.data(), c.src.size() * sizeof(float));
    PointAverage_S_2(src.data(), dest.data(), static_cast<std::int32_t>(c.src.size()),
                     c.dest_count);
    for (std::size_t j = 0; j < c.want.size(); ++j) {
      EXPECT_EQ(bits(dest[j]), bits(c.want[j])) << c.src.size() << " into " << c.dest_count;
    }
    EXPECT_TRUE(dest.guards_intact());
  }
}

// K = 2: one rounding per output. Otherwise the running sum lives in Dest[j] and is rounded at
// every addition, then divided by K.
float mean_model(const float* block, std::int32_t k) {
  if (k == 2) {
    return static_cast<float>(extended_quotient(extended_sum(block[0], block[1]), 2.0L));
  }
  float sum = 0.0f;
  for (std::int32_t i = 0; i < k; ++i) sum = static_cast<float>(extended_sum(sum, block[i]));
  return static_cast<float>(extended_quotient(sum, k));
}

TEST(DecimationTest, PointAverageRoundsByTheCallersWord) {
  FpuStateRestorer restore;
  std::mt19937 rng(6303);
  std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
  for (std::uint16_t cw : kMaskedWords) {
    for (std::int32_t k : {2, 3, 5}) {
      SCOPED_TRACE(hex(cw) + " K " + std::to_string(k));
      constexpr std::int32_t kOutputs = 40;
      GuardedVector<float> src(kOutputs * k + k - 1), dest(kOutputs);
      for (std::size_t i = 0; i < src.size(); ++i) src[i] = value(rng) * std::ldexp(1.0f, i % 9);
      set_control_word(cw);
      PointAverage_S_2(src.data(), dest.data(), static_cast<std::int32_t>(src.size()), kOutputs);
      for (std::int32_t j = 0; j < kOutputs; ++j) {
        ASSERT_EQ(bits(dest[j]), bits(mean_model(&src[j * k], k))) << j;
      }
      set_control_word(kLinuxDefault);
      EXPECT_TRUE(dest.guards_intact());
    }
  }
}

// DestCount below 1 writes nothing. More outputs than samples (K = 0) divide 0 by 0: masked,
// NaN; unmasked, the first output faults after its running sum was cleared. A negative
// SrcCount reads nothing and gives 0.0 / K, that is -0.0.
TEST(DecimationTest, PointAverageCountHazards) {
  FpuStateRestorer restore;
  GuardedVector<float> src = {1, 2, 3, 4};
  for (std::int32_t dest_count : {0, -1, kMin}) {
    GuardedVector<float> dest(4);
    const GuardedVector<float> fresh(4);
    PointAverage_S_2(src.data(), dest.data(), kMin, dest_count);
    PointAverage_S_2(src.data(), dest.data(), 4, dest_count);
    EXPECT_TRUE(dest.same_bits(fresh) && dest.guards_intact()) << dest_count;
  }
  GuardedVector<float> nan_dest(3);
  PointAverage_S_2(src.data(), nan_dest.data(), 2, 3);
  for (int j = 0; j < 3; ++j) EXPECT_TRUE(std::isnan(nan_dest[j])) << j;
  EXPECT_TRUE(nan_dest.guards_intact());

  GuardedVector<float> faulted(3);
  set_control_word(kUnmasked);
  const auto fault =
      run_catching_fault([&] { PointAverage_S_2(src.data(), faulted.data(), 2, 3); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(bits(faulted[0]), 0u);
  EXPECT_EQ(bits(faulted[1]), kUntouched32);
  EXPECT_EQ(bits(faulted[2]), kUntouched32);

  set_control_word(kLinuxDefault);
  GuardedVector<float> negative(2);
  PointAverage_S_2(src.data(), negative.data(), -6, 2);  // K = -3
  EXPECT_EQ(bits(negative[0]), 0x80000000u);
  EXPECT_EQ(bits(negative[1]), 0x80000000u);
  EXPECT_TRUE(negative.guards_intact());
}

// The general path stores every partial sum: an overflowing one faults at its store, leaving
// the last partial sum in place and the later outputs untouched.
TEST(DecimationTest, PointAverageFaultsAtTheOverflowingPartialSum) {
  FpuStateRestorer restore;
  GuardedVector<float> src = {1, 2, 3, 3e38f, 3e38f, 3e38f, 7, 8, 9}, dest(3);
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] { PointAverage_S_2(src.data(), dest.data(), 9, 3); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow);
  EXPECT_EQ(dest[0], 2.0f);
  EXPECT_EQ(dest[1], 3e38f);
  EXPECT_EQ(bits(dest[2]), kUntouched32);
  // The K = 2 path keeps the sum in extended precision: no overflow.
  GuardedVector<float> pair_src = {3e38f, 3e38f}, pair_dest(1);
  set_control_word(kUnmasked);
  EXPECT_FALSE(run_catching_fault([&] {
                 PointAverage_S_2(pair_src.data(), pair_dest.data(), 2, 1);
               }).has_value());
  EXPECT_EQ(pair_dest[0], 3e38f);
}

// A guarded call on scratch values: the next kernel runs with this caller's precision and
// rounding.
void settle_module_word() {
  float scratch = 0.0f;
  WeightedAverage(&scratch, &scratch, &scratch, 1, 1);
}

TEST(DecimationTest, WeightedAverageAddsWeightedRowsOntoDest) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  settle_module_word();
  GuardedVector<float> src = {1, 2, 3, 10, 20, 30}, weights = {0.5f, 0.25f}, dest = {0, 0, 0};
  WeightedAverage(src.data(), dest.data(), weights.data(), 2, 3);
  EXPECT_EQ(dest[0], 3.0f);
  EXPECT_EQ(dest[1], 6.0f);
  EXPECT_EQ(dest[2], 9.0f);
  WeightedAverage(src.data(), dest.data(), weights.data(), 2, 3);
  EXPECT_EQ(dest[0], 6.0f);
  EXPECT_EQ(dest[1], 12.0f);
  EXPECT_EQ(dest[2], 18.0f);
  EXPECT_TRUE(dest.guards_intact());

  // Rounded to float32 after each row: 1 + 2^-24 rounds back to 1 every time, where one
  // extended sum of both rows would keep 1 + 2^-23.
  const float half_ulp = std::ldexp(1.0f, -24);
  GuardedVector<float> small = {half_ulp, half_ulp}, ones = {1.0f, 1.0f}, acc = {1.0f};
  WeightedAverage(small.data(), acc.data(), ones.data(), 2, 1);
  EXPECT_EQ(acc[0], 1.0f);

  for (auto [rows, length] : {std::pair{0, 3}, {2, 0}, {-1, 3}, {2, -1}, {kMin, kMin}}) {
    GuardedVector<float> d(3);
    const GuardedVector<float> fresh(3);
    WeightedAverage(src.data(), d.data(), weights.data(), rows, length);
    EXPECT_TRUE(d.same_bits(fresh) && d.guards_intact()) << rows << " × " << length;
  }
}

// Under the kernel word, which the module word gives (here the caller's own after a first
// guarded call); exceptions masked even when the caller unmasks them.
TEST(DecimationTest, WeightedAverageMatchesTheModelInsideTheGuard) {
  FpuStateRestorer restore;
  std::mt19937 rng(6313);
  std::uniform_real_distribution<float> value(-10.0f, 10.0f);
  constexpr std::int32_t kRows = 5, kLength = 17;
  for (std::uint16_t cw : kMaskedWords) {
    SCOPED_TRACE(hex(cw));
    GuardedVector<float> src(kRows * kLength), weights(kRows), dest(kLength);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = value(rng) / 3;
    for (std::size_t m = 0; m < kRows; ++m) weights[m] = value(rng) / 7;
    for (std::size_t n = 0; n < kLength; ++n) dest[n] = value(rng);
    std::vector<float> want(dest.data(), dest.data() + kLength);
    set_control_word(cw);
    for (std::size_t m = 0; m < kRows; ++m) {
      for (std::size_t n = 0; n < kLength; ++n) {
        const long double product = extended_product(src[m * kLength + n], weights[m]);
        want[n] = static_cast<float>(extended_sum(product, want[n]));
      }
    }
    settle_module_word();
    WeightedAverage(src.data(), dest.data(), weights.data(), kRows, kLength);
    EXPECT_EQ(control_word(), cw);
    set_control_word(kLinuxDefault);
    for (std::size_t n = 0; n < kLength; ++n) EXPECT_EQ(bits(dest[n]), bits(want[n])) << n;
    EXPECT_TRUE(dest.guards_intact());
  }
  GuardedVector<float> big = {3e38f}, ten = {10.0f}, acc = {0.0f};
  set_control_word(kUnmasked);
  settle_module_word();  // kernel word 0x133F: to nearest
  WeightedAverage(big.data(), acc.data(), ten.data(), 1, 1);
  EXPECT_EQ(exception_flags(), 0);
  set_control_word(kLinuxDefault);
  EXPECT_EQ(acc[0], std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace korva::test
