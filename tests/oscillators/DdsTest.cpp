// The table oscillator: the tables InitDDS fills under the caller's control word, the masks and
// divisors it forms, and MakeFreq's accumulator and lookups across blocks and re-inits. Every
// test brings the shared accumulator to 0 first.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "korva.h"
#include "oscillators/OscillatorModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

constexpr std::size_t kEntries = 65536;

struct Block {
  GuardedVector<float> sine, cosine;
  explicit Block(std::size_t n) : sine(n), cosine(n) {}
  void make(std::int32_t increment) { MakeFreq(increment, sine.data(), cosine.data()); }
  bool guards_intact() const { return sine.guards_intact() && cosine.guards_intact(); }
};

// A full fill (all 65536 entries) from accumulator 0, under the default word; returns the
// model of the tables it leaves.
DdsTableModel full_fill() {
  reset_dds_phase();
  InitDDS(16, 16, 1);
  DdsTableModel model;
  fill_model_tables(model, 16);
  return model;
}

// Reads entries 0 … 2^bits - 1 through MakeFreq with as many accumulator as table bits, from
// accumulator 0: sample i is entry i + 1 (the last one entry 0).
Block read_tables(unsigned bits) {
  const std::size_t n = std::size_t{1} << bits;
  Block b(n);
  b.make(1);
  EXPECT_TRUE(b.guards_intact());
  return b;
}

TEST(DdsTest, TablesFollowTheCallersPrecisionAndRounding) {
  FpuStateRestorer restore;
  for (std::uint16_t cw : {kLinuxDefault, kWindowsDefault, kSinglePrecision, kTowardZero, kUp53}) {
    for (unsigned table_bits : {16u, 10u, 3u}) {
      SCOPED_TRACE(hex(cw) + ", " + std::to_string(table_bits) + " table bits");
      const std::size_t n = std::size_t{1} << table_bits;
      set_control_word(kLinuxDefault);
      reset_dds_phase();
      set_control_word(cw);
      InitDDS(table_bits, table_bits, static_cast<std::uint32_t>(n));
      DdsTableModel model;
      fill_model_tables(model, table_bits);
      EXPECT_EQ(control_word(), cw);
      set_control_word(kLinuxDefault);
      const Block b = read_tables(table_bits);
      int mismatches = 0;
      for (std::size_t i = 0; i < n && mismatches < 3; ++i) {
        const std::size_t k = (i + 1) % n;
        if (bits(b.sine[i]) != bits(model.sine[k]) || bits(b.cosine[i]) != bits(model.cosine[k])) {
          ++mismatches;
          ADD_FAILURE() << "entry " << k << ": " << b.sine[i] << ", " << b.cosine[i] << " expected "
                        << model.sine[k] << ", " << model.cosine[k];
        }
      }
    }
  }
}

// Entry k lies at the running sum of k float64 steps of 2π/65535, so the table's half and
// quarter points are a little off 0 and the last entry nearly repeats entry 0.
TEST(DdsTest, SixteenBitTableHoldsOneCycleOf65535Steps) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  reset_dds_phase();
  InitDDS(24, 16, 2048);  // mask 0x00FFFFFF, divisor 256
  Block b(2048);
  b.make(256 * 16384);  // entries 16384, 32768, 49152, 0, 16384, …
  EXPECT_NEAR(b.cosine[0], -2.397e-05f, 1e-8f);
  EXPECT_NEAR(b.sine[1], -4.794e-05f, 1e-8f);
  EXPECT_EQ(b.sine[2], -1.0f);
  EXPECT_EQ(bits(b.sine[3]), bits(0.0f));
  EXPECT_EQ(b.cosine[3], 1.0f);
  EXPECT_EQ(bits(b.sine[4]), bits(b.sine[0]));
  EXPECT_EQ(bits(b.sine[2047]), bits(0.0f));  // 2048 × 2^22 wraps to entry 0

  Block last(2048);
  last.make(-1);  // 0xFFFFFF down to 0xFFFF00 are entry 65535
  EXPECT_LT(std::fabs(last.sine[0]), 1e-10f);
  EXPECT_EQ(last.cosine[0], 1.0f);
  EXPECT_LT(std::fabs(last.sine[255]), 1e-10f);
  EXPECT_NEAR(last.sine[256], -std::sin(2 * std::numbers::pi / 65535), 1e-9);
  EXPECT_TRUE(b.guards_intact() && last.guards_intact());
}

