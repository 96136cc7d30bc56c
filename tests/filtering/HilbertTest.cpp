// Hilbert transformers: the block forms against products and sums from the
// x87 model's single operations, the streaming forms against an extended
// multiply-add transcription, under every control word; which taps count,
// the delayed in-phase stream, and independence from the block sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "FilterModel.h"
#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/ReferenceArithmetic.h"

namespace korva::test {
namespace {

template <class T>
GuardedVector<T> filled(std::size_t n, T value) {
  GuardedVector<T> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = value;
  return v;
}

template <class T>
GuardedVector<T> random_values(std::size_t n, std::mt19937_64& rng) {
  // Magnitudes stay below 2^10, so sums of these products cannot overflow even in float32.
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-10, 10);
  GuardedVector<T> v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = static_cast<T>(std::ldexp(mantissa(rng), exponent(rng)));
  return v;
}

// A variable template, so both precisions share one marker; −55.5 is exact in each.
template <class T>
const T kSentinel = T(-55.5);

// ---- Block forms ----

// Output j, and the products of each sample, as the block forms compute them.
template <class T>
std::vector<T> block_model(const GuardedVector<T>& input, const GuardedVector<T>& taps,
                           std::uint32_t tap_count, int count, X87Mode mode,
                           std::vector<T>* last_products = nullptr) {
  // An odd tap count gives the same h as the even count below it, so 9 taps compute what 8 do.
  const int h = static_cast<int>(tap_count / 2);
  std::vector<T> out;
  for (int j = 0; j < count; ++j) {
    T sum = 0;
    // With 8 taps h is 4 and t runs from 0 to 2, which uses taps 1, 3 and 5. When h is 0 or 1 the
    // loop does not run and the output is +0.
    for (int t = 0; t + 2 <= h; ++t) {
      const T p = x87_result(Operation::Multiply, taps[2 * t + 1], input[j + 2 * t + 1], mode);
      // Each output overwrites these, so the products of the last one remain. Positions that take
      // no product keep the caller's fill.
      if (last_products) (*last_products)[2 * t + 1] = p;
      sum = x87_result(Operation::Add, sum, p, mode);
    }
    out.push_back(sum);
  }
  return out;
}

// One block form called on (input, taps, output) with the work vector where
// it takes one.
template <class T>
using BlockForm = std::function<void(const T*, const T*, T*, T*, std::uint32_t, std::int32_t)>;

// Lets one checking routine run forms with different argument lists.
template <class T>
struct NamedBlockForm {
  const char* name;
  BlockForm<T> run;
  // When false, the adapter ignores its work pointer, and the check expects the work vector to
  // keep its sentinels throughout.
  bool uses_work;
};

// The adapters also settle the argument order: Hilbert_S_2 takes its work vector before the
// output, while BlockForm passes the output first.
const NamedBlockForm<float> kFloatForms[] = {
    {"sHilbert",
     [](const float* in, const float* taps, float* out, float*, std::uint32_t n, std::int32_t c) {
       sHilbert(in, taps, out, n, c);
     },
     false},
    {"Hilbert_S_2",
     [](const float* in, const float* taps, float* out, float* work, std::uint32_t n,
        std::int32_t c) { Hilbert_S_2(in, taps, work, out, n, c); },
     true},
};
const NamedBlockForm<double> kDoubleForms[] = {
    {"dHilbert",
     [](const double* in, const double* taps, double* out, double*, std::uint32_t n,
        std::int32_t c) { dHilbert(in, taps, out, n, c); },
     false},
};

// The array is taken by reference so that N is deduced and the range-based for can walk it. The
// input and taps are drawn afresh for each form, control word and tap count.
template <class T, std::size_t N>
void expect_block_forms_match_model(const NamedBlockForm<T> (&forms)[N]) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(31337);
  constexpr int kCount = 25;
  for (const auto& form : forms) {
    for (std::uint16_t cw : kMaskedWords) {
      const X87Mode mode = X87Mode::from_control_word(cw);
      // 8 and 9 share h = 4, so the odd count checks that the extra tap is left out. With 30 the
      // last tap used is 27.
      for (std::uint32_t tap_count : {8u, 9u, 30u}) {
        const GuardedVector<T> input = random_values<T>(kCount + tap_count - 1, rng);
        const GuardedVector<T> taps = random_values<T>(tap_count, rng);
        GuardedVector<T> out = filled(kCount, kSentinel<T>);
        GuardedVector<T> work = filled(tap_count, kSentinel<T>);
        set_control_word(cw);
        form.run(input.data(), taps.data(), out.data(), work.data(), tap_count, kCount);
        // The default word returns before the model runs, because block_model rounds by mode.
        set_control_word(kLinuxDefault);
        // Starts as sentinels, so the even positions, which never receive a product, already hold
        // the expected value.
        std::vector<T> products(tap_count, kSentinel<T>);
        const std::vector<T> expected =
            block_model(input, taps, tap_count, kCount, mode, &products);
        for (int j = 0; j < kCount; ++j) {
          ASSERT_EQ(bits(out[j]), bits(expected[j]))
              << form.name << " output " << j << " taps " << tap_count << " under " << hex(cw);
        }
        // The work vector: products at its odd positions, the last of them unused.
        for (std::uint32_t k = 0; k < tap_count; ++k) {
          // For 8 or 9 taps the bound is k < 6: positions 1, 3 and 5 hold products, and everything
          // from 6 on must be untouched.
          const T want = form.uses_work && k + 2 < 2 * (tap_count / 2) ? products[k] : kSentinel<T>;
          EXPECT_EQ(bits(work[k]), bits(want)) << form.name << " work " << k;
        }
        EXPECT_TRUE(out.guards_intact() && work.guards_intact());
      }
    }
  }
}

