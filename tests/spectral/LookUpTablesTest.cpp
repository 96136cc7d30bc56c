// The FFT table builders against step-by-step models under every control
// word, their count rules, and the built-in 2048-point tables entry by entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "korva.h"
#include "spectral/FftModel.h"
#include "spectral/uLookUpTables.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

using fft_model::make_tables;
using fft_model::reverse_table;

// Each index is written with its three bits in reverse order: 1 is 001 and becomes 100, so entry 1
// is 4; 3 is 011 and becomes 110, so entry 3 is 6.
TEST(MakeReverseBitsLutTest, EightEntries) {
  GuardedVector<std::int32_t> lut(8);
  MakeReverseBitsLUT(lut.data(), 3);
  const std::int32_t expected[] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lut[i], expected[i]) << i;
  EXPECT_TRUE(lut.guards_intact());
}

// The vector holds exactly 2^bits entries, so a table one entry too long would run into the
// guards.
TEST(MakeReverseBitsLutTest, MatchesModelUpToTwentyBits) {
  for (int bits = 1; bits <= 20; ++bits) {
    const std::vector<std::int32_t> expected = reverse_table(bits);
    GuardedVector<std::int32_t> lut(expected.size());
    MakeReverseBitsLUT(lut.data(), bits);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lut.data())) << bits;
    EXPECT_TRUE(lut.guards_intact()) << bits;
  }
}

// 2^Bits − 1 for any Bits ≤ 0 is taken as 0, even where 2^Bits underflows.
TEST(MakeReverseBitsLutTest, BitsOfZeroOrLessWriteTheSingleEntryZero) {
  // The values reach past several limits: a shift count masked to five bits would turn −32 into 0
  // and −31 into 1, 2^−1100 is below the smallest float64, and 2^−20000 is below the extended
  // range too.
  for (std::int32_t bits : {0, -1, -2, -31, -32, -1100, -20000, std::numeric_limits<int>::min()}) {
    // The nonzero fill shows that the 0 was really stored.
    GuardedVector<std::int32_t> lut{0x5A5A5A5A};
    MakeReverseBitsLUT(lut.data(), bits);
    EXPECT_EQ(lut[0], 0) << bits;
    EXPECT_TRUE(lut.guards_intact()) << bits;
  }
}

// No table of 2^31 or more entries fits a 32-bit address space.
TEST(MakeReverseBitsLutTest, BitsAboveThirtyWriteNothing) {
  // Masked to five bits, 32 and 64 would act as 0 and 33 as 1, and a small table would be written;
  // the unchanged fill rules that out.
  for (std::int32_t bits : {31, 32, 33, 64, std::numeric_limits<int>::max()}) {
    GuardedVector<std::int32_t> lut{0x5A5A5A5A};
    MakeReverseBitsLUT(lut.data(), bits);
    EXPECT_EQ(lut[0], 0x5A5A5A5A) << bits;
    EXPECT_TRUE(lut.guards_intact()) << bits;
  }
}

// Picks the export by element size. The branch has to be if constexpr, since the one not taken
// would pass pointers of the wrong type and not compile.
template <class T>
void make_sin_cos_lut(T* neg_sin, T* cos, std::int32_t count) {
  if constexpr (sizeof(T) == 4) {
    MakeSinCosLUT_S(neg_sin, cos, count);
  } else {
    MakeSinCosLUT_D(neg_sin, cos, count);
  }
}