TEST(DdsTest, TableToneMatchesAnIndependentSine) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  reset_dds_phase();
  InitDDS(32, 16, 4096);
  Block b(4096);
  const std::int32_t increment = 0x0123457B;
  b.make(increment);
  std::uint32_t phase = 0;
  for (int i = 0; i < 4096; ++i) {
    phase += static_cast<std::uint32_t>(increment);
    const auto index = static_cast<std::uint16_t>(static_cast<std::int32_t>(phase) / 65536);
    const double angle = 2 * std::numbers::pi * index / 65535;
    ASSERT_NEAR(b.sine[i], std::sin(angle), 2e-7) << i;
    ASSERT_NEAR(b.cosine[i], std::cos(angle), 2e-7) << i;
  }
}

// A sequence of InitDDS calls (with the mask and divisor they must form) and MakeFreq blocks.
struct Step {
  std::uint32_t accumulator_bits = 0, table_bits = 0, block_length = 0;
  std::uint32_t mask = 0;
  std::int32_t divisor = 0;
  std::int32_t increment = 0;
  bool init = false;
};
Step init(std::uint32_t a, std::uint32_t t, std::uint32_t length, std::uint32_t mask,
          std::int32_t divisor) {
  return {a, t, length, mask, divisor, 0, true};
}
Step block(std::int32_t increment) { return {.increment = increment}; }

struct SequenceCase {
  const char* name;
  std::vector<Step> steps;
};

const SequenceCase kSequences[] = {
    {"24 of 16 bits, blocks join",
     {init(24, 16, 100, 0x00FFFFFF, 256), block(0x12345), block(0x12345), block(-0x54321)}},
    {"increment 0 repeats one entry", {init(20, 12, 64, 0xFFFFF, 256), block(777), block(0)}},
    {"32 bits: negative accumulators truncate toward 0",
     {init(32, 16, 300, 0xFFFFFFFF, 65536), block(-1), block(-0x7FFFFFFF), block(0x40000001)}},
    {"32 of 10 bits: negative quotients index above the filled part",
     {init(32, 10, 200, 0xFFFFFFFF, 1 << 22), block(-0x00400001), block(0x76543210)}},
    {"re-init keeps the accumulator under the new mask",
     {init(24, 16, 50, 0x00FFFFFF, 256), block(0x7FFFF), init(20, 8, 30, 0xFFFFF, 4096),
      block(0x3333), init(31, 15, 20, 0x7FFFFFFF, 65536), block(0x12345678)}},
    {"31 accumulator bits, one table bit",
     {init(31, 1, 40, 0x7FFFFFFF, 1 << 30), block(0x0FFFFFFF)}},
    {"1-sample blocks", {init(16, 16, 1, 0xFFFF, 1), block(9), block(9), block(-40000)}},
    {"more table than accumulator bits: no divisor, entry 0",
     {init(16, 8, 10, 0xFFFF, 256), block(300), init(8, 12, 20, 0xFF, 0), block(5),
      init(8, 16, 10, 0xFF, 0), block(5)}},
    {"2^40 has no low 32 bits: no divisor", {init(48, 8, 16, 0xFFFFFFFF, 0), block(0x10000001)}},
    {"zero accumulator bits", {init(0, 0, 8, 0, 1), block(12345)}},
    {"upper halves ignored", {init(0x10018, 0x20010, 0x30010, 0x00FFFFFF, 256), block(0x40000)}},
};