TEST(HilbertBlockTest, FloatFormsMatchModelUnderEveryControlWord) {
  expect_block_forms_match_model(kFloatForms);
}
TEST(HilbertBlockTest, DoubleFormMatchesModelUnderEveryControlWord) {
  expect_block_forms_match_model(kDoubleForms);
}

// Which taps count: only Taps[1], Taps[3], …, Taps[2h − 3].
TEST(HilbertBlockTest, OnlyTheOddTapsBeforeTheLastCount) {
  constexpr int kCount = 6;
  // Long enough for the largest tap count used with it, 10 − 1 samples more than the outputs. The
  // values 1, 2, 3, … all differ, so an output tells which sample it came from.
  GuardedVector<float> input(kCount + 9);
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<float>(i + 1);
  // Sets a single tap and returns the Hilbert_S_2 output, after checking that sHilbert gives the
  // same bytes for the same input.
  auto run = [&](std::uint32_t tap_count, int tap_set, float value = 1.0f) {
    GuardedVector<float> taps = filled(10, 0.0f);
    if (tap_set >= 0) taps[tap_set] = value;
    GuardedVector<float> out = filled(kCount, kSentinel<float>), work = filled(10, 0.0f);
    Hilbert_S_2(input.data(), taps.data(), work.data(), out.data(), tap_count, kCount);
    std::vector<float> s = {out.data(), out.data() + kCount};
    GuardedVector<float> plain = filled(kCount, kSentinel<float>);
    sHilbert(input.data(), taps.data(), plain.data(), tap_count, kCount);
    EXPECT_TRUE(std::memcmp(plain.data(), out.data(), sizeof(float) * kCount) == 0);
    return s;
  };
  // h is 0 or 1 for these counts, so even tap 1 is ignored and the sums stay empty.
  for (std::uint32_t tap_count : {0u, 1u, 2u, 3u}) {
    for (float v : run(tap_count, 1)) EXPECT_EQ(bits(v), bits(0.0f)) << tap_count;
  }
  // The smallest count with a working tap: h = 2 leaves only tap 1, so output 0 is 0.5 · input[1]
  // = 1.
  const std::vector<float> four = run(4, 1, 0.5f);
  for (int j = 0; j < kCount; ++j) EXPECT_EQ(four[j], 0.5f * input[j + 1]) << j;
  const std::vector<float> eight = run(8, 1);
  for (int j = 0; j < kCount; ++j) EXPECT_EQ(eight[j], input[j + 1]) << j;
  // The even taps, and tap 7 = 2h − 1, the odd one just past the end of the sum.
  for (int unused : {0, 2, 4, 6, 7}) {
    for (float v : run(8, unused)) EXPECT_EQ(bits(v), bits(0.0f)) << unused;
  }
  // Output 0 is input[5] = 6, which shows that tap 5 still counts at h = 4.
  const std::vector<float> five = run(9, 5);  // 9 taps use the taps of 8
  for (int j = 0; j < kCount; ++j) EXPECT_EQ(five[j], input[j + 5]) << j;
  for (float v : run(9, 7)) EXPECT_EQ(bits(v), bits(0.0f));
}

