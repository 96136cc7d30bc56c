// Interleaving and de-interleaving: the compiled loops count pairs and move
// every bit pattern unchanged; the float kernels move whole blocks of eight
// through the x87 registers (a signalling NaN arrives quiet), count values
// (DeInterlace_S_2) or pairs (Interlace_S_2), and leave the remainder alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "korva.h"
#include "support/Fpu.h"
#include "vector_manipulation/FillCopyShiftPatterns.h"

namespace korva::test {
namespace {

template <class T>
using Split = void(KORVA_CALL*)(const T*, T*, T*, std::int32_t);
template <class T>
using Join = void(KORVA_CALL*)(const T*, const T*, T*, std::int32_t);

// Splitting or joining with `count` moves `pairs` pairs, each value as
// `moved` makes of its pattern, and touches nothing else.
template <class T, class Moved>
void expect_split(Split<T> split, std::int32_t count, std::int32_t pairs, Moved moved,
                  const std::string& what) {
  static PatternSource<T> source;
  const std::size_t size = 2 * static_cast<std::size_t>(std::max({pairs, count, 0})) + 8;
  const auto src = source.next(size), old_a = source.next(size / 2), old_b = source.next(size / 2);
  const GuardedVector<T> s = vector_of<T>(src);
  GuardedVector<T> a = vector_of<T>(old_a), b = vector_of<T>(old_b);
  set_control_word(kUnmasked);  // the compiled loops must not touch a signalling NaN
  const auto fault = run_catching_fault([&] { split(s.data(), a.data(), b.data(), count); });
  set_control_word(kLinuxDefault);
  EXPECT_FALSE(fault.has_value()) << what;
  auto expect_a = old_a, expect_b = old_b;
  for (std::int32_t i = 0; i < pairs; ++i) {
    expect_a[i] = moved(src[2 * i]);
    expect_b[i] = moved(src[2 * i + 1]);
  }
  expect_patterns(a, expect_a, what + " A");
  expect_patterns(b, expect_b, what + " B");
}

template <class T, class Moved>
void expect_join(Join<T> join, std::int32_t count, std::int32_t pairs, Moved moved,
                 const std::string& what) {
  static PatternSource<T> source;
  const std::size_t size = static_cast<std::size_t>(std::max({pairs, count, 0})) + 4;
  const auto src_a = source.next(size), src_b = source.next(size), old = source.next(2 * size);
  const GuardedVector<T> a = vector_of<T>(src_a), b = vector_of<T>(src_b);
  GuardedVector<T> dest = vector_of<T>(old);
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] { join(a.data(), b.data(), dest.data(), count); });
  set_control_word(kLinuxDefault);
  EXPECT_FALSE(fault.has_value()) << what;
  auto expected = old;
  for (std::int32_t i = 0; i < pairs; ++i) {
    expected[2 * i] = moved(src_a[i]);
    expected[2 * i + 1] = moved(src_b[i]);
  }
  expect_patterns(dest, expected, what);
}

const auto kUnchanged = [](auto p) { return p; };

template <class T>
void expect_pairs_moved(Split<T> split, Join<T> join, const char* type) {
  for (std::int32_t pairs : {1, 3, 8, 13}) {
    const std::string what = std::string(type) + " pairs " + std::to_string(pairs);
    expect_split<T>(split, pairs, pairs, kUnchanged, "DeInterlace " + what);
    expect_join<T>(join, pairs, pairs, kUnchanged, "Interlace " + what);
  }
}

TEST(InterleaveTest, CompiledLoopsMoveEveryPatternOfCountPairs) {
  FpuStateRestorer restore;
  expect_pairs_moved<std::int16_t>(DeInterlace_16_2, Interlace_16_2, "_16");
  expect_pairs_moved<std::int32_t>(DeInterlace_32_2, Interlace_32_2, "_32");
  expect_pairs_moved<double>(DeInterlace_D_2, Interlace_D_2, "_D");
}

TEST(InterleaveTest, SplitAndJoinAreInverse) {
  const GuardedVector<std::int16_t> src{1, 2, 3, 4, 5, 6};
  GuardedVector<std::int16_t> a(3), b(3), joined(6);
  DeInterlace_16_2(src.data(), a.data(), b.data(), 3);
  expect_patterns(a, {1, 3, 5}, "first channel");
  expect_patterns(b, {2, 4, 6}, "second channel");
  Interlace_16_2(a.data(), b.data(), joined.data(), 3);
  expect_patterns(joined, patterns(src), "joined again");
}

// The kernels' counts: whole blocks of eight, values for DeInterlace_S_2 and
// pairs for Interlace_S_2; below 8 nothing is touched. They run guarded, so
// even under a word that unmasks invalid operations a signalling NaN only
// comes back quiet.
TEST(InterleaveTest, FloatKernelsMoveWholeBlocksThroughTheRegisters) {
  FpuStateRestorer restore;
  const auto through_x87 = [](std::uint32_t p) { return PatternSource<float>::through_x87(p); };
  struct Case {
    std::int32_t count, split_pairs, joined_pairs;
  } cases[] = {{8, 4, 8},
               {12, 4, 8},
               {16, 8, 16},
               {17, 8, 16},
               {31, 12, 24},
               {32, 16, 32},
               {7, 0, 0},
               {1, 0, 0},
               {0, 0, 0},
               {-8, 0, 0},
               {std::numeric_limits<std::int32_t>::min(), 0, 0}};
  for (const Case& c : cases) {
    const std::string what = "count " + std::to_string(c.count);
    expect_split<float>(DeInterlace_S_2, c.count, c.split_pairs, through_x87,
                        "DeInterlace_S_2 " + what);
    expect_join<float>(Interlace_S_2, c.count, c.joined_pairs, through_x87,
                       "Interlace_S_2 " + what);
  }
}

TEST(InterleaveTest, FloatKernelsKeepEveryOtherPatternUnderAnyControlWord) {
  FpuStateRestorer restore;
  PatternSource<float> source;
  for (std::uint16_t cw : kMaskedWords) {
    auto src = source.next(16);
    for (auto& p : src) p = PatternSource<float>::through_x87(p);  // quiet NaNs only
    const GuardedVector<float> s = vector_of<float>(src);
    GuardedVector<float> a(8), b(8), joined(16);
    set_control_word(cw);
    DeInterlace_S_2(s.data(), a.data(), b.data(), 16);
    Interlace_S_2(a.data(), b.data(), joined.data(), 8);
    EXPECT_EQ(control_word(), cw);
    EXPECT_EQ(exception_flags(), 0);
    set_control_word(kLinuxDefault);
    expect_patterns(joined, src, "split and joined under " + hex(cw));
  }
}

}  // namespace
}  // namespace korva::test