TEST(DdsTest, SequencesMatchTheAccumulatorModel) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  for (const SequenceCase& c : kSequences) {
    SCOPED_TRACE(c.name);
    DdsTableModel tables = full_fill();
    DdsLookupModel model{0, 0};
    std::size_t samples = 0;
    for (const Step& s : c.steps) {
      if (s.init) {
        InitDDS(s.accumulator_bits, s.table_bits, s.block_length);
        const unsigned table_bits = static_cast<std::uint16_t>(s.table_bits);
        if (table_bits > 0) fill_model_tables(tables, table_bits);
        model.mask = s.mask;
        model.divisor = s.divisor;
        samples = static_cast<std::uint16_t>(s.block_length - 1) + std::size_t{1};
        continue;
      }
      Block got(samples), want(samples);
      got.make(s.increment);
      model.block(tables, s.increment, samples, want.sine.data(), want.cosine.data());
      ASSERT_TRUE(got.guards_intact());
      for (std::size_t i = 0; i < samples; ++i) {
        ASSERT_EQ(bits(got.sine[i]), bits(want.sine[i])) << "sample " << i;
        ASSERT_EQ(bits(got.cosine[i]), bits(want.cosine[i])) << "sample " << i;
      }
    }
  }
}

TEST(DdsTest, BlockLengthIsSixteenBitsWithZeroMeaning65536) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  for (std::uint32_t length : {0u, 65536u}) {
    reset_dds_phase();
    InitDDS(16, 16, length);
    Block b(kEntries);
    b.make(1);
    EXPECT_TRUE(b.guards_intact()) << length;
    EXPECT_EQ(b.cosine[kEntries - 1], 1.0f) << length;  // the 65536th sample wraps to entry 0
  }
}

TEST(DdsTest, TableBitsZeroFillsOneEntryWithoutDividing) {
  FpuStateRestorer restore;
  full_fill();
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([] { InitDDS(8, 0, 6); });  // divisor 256: entry 0
  EXPECT_FALSE(fault.has_value());
  set_control_word(kLinuxDefault);
  Block b(6);
  b.make(100);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(bits(b.sine[i]), bits(0.0f));
    EXPECT_EQ(b.cosine[i], 1.0f);
  }
  EXPECT_TRUE(b.guards_intact());
}

// Powers from 2^63 up do not fit the signed 64-bit truncation: an invalid operation before any
// state changes; masked, the integer indefinite gives an all-ones mask and no divisor.
TEST(DdsTest, PowersBeyondTheTruncationRangeAreInvalid) {
  FpuStateRestorer restore;
  struct Case {
    std::uint32_t accumulator_bits;
    FpFault fault;
  } cases[] = {{63, FpFault::Invalid},
               {64, FpFault::Invalid},
               {1000, FpFault::Invalid},
               {16384, FpFault::Overflow}};  // beyond the extended range the power overflows
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accumulator_bits);
    set_control_word(kLinuxDefault);
    const DdsTableModel tables = full_fill();
    InitDDS(24, 16, 8);
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { InitDDS(c.accumulator_bits, 4, 3); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, c.fault) << to_string(*fault);
    set_control_word(kLinuxDefault);
    DdsLookupModel unchanged{0x00FFFFFF, 256};
    Block got(8), want(8);
    got.make(0x345678);
    unchanged.block(tables, 0x345678, 8, want.sine.data(), want.cosine.data());
    EXPECT_TRUE(got.sine.same_bits(want.sine) && got.cosine.same_bits(want.cosine));

    InitDDS(c.accumulator_bits, 16, 8);  // masked
    DdsLookupModel all_ones{0xFFFFFFFF, 0, unchanged.phase};
    got.make(-0x31415927);
    all_ones.block(tables, -0x31415927, 8, want.sine.data(), want.cosine.data());
    EXPECT_TRUE(got.sine.same_bits(want.sine) && got.cosine.same_bits(want.cosine));
    EXPECT_TRUE(got.guards_intact());
  }
}

}  // namespace
}  // namespace korva::test