// No fixed scratch: tap counts above 4095 work like any other.
TEST(HilbertBlockTest, LongTapVectors) {
  std::mt19937_64 rng(77);
  // h is 2500, so the highest tap used is 4997, well past 4095.
  constexpr std::uint32_t kTaps = 5001;
  constexpr int kCount = 3;
  const GuardedVector<double> input = random_values<double>(kCount + kTaps - 1, rng);
  const GuardedVector<double> taps = random_values<double>(kTaps, rng);
  GuardedVector<double> out(kCount);
  dHilbert(input.data(), taps.data(), out.data(), kTaps, kCount);
  // The model is told to round as under kLinuxDefault, while dHilbert uses the word already in
  // force. The comparison therefore needs earlier tests to have left the default in place.
  const std::vector<double> expected =
      block_model(input, taps, kTaps, kCount, X87Mode::from_control_word(kLinuxDefault));
  for (int j = 0; j < kCount; ++j) EXPECT_EQ(bits(out[j]), bits(expected[j])) << j;
  EXPECT_TRUE(out.guards_intact());
}

// A tap count of 2^31 or more is a negative count: nothing happens.
TEST(HilbertBlockTest, NegativeTapCountsDoNothing) {
  GuardedVector<float> input = filled(8, 1.0f), taps = filled(8, 1.0f);
  GuardedVector<float> out = filled(4, kSentinel<float>), work = filled(8, kSentinel<float>);
  for (std::uint32_t tap_count : {0x80000000u, 0xFFFFFFFFu}) {
    sHilbert(input.data(), taps.data(), out.data(), tap_count, 4);
    Hilbert_S_2(input.data(), taps.data(), work.data(), out.data(), tap_count, 4);
    GuardedVector<float> buffer = filled(8, 1.0f), history = filled(4, 1.0f);
    // One vector serves as both the delayed and the quadrature output, so a store through either
    // pointer would disturb its sentinels.
    HilbertTransform_S_2(buffer.data(), out.data(), out.data(), history.data(), taps.data(),
                         tap_count, 4);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(bits(out[j]), bits(kSentinel<float>));
    // Position 1 is the first that receives a product when the tap count is valid.
    EXPECT_EQ(bits(work[1]), bits(kSentinel<float>));
    EXPECT_EQ(bits(buffer[0]), bits(1.0f));
  }
}

// ---- Streaming forms ----

template <class T>
using StreamForm = void(KORVA_CALL*)(T*, T*, T*, T*, const T*, std::uint32_t, std::int32_t);

// Carries a stream from block to block. Only history passes from one feed to the next; delayed and
// quadrature collect the outputs so that a test can compare whole streams.
template <class T>
struct Stream {
  // The parameter is moved from, so history takes its size from this->taps. That relies on taps
  // being declared before history, as members are initialised in declaration order.
  Stream(StreamForm<T> form, std::vector<T> taps)
      : form(form), taps(std::move(taps)), history(this->taps.size(), T(0)) {}
  StreamForm<T> form;
  std::vector<T> taps;
  // Starts as zeros, so the first block sees the same past as the padding in stream_model.
  std::vector<T> history;
  std::vector<T> delayed, quadrature;  // everything delivered so far

