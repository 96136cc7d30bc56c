// Splitting interleaved int16 pairs into channels and merging channels into
// pairs: exact conversions, the one-channel modes, and the wrapping float
// merge.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

// The tests build int16 or float sources in guarded vectors, load a control word where the result
// might depend on it, call one export and compare each stored element with a value worked out in
// the test. They leave the last control word loaded, so putting the FPU state back falls to the
// fixture's member, which is destroyed even when an ASSERT returns early. Guard checks look for
// stray writes around a destination, and snapshots taken before a call show which elements it left
// alone.
class SplitMergeTest : public ::testing::Test {
 protected:
  FpuStateRestorer restore_;
};

// Only for tests whose conversions are all valid. kUnmasked comes last, and under it an invalid
// conversion would fault instead of storing a value.
std::vector<std::uint16_t> every_word() {
  std::vector<std::uint16_t> words(std::begin(kMaskedWords), std::end(kMaskedWords));
  words.push_back(kUnmasked);
  return words;
}

// A vector of n values from gen(i), written as bytes.
template <class T, class Gen>
GuardedVector<T> filled(std::size_t n, Gen gen) {
  GuardedVector<T> v(n);
  // The cast keeps the low bits of a wider generator result: for int16, 0x0001FFFF from the random
  // engine becomes -1.
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<T>(gen(i));
  return v;
}

// Random pairs split into each destination type, exactly, under every word.
TEST_F(SplitMergeTest, SplitsConvertEveryPairExactly) {
  constexpr std::size_t kPairs = 500;
  // A fixed seed gives the same pairs on every run, so the index k in a failure message can be
  // reproduced.
  std::mt19937 rng(7);
  const auto src = filled<std::int16_t>(2 * kPairs, [&](std::size_t) { return rng(); });
  const auto n = static_cast<std::int32_t>(kPairs);
  for (std::uint16_t cw : every_word()) {
    SCOPED_TRACE(hex(cw));
    set_control_word(cw);
    // Fresh destinations for each word, so that results left by the previous word cannot pass for
    // this one's.
    GuardedVector<double> da(kPairs), db(kPairs);
    GuardedVector<float> fa(kPairs), fb(kPairs);
    GuardedVector<std::int16_t> wa(kPairs), wb(kPairs);
    GuardedVector<std::int32_t> ia(kPairs), ib(kPairs);
    SplitVector(src.data(), da.data(), db.data(), n);
    sSplitVector(src.data(), fa.data(), fb.data(), n);
    // The last argument must be exactly 1 for both channels to be written;
    // OneChannelSplitWritesOnlyTheFirstChannel covers other values.
    wSplitVector(src.data(), wa.data(), wb.data(), n, 1);
    i32SplitVector(src.data(), ia.data(), ib.data(), n);
    for (std::size_t k = 0; k < kPairs; ++k) {
      const std::int16_t a = src[2 * k];
      const std::int16_t b = src[2 * k + 1];
      // An int16 needs at most 16 significant bits and a float holds 24, so the expected value is
      // exact whatever precision or rounding cw selects. Comparing bits also tells +0 from -0.
      ASSERT_EQ(bits(da[k]), bits(static_cast<double>(a))) << k;
      ASSERT_EQ(bits(db[k]), bits(static_cast<double>(b))) << k;
      ASSERT_EQ(bits(fa[k]), bits(static_cast<float>(a))) << k;
      ASSERT_EQ(bits(fb[k]), bits(static_cast<float>(b))) << k;
      ASSERT_EQ(wa[k], a);
      ASSERT_EQ(wb[k], b);
      ASSERT_EQ(ia[k], a);
      ASSERT_EQ(ib[k], b);
    }
    for (const auto* g : {&da, &db}) EXPECT_TRUE(g->guards_intact());
    for (const auto* g : {&fa, &fb}) EXPECT_TRUE(g->guards_intact());
    for (const auto* g : {&wa, &wb}) EXPECT_TRUE(g->guards_intact());
    for (const auto* g : {&ia, &ib}) EXPECT_TRUE(g->guards_intact());
    // A value left on the x87 stack would take one of its eight registers from whatever runs next.
    EXPECT_TRUE(x87_stack_empty());
  }
}

