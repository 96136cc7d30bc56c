// Fill, copy and shift: every bit pattern moves unchanged (signalling NaNs
// included, so nothing may pass through the x87 unit), counts are read as
// each function reads them, block kernels leave their remainder alone, and
// nothing outside the described elements is written.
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

// The two ends of the 32-bit range, used as counts and shifts whose difference does not fit in 32
// bits: kMin - kMax would wrap to 1.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Runs body under a word that unmasks invalid operations, so touching a
// signalling NaN with the x87 unit would show as a fault.
void expect_no_fault(const std::function<void()>& body, const std::string& what) {
  // The unmasking word is in force only while body runs. The default word is back before the
  // check, so neither gtest nor the message formatting runs with exceptions unmasked.
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault(body);
  set_control_word(kLinuxDefault);
  // The fault is dereferenced only when the check fails: the macro puts the streamed operands in
  // its failure branch, so an empty optional is not read.
  EXPECT_FALSE(fault.has_value()) << what << " raised " << to_string(*fault);
}

// Shifting Count elements up by one writes indices 1 to Count, so the vector needs Count + 1
// elements. With count 2, {a, b, c, d, e} must become {a, a, b, d, e}: element 0 keeps its value,
// c is overwritten, and d and e show that the shift stopped in time.
template <class T>
void expect_shift_up_one(void(KORVA_CALL* shift)(T*, std::int32_t), const char* name) {
  PatternSource<T> source;
  for (std::int32_t count : {1, 2, 5, 16, 33}) {
    const auto before = source.next(count + 3);  // Count + 1 elements and two beyond
    GuardedVector<T> v = vector_of<T>(before);
    expect_no_fault([&] { shift(v.data(), count); }, name);
    auto expected = before;
    // Each expected value comes from the untouched copy, as source and destination overlap. A
    // plain ascending loop in place would smear element 0 over the whole range and fail here.
    for (std::int32_t k = 1; k <= count; ++k) expected[k] = before[k - 1];
    expect_patterns(v, expected, std::string(name) + " count " + std::to_string(count));
  }
}

TEST(FillCopyShiftTest, ShiftVectorRightMovesCountElementsUpOne) {
  FpuStateRestorer restore;
  expect_shift_up_one<std::int16_t>(ShiftVectorRight_Int16_1, "ShiftVectorRight_Int16_1");
  expect_shift_up_one<std::int32_t>(ShiftVectorRight_Int32_1, "ShiftVectorRight_Int32_1");
  expect_shift_up_one<float>(ShiftVectorRight_S_1, "ShiftVectorRight_S_1");
  expect_shift_up_one<double>(ShiftVectorRight_D_1, "ShiftVectorRight_D_1");

  // Count is 4 but five elements are involved: the 9 at index 4 is replaced by the 4 from index 3.
  GuardedVector<std::int16_t> v{1, 2, 3, 4, 9};
  ShiftVectorRight_Int16_1(v.data(), 4);
  expect_patterns(v, {1, 1, 2, 3, 4}, "the value in Vec[Count] is lost");
}

// ShiftRight_S_1 on every case; the block kernel only where Count - Shift is
// a positive multiple of 16, and otherwise it must leave the vector alone.
struct ShiftCase {
  // The count stands first here, while ShiftRight_S_1 and ShiftRight_S_1_FPU take the shift before
  // the count.
  std::int32_t count, shift;
};
// The rows cover partial moves ({6, 2} moves 4), exact blocks ({20, 4} moves 16), a block moved by
// zero ({16, 0}), shifts at or past the count, and negative values. The rows with kMin and kMax
// probe the subtraction: {kMin, kMax} must move nothing, though its 32-bit difference wraps to 1.
constexpr ShiftCase kShiftCases[] = {
    {6, 2},       {6, 0},     {6, 6},       {6, 9},        {20, 4},    {17, 1},  {16, 0},
    {33, 17},     {50, 2},    {64, 16},     {40, 8},       {21, 4},    {15, 15}, {48, 32},
    {5, -1},      {20, -4},   {0, 0},       {-16, 0},      {3, 4},     {1, 0},   {kMin, 0},
    {kMax, kMax}, {kMax, -1}, {kMin, kMax}, {kMin, -kMax}, {-1, kMin},
};