  // Passes one block; returns false if anything outside the vectors changed.
  bool feed(const T* samples, int count) {
    const std::size_t n = taps.size();
    // New guarded vectors for every block, sized exactly, so the form cannot lean on data left in
    // the buffer by an earlier call.
    GuardedVector<T> buffer(n + count), delay(count), out(count), hist(n), tap_vector(n);
    std::copy_n(history.begin(), n, hist.data());
    std::copy_n(taps.begin(), n, tap_vector.data());
    // The samples go behind n free elements. Filling those from the history is the form's own job,
    // so feed leaves them alone.
    for (int i = 0; i < count; ++i) buffer[n + i] = samples[i];
    form(buffer.data(), delay.data(), out.data(), hist.data(), tap_vector.data(),
         static_cast<std::uint32_t>(n), count);
    // The form has updated hist by now; without copying it back the next block would start from
    // the old history.
    std::copy_n(hist.data(), n, history.begin());
    delayed.insert(delayed.end(), delay.data(), delay.data() + count);
    quadrature.insert(quadrature.end(), out.data(), out.data() + count);
    return buffer.guards_intact() && delay.guards_intact() && out.guards_intact() &&
           hist.guards_intact();
  }
};

// The whole stream's quadrature output: one extended multiply-add per tap
// over the samples with tap_count zeros in front.
template <class T>
std::vector<T> stream_model(const std::vector<T>& taps, const std::vector<T>& samples) {
  // In std::size_t, h − 2 would wrap around for h below 2, so the loop tests t + 2 <= h instead.
  const std::size_t n = taps.size(), h = n / 2;
  // padded[n + i] is samples[i]. With 8 taps the first sample is reached at output 3, through tap
  // 5: 3 + 5 = 8.
  std::vector<T> padded(n, T(0));
  padded.insert(padded.end(), samples.begin(), samples.end());
  std::vector<T> out;
  for (std::size_t j = 0; j < samples.size(); ++j) {
    // Each step rounds to T once, after the addition. The product itself is not narrowed to T,
    // which is the difference from block_model.
    T sum = 0;
    for (std::size_t t = 0; t + 2 <= h; ++t) {
      sum =
          unit::rounded<T>(sum + static_cast<long double>(taps[2 * t + 1]) * padded[j + 2 * t + 1]);
    }
    out.push_back(sum);
  }
  return out;
}

template <class T>
void expect_stream_matches_model(StreamForm<T> form) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(2468);
  const GuardedVector<T> samples = random_values<T>(120, rng);
  const std::vector<T> all(samples.data(), samples.data() + 120);
  for (std::uint16_t cw : kMaskedWords) {
    for (std::size_t tap_count : {8u, 9u, 16u}) {
      const GuardedVector<T> t = random_values<T>(tap_count, rng);
      Stream<T> stream(form, {t.data(), t.data() + tap_count});
      // Stays in force for both blocks and for the model, since stream_model has no mode argument
      // and rounds under the current word.
      set_control_word(cw);
      ASSERT_TRUE(stream.feed(all.data(), 50));
      // The stream is cut at 50 while the model sees all 120 samples at once, so a wrong history
      // handover shows up in the outputs right after the cut.
      ASSERT_TRUE(stream.feed(all.data() + 50, 70));
      const std::vector<T> expected = stream_model(stream.taps, all);
      set_control_word(kLinuxDefault);
      for (std::size_t j = 0; j < all.size(); ++j) {
        ASSERT_EQ(bits(stream.quadrature[j]), bits(expected[j]))
            << j << " taps " << tap_count << " under " << hex(cw);
      }
    }
  }
}

TEST(HilbertStreamTest, FloatMatchesModelUnderEveryControlWord) {
  expect_stream_matches_model<float>(HilbertTransform_S_2);
}
TEST(HilbertStreamTest, DoubleMatchesModelUnderEveryControlWord) {
  expect_stream_matches_model<double>(HilbertTransform_D_2);
}