TEST_F(SplitMergeTest, SplitExamples) {
  const GuardedVector<std::int16_t> src{-1, 32767, -32768, 1};
  GuardedVector<std::int32_t> ia(2), ib(2);
  i32SplitVector(src.data(), ia.data(), ib.data(), 2);
  // Shows sign extension: the word 0xFFFF widened without its sign would give 0x0000FFFF, which is
  // 65535.
  EXPECT_EQ(bits(ia[0]), 0xFFFFFFFFu);
  EXPECT_EQ(ib[0], 32767);
  EXPECT_EQ(ia[1], -32768);
  EXPECT_EQ(ib[1], 1);
  GuardedVector<double> da(2), db(2);
  SplitVector(src.data(), da.data(), db.data(), 2);
  EXPECT_EQ(da[1], -32768.0);
  EXPECT_EQ(db[1], 1.0);
}

TEST_F(SplitMergeTest, OneChannelSplitWritesOnlyTheFirstChannel) {
  const GuardedVector<std::int16_t> src{1, 2, 3, 4};
  // 2 and -1 are nonzero, and -1 also has its lowest bit set, so neither a test for nonzero nor
  // one of the low bit would pass here.
  for (std::int32_t stereo : {0, 2, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(stereo);
    GuardedVector<std::int16_t> a(2), b(2);
    const GuardedVector<std::int16_t> untouched = b;
    wSplitVector(src.data(), a.data(), b.data(), 2, stereo);
    EXPECT_EQ(a[0], 1);
    // The source is still read in steps of two with one channel: a[1] comes from src[2], not
    // src[1].
    EXPECT_EQ(a[1], 3);
    EXPECT_TRUE(b.same_bits(untouched));
    EXPECT_TRUE(a.guards_intact() && b.guards_intact());
  }
  GuardedVector<std::int16_t> a(2);
  wSplitVector(src.data(), a.data(), nullptr, 2, 0);  // DestB is never reached
  EXPECT_EQ(a[1], 3);
}

TEST_F(SplitMergeTest, MergeInterleavesOrDuplicatesTheFirstChannel) {
  const GuardedVector<std::int16_t> a{7, 8, -32768};
  const GuardedVector<std::int16_t> b{-1, 32767, 5};
  GuardedVector<std::int16_t> stereo(6);
  // The count is in pairs, so 3 fills all six elements.
  MergeVector(a.data(), b.data(), stereo.data(), 3, 1);
  const std::int16_t interleaved[] = {7, -1, 8, 32767, -32768, 5};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(stereo[k], interleaved[k]) << k;
  EXPECT_TRUE(stereo.guards_intact());

  for (std::int32_t mono : {0, 2, -1}) {
    SCOPED_TRACE(mono);
    GuardedVector<std::int16_t> dest(4);
    MergeVector(a.data(), nullptr, dest.data(), 2, mono);  // SrcB is not read
    // One-channel mode still writes two elements per source value, so dest needs 2 * count
    // elements here too.
    const std::int16_t duplicated[] = {7, 7, 8, 8};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dest[k], duplicated[k]) << k;
    EXPECT_TRUE(dest.guards_intact());
  }
}

// Truncated to a 64-bit integer, low 16 bits kept: an int32 step in between
// would lose 3e9 and 2^35 + 5 * 2^12. Nothing here is invalid, so nothing
// faults under the unmasked word either.
TEST_F(SplitMergeTest, FloatMergeTruncatesAndWraps) {
  struct Case {
    float x;
    std::int16_t stored;
  };
  // Worked examples: 40000 - 65536 = -25536; 3e9 is 0xB2D05E00, whose low word 0x5E00 is 24064;
  // -32769 ends in 0x7FFF, which is 32767. The largest float below 2^63 is a multiple of 2^39, so
  // its low word is 0.
  const Case cases[] = {
      {32767.9f, 32767},
      {32768.0f, -32768},
      {-32769.0f, 32767},
      {40000.0f, -25536},
      {65536.0f, 0},
      {1.9f, 1},
      {-1.9f, -1},
      {-0.9f, 0},
      {-0.0f, 0},
      {3.0e9f, 24064},
      {-3.0e9f, -24064},
      {0x1p35f + 0x5p12f, 20480},
      {-0x1p35f - 0x5p12f, -20480},
      {0x1.fffffep62f, 0},
      {1e-45f, 0},
      {-32768.0f, -32768},
  };
  const std::size_t n = std::size(cases);
  GuardedVector<float> a(n), b(n);
  for (std::size_t k = 0; k < n; ++k) {
    std::memcpy(&a[k], &cases[k].x, sizeof(float));
    // b holds the cases in reverse, so swapped channels show at once: pair 0 must be 32767 from a
    // and -32768 from b.
    std::memcpy(&b[n - 1 - k], &cases[k].x, sizeof(float));
  }
  for (std::uint16_t cw : every_word()) {
    SCOPED_TRACE(hex(cw));
    set_control_word(cw);
    GuardedVector<std::int16_t> dest(2 * n);
    sMergeVector(a.data(), b.data(), dest.data(), static_cast<std::int32_t>(n), 1);
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_EQ(dest[2 * k], cases[k].stored) << cases[k].x;
      EXPECT_EQ(dest[2 * k + 1], cases[n - 1 - k].stored) << cases[n - 1 - k].x;
    }
    EXPECT_TRUE(dest.guards_intact());
    EXPECT_TRUE(x87_stack_empty());
  }
}