// The difference is taken in 64 bits so that the extreme rows cannot overflow. {50, 2} gives 48
// and is accepted, {21, 4} gives 17 and is not. The test for a positive difference is needed
// because 0 and -16 also leave remainder 0.
bool is_whole_blocks(const ShiftCase& c) {
  const std::int64_t moved = std::int64_t{c.count} - c.shift;
  return c.shift >= 0 && moved > 0 && moved % 16 == 0;
}

TEST(FillCopyShiftTest, ShiftRightMovesEveryPatternAndTheBlockKernelAgrees) {
  FpuStateRestorer restore;
  PatternSource<float> source;
  for (const ShiftCase& c : kShiftCases) {
    const std::string what =
        "count " + std::to_string(c.count) + " shift " + std::to_string(c.shift);
    // The clamp keeps the kMax rows from asking for a huge vector. They can use a small one
    // because nothing may move in them: the shift either equals the count or is negative. The two
    // extra elements lie past Count and must stay as they were.
    const std::int32_t size = std::clamp(c.count, 0, 64) + 2;
    const auto before = source.next(size);
    auto expected = before;
    if (c.shift >= 0 && c.count <= 64) {
      // For count 6 and shift 2 this sets elements 5 down to 2 from elements 3 down to 0, and the
      // first two keep their values. With a negative count, or a shift not below the count, the
      // loop does not run.
      for (std::int32_t i = c.count; i > c.shift; --i) expected[i - 1] = before[i - 1 - c.shift];
    }

    GuardedVector<float> compiled = vector_of<float>(before);
    expect_no_fault([&] { ShiftRight_S_1(compiled.data(), c.shift, c.count); }, what);
    expect_patterns(compiled, expected, "ShiftRight_S_1 " + what);

    for (std::uint16_t cw : {kUnmasked, kSinglePrecision}) {
      GuardedVector<float> kernel = vector_of<float>(before);
      set_control_word(cw);
      ShiftRight_S_1_FPU(kernel.data(), c.shift, c.count);
      // The word and the flags are checked before the default word is loaded, or the test would
      // see its own setting. The word is compared with the reserved bit set, whatever cw holds
      // there.
      EXPECT_EQ(control_word(), cw | kReservedBit);
      EXPECT_EQ(exception_flags(), 0);
      set_control_word(kLinuxDefault);
      // For a difference that is not whole blocks the kernel must do nothing at all, not move the
      // blocks that fit: {21, 4} moves 17 elements in ShiftRight_S_1 and none here.
      expect_patterns(kernel, is_whole_blocks(c) ? expected : before, "ShiftRight_S_1_FPU " + what);
    }
  }
}

// The ranges overlap, so the order of the move shows: copying upwards in place would give 1, 2, 1,
// 2, 1, 2.
TEST(FillCopyShiftTest, ShiftRightExamples) {
  GuardedVector<float> v{1, 2, 3, 4, 5, 6};
  ShiftRight_S_1(v.data(), 2, 6);
  const float expected[] = {1, 2, 1, 2, 3, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], expected[i]) << i;
}