// Builds both tables twice, by the model and by the export, and compares them bit for bit. The
// control word stays changed on return, so the caller has to hold the restorer.
template <class T>
void expect_tables_match_model(std::uint16_t cw) {
  constexpr int kCount = 70;  // past every step a float64 can tell from 1
  // Set before the model runs, because its rounding and precision must be the same as the
  // export's.
  set_control_word(cw);
  std::vector<T> model_neg_sin(kCount + 1), model_cos(kCount + 1);
  make_tables(model_neg_sin, model_cos, kCount);
  GuardedVector<T> neg_sin(kCount + 1), cos(kCount + 1);
  // 12.5 is exact in both element types and no sine or cosine can equal it, so a store to entry 0
  // would show.
  const T sentinel = static_cast<T>(12.5);
  neg_sin[0] = cos[0] = sentinel;
  make_sin_cos_lut(neg_sin.data(), cos.data(), kCount);
  EXPECT_EQ(bits(neg_sin[0]), bits(sentinel)) << "entry 0 is not written";
  EXPECT_EQ(bits(cos[0]), bits(sentinel));
  for (int s = 1; s <= kCount; ++s) {
    // Comparing bits tells 0 from −0, which a comparison of values would let pass.
    EXPECT_EQ(bits(cos[s]), bits(model_cos[s])) << "cos, s " << s << " under " << hex(cw);
    EXPECT_EQ(bits(neg_sin[s]), bits(model_neg_sin[s])) << "-sin, s " << s << " under " << hex(cw);
  }
  EXPECT_TRUE(neg_sin.guards_intact() && cos.guards_intact());
}

class SinCosLutTest : public ::testing::TestWithParam<std::uint16_t> {
 protected:
  // As a member it is constructed before the test body changes the control word and destroyed
  // after the body ends, even if an assertion leaves it early.
  FpuStateRestorer restore_;
};

TEST_P(SinCosLutTest, MatchesModel) {
  expect_tables_match_model<float>(GetParam());
  expect_tables_match_model<double>(GetParam());
}

// The hex form of the word names each instance; gtest needs these names to be unique, so the list
// must not repeat a word.
INSTANTIATE_TEST_SUITE_P(ControlWords, SinCosLutTest, ::testing::ValuesIn(kMaskedWords),
                         [](const auto& info) { return hex(info.param); });

TEST(SinCosLutTest, FourStagesInFloat32) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  // Five elements for four stages: entry s belongs to the angle π/2^(s−1), so entries 1 to 4 stand
  // for π, π/2, π/4 and π/8, and entry 0 is unused.
  GuardedVector<float> neg_sin(5), cos(5);
  MakeSinCosLUT_S(neg_sin.data(), cos.data(), 4);
  EXPECT_EQ(cos[1], -1.0f);
  EXPECT_EQ(cos[3], 0.70710677f);
  EXPECT_EQ(cos[4], 0.9238795f);
  EXPECT_EQ(neg_sin[2], -1.0f);
  EXPECT_EQ(neg_sin[3], -0.70710677f);
  EXPECT_EQ(neg_sin[4], -0.38268343f);
  // cos(π/2) and −sin(π) of the cut π: residues, not zeros.
  for (float residue : {cos[2], neg_sin[1]}) {
    // The cut takes less than 2^−62, about 2.2e−19, off π, so sin(π) and cos(π/2) come out around
    // that size or below. Float32 can still hold such values, hence the test for not zero.
    EXPECT_NE(residue, 0.0f);
    EXPECT_LT(std::fabs(residue), 1e-15f);
  }
  EXPECT_TRUE(neg_sin.guards_intact() && cos.guards_intact());
}

TEST(SinCosLutTest, ModelPiIsCutNotRounded) {
  // With 64 digits the long double is the x87 format, whose first eight bytes in memory are the
  // significand that memcpy reads.
  static_assert(std::numeric_limits<long double>::digits == 64);
  std::uint64_t significand;
  std::memcpy(&significand, &fft_model::kPiCut, sizeof significand);
  // The next bits of π start with 1100, more than half a unit, so rounding to nearest would end in
  // 235 instead of 234.
  EXPECT_EQ(significand, 0xC90FDAA22168C234u);
}