TEST_F(SplitMergeTest, FloatMergeStoresZeroForValuesWithoutAnIntegerFormWhereMasked) {
  // NaNs, infinities, 2^63, -2^63 and 1e30.
  const std::uint32_t patterns[] = {0x7FC00000, 0xFFC00001, 0x7FA00000, 0x7F800000,
                                    0xFF800000, 0x5F000000, 0xDF000000, 0x7149F2CA};
  const std::size_t n = std::size(patterns);
  GuardedVector<float> a(n);
  std::memcpy(a.data(), patterns, sizeof patterns);
  // The unmasked word is left out because these inputs would fault under it.
  for (std::uint16_t cw : kMaskedWords) {
    SCOPED_TRACE(hex(cw));
    set_control_word(cw);
    GuardedVector<std::int16_t> dest(2 * n);
    sMergeVector(a.data(), a.data(), dest.data(), static_cast<std::int32_t>(n), 1);
    // The masked result of an invalid 64-bit conversion is 0x8000000000000000, whose low 16 bits
    // are 0. -2^63 has that same pattern as a valid result.
    for (std::size_t k = 0; k < 2 * n; ++k) EXPECT_EQ(dest[k], 0) << k;
    EXPECT_TRUE(dest.guards_intact());
  }
}

TEST_F(SplitMergeTest, OneChannelFloatMergeWritesOnlyTheFirstElements) {
  const GuardedVector<float> a{1.9f, -1.9f};
  for (std::int32_t mono : {0, 2, -1}) {
    GuardedVector<std::int16_t> dest(4);
    const GuardedVector<std::int16_t> before = dest;
    sMergeVector(a.data(), nullptr, dest.data(), 2, mono);
    EXPECT_EQ(dest[0], 1);
    // The destination still advances by two, so a[1] lands in dest[2]. Unlike MergeVector, this
    // form leaves the odd elements as they were instead of duplicating into them.
    EXPECT_EQ(dest[2], -1);
    EXPECT_EQ(dest[1], before[1]);
    EXPECT_EQ(dest[3], before[3]);
    EXPECT_TRUE(dest.guards_intact());
  }
}

// The shared count test calls these two-channel; one channel writes nothing
// either.
TEST_F(SplitMergeTest, OneChannelFormsWithCountOfZeroOrLessWriteNothing) {
  const GuardedVector<std::int16_t> pairs{1, 2};
  const GuardedVector<float> floats{1.0f};
  // The minimum catches a loop that decrements before testing, where the count would wrap to a
  // large positive number.
  for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    GuardedVector<std::int16_t> a(2), dest(2);
    // This one snapshot is compared with dest as well, which relies on two new vectors of equal
    // size starting with the same contents.
    const GuardedVector<std::int16_t> untouched = a;
    wSplitVector(pairs.data(), a.data(), nullptr, count, 0);
    MergeVector(pairs.data(), nullptr, dest.data(), count, 0);
    sMergeVector(floats.data(), nullptr, dest.data(), count, 0);
    EXPECT_TRUE(a.same_bits(untouched) && dest.same_bits(untouched)) << count;
  }
}

}  // namespace
}  // namespace korva::test