// The expected words are built byte by byte over a background of 0xFFFF. Count 5 copies two whole
// elements and the low byte of 0x5566, so the third becomes 0xFF66 and the fourth stays 0xFFFF.
// Zero and negative counts copy nothing.
TEST(FillCopyShiftTest, Copy16CountsBytes) {
  for (std::int32_t count : {6, 5, 1, 0, -1, kMin}) {
    const GuardedVector<std::int16_t> src{0x1122, 0x3344, 0x5566, 0x7788};
    GuardedVector<std::int16_t> dest{-1, -1, -1, -1};
    Copy_16(src.data(), dest.data(), count);
    std::vector<std::uint16_t> expected(4, 0xFFFF);
    const std::int32_t bytes = std::max(count, 0);
    for (std::int32_t b = 0; b < bytes; ++b) {  // little-endian: the low byte comes first
      const int shift = 8 * (b % 2);
      expected[b / 2] = static_cast<std::uint16_t>((expected[b / 2] & ~(0xFF << shift)) |
                                                   (pattern_of(src[b / 2]) & (0xFF << shift)));
    }
    expect_patterns(dest, expected, "Copy_16 count " + std::to_string(count));
  }
}

// Copy_S and Zero_S_1 and their _2 forms: whole blocks of 16, the remainder
// untouched, every pattern intact. They clear the exception flags even when
// there is no block, without waiting (flags pending under a word that
// unmasks them must not fire), and leave the control word alone.
void load_control_word_keeping_flags(std::uint16_t cw) {
  // fldcw replaces the control word and leaves the status word alone, so flags already raised stay
  // pending. If the new word unmasks one of them, the next waiting x87 instruction faults.
  asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

// The order matters: the flags are raised while masked, then cw is loaded with them still set,
// then body runs. A body that executes a waiting x87 instruction before clearing the flags faults
// under an unmasking word.
void expect_flags_cleared(std::uint16_t cw, const std::function<void()>& body,
                          const std::string& what) {
  set_control_word(kLinuxDefault);
  raise_masked_flags();
  load_control_word_keeping_flags(cw);
  const auto fault = run_catching_fault(body);
  // Both are read into locals at once, because loading the default word on the next line would
  // replace the word to be checked.
  const std::uint16_t flags = exception_flags(), word = control_word();
  set_control_word(kLinuxDefault);
  EXPECT_FALSE(fault.has_value()) << what;
  EXPECT_EQ(flags, 0) << what;
  EXPECT_EQ(word, cw | kReservedBit) << what;
  EXPECT_TRUE(x87_stack_empty()) << what;
}

constexpr std::int32_t kBlockCounts[] = {40, 16, 17, 31, 48, 15, 1, 0, -16, kMin};

// Rounds down to a multiple of 16: 40 gives 32, 31 gives 16, and 15, 0 and negative counts give 0.
std::int32_t block_part(std::int32_t count) { return count >= 16 ? count / 16 * 16 : 0; }

TEST(FillCopyShiftTest, CopySMovesWholeBlocks) {
  FpuStateRestorer restore;
  PatternSource<float> source;
  for (std::int32_t count : kBlockCounts) {
    const std::string what = "count " + std::to_string(count);
    // This is the largest count in the list, so at 48 an overrun lands in the guards, and at
    // smaller counts in old elements that are compared.
    const std::size_t size = 48;
    // The four vectors are drawn separately, so a kernel that mixed up its A and B arguments would
    // show.
    const auto src_a = source.next(size), src_b = source.next(size);
    const auto old_a = source.next(size), old_b = source.next(size);
    auto expect_a = old_a, expect_b = old_b;
    std::copy_n(src_a.begin(), block_part(count), expect_a.begin());
    std::copy_n(src_b.begin(), block_part(count), expect_b.begin());
    const GuardedVector<float> a = vector_of<float>(src_a), b = vector_of<float>(src_b);

    GuardedVector<float> dest = vector_of<float>(old_a);
    expect_no_fault([&] { Copy_S(a.data(), dest.data(), count); }, what);
    expect_patterns(dest, expect_a, "Copy_S " + what);

    GuardedVector<float> dest_a = vector_of<float>(old_a), dest_b = vector_of<float>(old_b);
    expect_no_fault([&] { Copy_S_2(a.data(), b.data(), dest_a.data(), dest_b.data(), count); },
                    what);
    expect_patterns(dest_a, expect_a, "Copy_S_2 A " + what);
    expect_patterns(dest_b, expect_b, "Copy_S_2 B " + what);

    // These repeat calls look only at the state of the unit; the data was compared above.
    expect_flags_cleared(
        kUnmasked, [&] { Copy_S(a.data(), dest.data(), count); }, "Copy_S " + what);
    expect_flags_cleared(
        kTowardZero24, [&] { Copy_S_2(a.data(), b.data(), dest_a.data(), dest_b.data(), count); },
        "Copy_S_2 " + what);
  }
}

TEST(FillCopyShiftTest, ZeroSClearsWholeBlocks) {
  FpuStateRestorer restore;
  PatternSource<float> source;
  for (std::int32_t count : kBlockCounts) {
    const std::string what = "count " + std::to_string(count);
    const auto old_a = source.next(48), old_b = source.next(48);
    auto expect_a = old_a, expect_b = old_b;
    // The expected pattern is all bits zero, so a stored -0.0 would fail.
    std::fill_n(expect_a.begin(), block_part(count), 0u);
    std::fill_n(expect_b.begin(), block_part(count), 0u);

    GuardedVector<float> dest = vector_of<float>(old_a);
    Zero_S_1(dest.data(), count);
    expect_patterns(dest, expect_a, "Zero_S_1 " + what);

    GuardedVector<float> dest_a = vector_of<float>(old_a), dest_b = vector_of<float>(old_b);
    Zero_S_2(dest_a.data(), dest_b.data(), count);
    expect_patterns(dest_a, expect_a, "Zero_S_2 A " + what);
    expect_patterns(dest_b, expect_b, "Zero_S_2 B " + what);

    expect_flags_cleared(
        kWindowsDefault, [&] { Zero_S_1(dest.data(), count); }, "Zero_S_1 " + what);
    expect_flags_cleared(
        kUnmasked, [&] { Zero_S_2(dest_a.data(), dest_b.data(), count); }, "Zero_S_2 " + what);
  }
}

TEST(FillCopyShiftTest, CopyRevReadsBackwardsFromTheLastElement) {
  FpuStateRestorer restore;
  const GuardedVector<float> src{10, 11, 12, 13, 14};
  GuardedVector<float> dest(6);
  // The source pointer names the last element and the function reads downwards from it, so dest[0]
  // is src[4] and dest[4] is src[0].
  CopyRev_S(&src[4], dest.data(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dest[i], 14.0f - i);

  PatternSource<float> source;
  for (std::int32_t count : {1, 7, 20}) {
    const auto before = source.next(count), old = source.next(count + 2);
    const GuardedVector<float> s = vector_of<float>(before);
    GuardedVector<float> d = vector_of<float>(old);
    expect_no_fault([&] { CopyRev_S(&s[count - 1], d.data(), count); }, "CopyRev_S");
    auto expected = old;
    for (std::int32_t i = 0; i < count; ++i) expected[i] = before[count - 1 - i];
    expect_patterns(d, expected, "CopyRev_S count " + std::to_string(count));
  }
}

// Zero_16_2 and Zero_D_2 clear Count elements of both vectors, -0.0 and
// NaNs included, and nothing after them.
template <class T>
void expect_zeroed(void(KORVA_CALL* zero)(T*, T*, std::int32_t), const char* name) {
  PatternSource<T> source;
  // None of these counts is a multiple of 16, and each must be cleared in full, unlike in the
  // Zero_S functions. At 9 one old element remains to be checked after the range.
  for (std::int32_t count : {1, 5, 9}) {
    const auto old_a = source.next(10), old_b = source.next(10);
    GuardedVector<T> a = vector_of<T>(old_a), b = vector_of<T>(old_b);
    expect_no_fault([&] { zero(a.data(), b.data(), count); }, name);
    auto expect_a = old_a, expect_b = old_b;
    std::fill_n(expect_a.begin(), count, 0);
    std::fill_n(expect_b.begin(), count, 0);
    expect_patterns(a, expect_a, std::string(name) + " A");
    expect_patterns(b, expect_b, std::string(name) + " B");
  }
}

TEST(FillCopyShiftTest, ZeroClearsBothVectors) {
  FpuStateRestorer restore;
  expect_zeroed<std::int16_t>(Zero_16_2, "Zero_16_2");
  expect_zeroed<double>(Zero_D_2, "Zero_D_2");
}

// A float fill called with the value's pattern. On 32-bit x86 the value
// goes through an integer-typed slot of the same size: a float argument of
// the test's own would be loaded into the x87 unit and arrive quiet.
template <class T>
auto by_pattern(void(KORVA_CALL* fill)(T*, std::int32_t, T)) {
  // Returns a callable that takes the value as an integer pattern, so callers need not hold it as
  // a T. The function pointer is captured by value and outlives this call.
  return [fill](T* dest, std::int32_t count, PatternOf<T> value) {
#ifdef __i386__
    using ByPattern = void(KORVA_CALL*)(T*, std::int32_t, PatternOf<T>);
    // The cast goes through void (*)(), which GCC's -Wcast-function-type accepts as a match for
    // any function type.
    reinterpret_cast<ByPattern>(reinterpret_cast<void (*)()>(fill))(dest, count, value);
#else
    fill(dest, count, std::bit_cast<T>(value));
#endif
  };
}

// T cannot be deduced from the callable, so callers name it. The callable takes the destination,
// the count and the value's pattern. Counts run from 0 to 6 over eight elements, so at least two
// old elements follow the filled range, and at count 0 nothing may change.
template <class T, class Fill>
void expect_filled(Fill fill, const char* name) {
  PatternSource<T> source;
  for (int round = 0; round < 40; ++round) {
    const auto value = source.next();
    const std::int32_t count = round % 7;
    const auto old = source.next(8);
    GuardedVector<T> v = vector_of<T>(old);
    expect_no_fault([&] { fill(v.data(), count, value); }, name);
    auto expected = old;
    std::fill_n(expected.begin(), count, value);
    expect_patterns(v, expected, std::string(name) + " count " + std::to_string(count));
  }
}

TEST(FillCopyShiftTest, SetMemoryStoresTheValueBitForBit) {
  FpuStateRestorer restore;
  const auto set_memory_d = by_pattern(SetMemory_D);
  expect_filled<float>(by_pattern(SetMemory_S), "SetMemory_S");
  expect_filled<double>(set_memory_d, "SetMemory_D");
  expect_filled<std::int32_t>(
      [](std::int32_t* d, std::int32_t n, std::uint32_t v) {
        SetMemory_Int32(d, n, static_cast<std::int32_t>(v));
      },
      "SetMemory_Int32");

  GuardedVector<double> d(2);
  // -0.0 compares equal to 0.0 as a double, so only the comparison by pattern can tell whether the
  // sign bit was kept.
  set_memory_d(d.data(), 2, 0x8000000000000000u);  // -0.0
  expect_patterns(d, {0x8000000000000000u, 0x8000000000000000u}, "SetMemory_D -0.0");
}

// The value is cut to its low half, not clamped: 70000 - 65536 = 4464 is stored, where clamping
// would give 32767, and kMin leaves 0. The fourth element lies past the count of 3 and keeps its
// 7.
TEST(FillCopyShiftTest, SetMemoryInt16StoresTheLow16BitsOfValue) {
  struct Case {
    std::int32_t value;
    std::uint16_t stored;
  } cases[] = {{70000, 4464}, {-1, 0xFFFF}, {0x12348765, 0x8765}, {-32768, 0x8000}, {kMin, 0}};
  for (const Case& c : cases) {
    GuardedVector<std::int16_t> v{7, 7, 7, 7};
    SetMemory_Int16(v.data(), 3, c.value);
    expect_patterns(v, {c.stored, c.stored, c.stored, 7}, "value " + std::to_string(c.value));
  }
}

}  // namespace
}  // namespace korva::test