// 2^16384 leaves the extended range: masked, the angle becomes 0; unmasked,
// the overflow is raised at that entry and the earlier ones are stored.
TEST(SinCosLutTest, StageBeyondTheExtendedRange) {
  FpuStateRestorer restore;
  constexpr int kCount = 16384;
  set_control_word(kLinuxDefault);
  GuardedVector<double> neg_sin(kCount + 1), cos(kCount + 1);
  MakeSinCosLUT_D(neg_sin.data(), cos.data(), kCount);
  // The power becomes infinity and π divided by it is 0, so the cosine is 1 and the negated sine
  // is −0, which needs the comparison by bits.
  EXPECT_EQ(bits(cos[kCount]), bits(1.0));
  EXPECT_EQ(bits(neg_sin[kCount]), bits(-0.0));

  GuardedVector<double> faulted_neg_sin(kCount + 1), faulted_cos(kCount + 1);
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault(
      [&] { MakeSinCosLUT_D(faulted_neg_sin.data(), faulted_cos.data(), kCount); });
  // Has to stop the test on failure, since the next line dereferences the optional.
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow) << to_string(*fault);
  // Holds the fill of a new vector, the reference for entries that were not stored. The last pair
  // must both match it: the overflow comes from the power, before either store of that stage.
  const GuardedVector<double> untouched(kCount + 1);
  // The masked run above supplies the expected values for the stage just before the fault.
  EXPECT_EQ(bits(faulted_cos[kCount - 1]), bits(cos[kCount - 1]));
  EXPECT_EQ(bits(faulted_neg_sin[kCount - 1]), bits(neg_sin[kCount - 1]));
  EXPECT_EQ(bits(faulted_cos[kCount]), bits(untouched[kCount]));
  EXPECT_EQ(bits(faulted_neg_sin[kCount]), bits(untouched[kCount]));
  EXPECT_TRUE(faulted_neg_sin.guards_intact() && faulted_cos.guards_intact());
}

// The built-in step tables: the float64 nearest to each 15-digit constant,
// and the float32 nearest to that float64.
struct BuiltInStep {
  std::uint64_t float64_bits;
  std::uint32_t float32_bits;
};

// Row k is the cosine of 2π/2^k. The last row shows why float32 has its own column:
// 0.999999981616429 is about 1.8e−8 below 1, less than half the float32 spacing there, so it
// becomes exactly 1.
constexpr BuiltInStep kCos2048[16] = {
    {0x3FF0000000000000, 0x3F800000},  // 1
    {0xBFF0000000000000, 0xBF800000},  // -1
    {0x3CDD1A600000000A, 0x26E8D300},  // 1.61554255216634e-15
    {0x3FE6A09E667F3BD1, 0x3F3504F3},  // 0.707106781186548
    {0x3FED906BCF328D48, 0x3F6C835E},  // 0.923879532511287
    {0x3FEF6297CFF75CB5, 0x3F7B14BE},  // 0.980785280403231
    {0x3FEFD88DA3D12527, 0x3F7EC46D},  // 0.995184726672197
    {0x3FEFF621E3796D7A, 0x3F7FB10F},  // 0.998795456205172
    {0x3FEFFD886084CD0B, 0x3F7FEC43},  // 0.999698818696204
    {0x3FEFFF62169B92DF, 0x3F7FFB11},  // 0.999924701839145
    {0x3FEFFFD8858E8A91, 0x3F7FFEC4},  // 0.999981175282601
    {0x3FEFFFF621621D00, 0x3F7FFFB1},  // 0.999995293809576
    {0x3FEFFFFD88586EE7, 0x3F7FFFEC},  // 0.999998823451702
    {0x3FEFFFFF62161A32, 0x3F7FFFFB},  // 0.999999705862882
    {0x3FEFFFFFD8858676, 0x3F7FFFFF},  // 0.999999926465718
    {0x3FEFFFFFF6216199, 0x3F800000},  // 0.999999981616429
};
// Row k is −sin(2π/2^k). The first two rows are residues of π written with 15 digits, which is
// about 3.23e−15 too small: row 1 gives that amount negated, row 0 twice as much with the opposite
// sign.
constexpr BuiltInStep kNegSin2048[16] = {
    {0x3CFD1A5FFFFFFFFD, 0x27E8D300},  // 6.46217020866535e-15
    {0xBCED1A600000000A, 0xA768D300},  // -3.23108510433268e-15
    {0xBFF0000000000000, 0xBF800000},  // -1
    {0xBFE6A09E667F3BC8, 0xBF3504F3},  // -0.707106781186547
    {0xBFD87DE2A6AEA955, 0xBEC3EF15},  // -0.382683432365089
    {0xBFC8F8B83C69A601, 0xBE47C5C2},  // -0.195090322016128
    {0xBFB917A6BC29B425, 0xBDC8BD36},  // -0.0980171403295605
    {0xBFA91F65F10DD812, 0xBD48FB30},  // -0.049067674327418
    {0xBF992155F7A36681, 0xBCC90AB0},  // -0.0245412285229123
    {0xBF8921D1FCDEC775, 0xBC490E90},  // -0.0122715382857199
    {0xBF7921F0FE67006B, 0xBBC90F88},  // -0.00613588464915447
    {0xBF6921F8BECCA4AC, 0xBB490FC6},  // -0.00306795676296597
    {0xBF5921FAAEE64714, 0xBAC90FD5},  // -0.00153398018628476
    {0xBF4921FB2AECB35C, 0xBA490FD9},  // -0.000766990318742704
    {0xBF3921FB49EE4E9C, 0xB9C90FDA},  // -0.000383495187571395
    {0xBF2921FB51AEB570, 0xB9490FDB},  // -0.000191747597310703
};