// In float64 the product is rounded to the 64-bit significand before it is
// added: c + a·b is 0 here, where a fused multiply-add gives 2^-104.
TEST(HilbertStreamTest, DoubleProductIsRoundedBeforeTheSum) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  // a² is 1 + 2^-51 + 2^-104, and c cancels all of it but the last term. That term does not fit in
  // 64 bits beside the 1, so the rounded product gives exactly 0.
  const double a = 1.0 + 0x1p-52, c = -(1.0 + 0x1p-51);
  // Six taps give h = 3, so taps 1 and 3 are the ones used, and output 0 is 1 · c + a · a.
  Stream<double> stream(HilbertTransform_D_2, {0, 1, 0, a, 0, 0});
  stream.history = {0, c, 0, a, 0, 0};  // output 0 reads buffer[1] and buffer[3]
  const double samples[] = {0, 0, 0};
  ASSERT_TRUE(stream.feed(samples, 3));
  EXPECT_EQ(bits(stream.quadrature[0]), bits(0.0));
}

TEST(HilbertStreamTest, DelayedOutputAndHistory) {
  // Zero taps will do, because only the delayed stream and the history are checked here.
  Stream<float> stream(HilbertTransform_S_2, std::vector<float>(8, 0.0f));
  std::vector<float> first(16), second(16);
  // Separate ranges for the two blocks, so a value shows both its block and its position.
  for (int i = 0; i < 16; ++i) first[i] = 100.0f + i, second[i] = 200.0f + i;
  ASSERT_TRUE(stream.feed(first.data(), 16));
  // The delay for 8 taps is 8 − 4 = 4, so the first four delayed values come from the zero
  // history.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(bits(stream.delayed[j]), bits(0.0f)) << j;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(stream.delayed[4 + i], first[i]) << i;
  // After a block, the history holds the last tap_count samples of it, here first[8] to first[15].
  for (int i = 0; i < 8; ++i) EXPECT_EQ(stream.history[i], first[8 + i]) << i;
  ASSERT_TRUE(stream.feed(second.data(), 16));
  // The four samples still held back from the first block come out at the start of the second.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(stream.delayed[16 + j], first[12 + j]) << j;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(stream.delayed[20 + i], second[i]) << i;
}

// Any block sizes give the streams of one long block: the delayed stream is
// the input delayed by TapCount − h (h for even counts; one more for odd
// ones, without repeating or skipping samples), even for blocks shorter
// than h.
template <class T>
void expect_block_size_independence(StreamForm<T> form, std::size_t tap_count) {
  std::mt19937_64 rng(13579 + tap_count);
  const GuardedVector<T> samples = random_values<T>(90, rng);
  const GuardedVector<T> t = random_values<T>(tap_count, rng);
  const std::vector<T> taps(t.data(), t.data() + tap_count);
  Stream<T> whole(form, taps), pieces(form, taps);
  ASSERT_TRUE(whole.feed(samples.data(), 90));
  int at = 0;
  // The sizes add up to 90. Those of 1, 2 and 3 are shorter than h = 4, so several blocks in a row
  // pass before a sample leaves the delay.
  for (int size : {4, 9, 1, 2, 17, 5, 3, 30, 8, 11}) {
    ASSERT_TRUE(pieces.feed(samples.data() + at, size));
    at += size;
  }
  ASSERT_EQ(at, 90);
  // 8 taps delay by 4, 9 by 5, 3 by 2, and 0 taps not at all.
  const std::size_t delay = tap_count - tap_count / 2;
  for (std::size_t j = 0; j < 90; ++j) {
    ASSERT_EQ(bits(pieces.quadrature[j]), bits(whole.quadrature[j])) << j;
    ASSERT_EQ(bits(pieces.delayed[j]), bits(whole.delayed[j])) << j;
    // Checks the whole stream against the input itself; comparing only whole with pieces would
    // miss an error common to both.
    const T want = j < delay ? T(0) : samples[j - delay];
    ASSERT_EQ(bits(whole.delayed[j]), bits(want)) << j;
  }
}