TEST(BuiltInTablesTest, StepTablesHoldTheListedConstants) {
  using namespace korva::spectral;
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(bits(Cos2048_D[k]), kCos2048[k].float64_bits) << k;
    EXPECT_EQ(bits(Cos2048_S[k]), kCos2048[k].float32_bits) << k;
    EXPECT_EQ(bits(NegSin2048_D[k]), kNegSin2048[k].float64_bits) << k;
    EXPECT_EQ(bits(NegSin2048_S[k]), kNegSin2048[k].float32_bits) << k;
  }
}

// The 15-digit rounding of π and of the constants disappears in float32 from
// k = 3 on; in float64 it stays at a few parts in 10^15.
TEST(BuiltInTablesTest, StepTablesAgreeWithTheBuilders) {
  using namespace korva::spectral;
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::vector<float> neg_sin_s(16), cos_s(16);
  std::vector<double> neg_sin_d(16), cos_d(16);
  MakeSinCosLUT_S(neg_sin_s.data(), cos_s.data(), 15);
  MakeSinCosLUT_D(neg_sin_d.data(), cos_d.data(), 15);
  // Starts at 3 because the builders leave entry 0 alone, and entries 1 and 2 contain residues
  // that depend on where π was cut.
  for (int k = 3; k < 16; ++k) {
    EXPECT_EQ(bits(Cos2048_S[k]), bits(cos_s[k])) << k;
    EXPECT_EQ(bits(NegSin2048_S[k]), bits(neg_sin_s[k])) << k;
    // The tolerance scales with the entry: at k = 15 the sine is about 1.9e−4, so the allowed
    // difference shrinks to about 7.7e−19.
    EXPECT_NEAR(Cos2048_D[k], cos_d[k], 4e-15 * std::fabs(cos_d[k])) << k;
    EXPECT_NEAR(NegSin2048_D[k], neg_sin_d[k], 4e-15 * std::fabs(neg_sin_d[k])) << k;
  }
}

TEST(BuiltInTablesTest, BitReverse2048IsTheElevenBitTable) {
  using korva::spectral::BitReverse2048;
  const std::vector<std::int32_t> expected = reverse_table(11);
  // Two bytes are enough for an element, as the largest index is 2047; the comparisons with the
  // int32 tables are therefore by value.
  static_assert(sizeof(BitReverse2048[0]) == 2 && BitReverse2048.size() == 2048);
  for (int i = 0; i < 2048; ++i) EXPECT_EQ(BitReverse2048[i], expected[i]) << i;
  // Two entries worked by hand, independent of the model: 3 is 00000000011 and reverses to
  // 11000000000, or 1536; 2044 is 11111111100 and reverses to 00111111111, or 511.
  EXPECT_EQ(BitReverse2048[3], 1536);
  EXPECT_EQ(BitReverse2048[2044], 511);

  GuardedVector<std::int32_t> built(2048);
  // 2^11 = 2048, so the builder fills the vector exactly.
  MakeReverseBitsLUT(built.data(), 11);
  for (int i = 0; i < 2048; ++i) EXPECT_EQ(built[i], BitReverse2048[i]) << i;
}

}  // namespace
}  // namespace korva::test