TEST(HilbertStreamTest, BlockSizesDoNotMatter) {
  // With 3 taps h is 1, so the quadrature sum is empty while the delay is still 2. With 0 taps
  // there is no history either.
  for (std::size_t tap_count : {8u, 9u, 12u, 3u, 0u}) {
    SCOPED_TRACE(tap_count);
    expect_block_size_independence<float>(HilbertTransform_S_2, tap_count);
    expect_block_size_independence<double>(HilbertTransform_D_2, tap_count);
  }
}

TEST(HilbertStreamTest, NegativeCountWritesNothing) {
  // The history differs from the buffer, so copying it to the front would turn buffer[0] from 1
  // into 2.
  GuardedVector<float> buffer = filled(8, 1.0f), history = filled(4, 2.0f), taps = filled(4, 1.0f);
  GuardedVector<float> delayed = filled(4, kSentinel<float>), out = filled(4, kSentinel<float>);
  for (int count : {-1, std::numeric_limits<std::int32_t>::min()}) {
    HilbertTransform_S_2(buffer.data(), delayed.data(), out.data(), history.data(), taps.data(), 4,
                         count);
    EXPECT_EQ(bits(buffer[0]), bits(1.0f));
    EXPECT_EQ(bits(delayed[0]), bits(kSentinel<float>));
    EXPECT_EQ(bits(out[0]), bits(kSentinel<float>));
  }
}

// A count of 0 still puts the history in front of the (empty) block and keeps
// it; nothing else is written. With TapCount 0 or 1 (h = 0) that is the whole
// call.
TEST(HilbertStreamTest, CountOfZeroCopiesTheHistoryIntoTheBuffer) {
  for (std::uint32_t tap_count : {1u, 4u}) {
    SCOPED_TRACE(tap_count);
    // The buffer has room for the history alone, so a store past it would land in the guard. The
    // history keeps four elements for both counts, though a tap count of 1 uses just the first.
    GuardedVector<float> buffer = filled(tap_count, 1.0f), history{5.0f, 6.0f, 7.0f, 8.0f},
                         taps = filled(4, 1.0f);
    GuardedVector<float> delayed = filled(4, kSentinel<float>), out = filled(4, kSentinel<float>);
    HilbertTransform_S_2(buffer.data(), delayed.data(), out.data(), history.data(), taps.data(),
                         tap_count, 0);
    for (std::uint32_t i = 0; i < tap_count; ++i) EXPECT_EQ(buffer[i], history[i]);
    EXPECT_EQ(history[0], 5.0f);
    EXPECT_EQ(history[3], 8.0f);
    EXPECT_EQ(bits(delayed[0]), bits(kSentinel<float>));
    EXPECT_EQ(bits(out[0]), bits(kSentinel<float>));
    EXPECT_TRUE(buffer.guards_intact() && history.guards_intact() && delayed.guards_intact() &&
                out.guards_intact());
  }
}

// Compiled: an overflowing sum of output 1 leaves output 0 stored and the
// later outputs as they were.
TEST(HilbertBlockTest, UnmaskedOverflowStopsAtItsOutput) {
  FpuStateRestorer restore;
  const GuardedVector<float> input{1, 1, 3e38f, 1, 3e38f, 1, 1, 1};
  // h is 3, so output j is input[j + 1] + input[j + 3]. Output 0 is 1 + 1 = 2; output 1 is 3e38 +
  // 3e38, where each product fits in float32 and only the sum overflows.
  const GuardedVector<float> taps{0, 1, 0, 1, 0, 0};
  GuardedVector<float> out = filled(3, kSentinel<float>);
  set_control_word(kUnmasked);
  const auto fault =
      run_catching_fault([&] { sHilbert(input.data(), taps.data(), out.data(), 6, 3); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Overflow);
  EXPECT_EQ(out[0], 2.0f);
  EXPECT_EQ(bits(out[1]), bits(kSentinel<float>));
  // Output 2 would be 1 + 1 = 2 and raise nothing, so its sentinel shows that the call ended at
  // the fault.
  EXPECT_EQ(bits(out[2]), bits(kSentinel<float>));
}

}  // namespace
}  // namespace korva::test
