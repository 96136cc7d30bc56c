// The exports that dispatch to a SIMD path, against their exact x87 loops run
// directly, with zero tolerance: stored bits (guards included), MXCSR, the x87
// stack and status flags, under every control word of the suite and MXCSR
// states a host may run with, for every count up to 70 and a few large ones,
// at odd offsets, aliased and overlapping, and against inaccessible pages.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/PageBuffer.h"
#include "vector_math/Arithmetic.h"

namespace korva::test {
namespace {

using vector_math::Add;
using vector_math::AddTo;
using vector_math::Multiply;
using vector_math::with_first;
using x87::Sync;

// An export and its exact loop on (scalar, a, b, dest): the _1 forms update b
// with the scalar, the _2 forms combine a into b, the _3 forms write dest.
template <class T>
struct Kernel {
  const char* name;
  void (*call)(T scalar, T* a, T* b, T* dest, std::int32_t n);
  void (*exact)(T scalar, T* a, T* b, T* dest, std::int32_t n);
};

constexpr Sync kGuarded = Sync::None;
constexpr Sync kLoop = Sync::PerElement;

// clang-format off
const Kernel<float> kFloatKernels[] = {
    {"Mpy_S_1", [](float s, float*, float* b, float*, std::int32_t n) { Mpy_S_1(s, b, n); },
     [](float s, float*, float* b, float*, std::int32_t n) {
       vector_math::transform<kGuarded>(b, n, with_first(s, Multiply{})); }},
    {"Mpy_S_2", [](float, float* a, float* b, float*, std::int32_t n) { Mpy_S_2(a, b, n); },
     [](float, float* a, float* b, float*, std::int32_t n) {
       vector_math::combine<kGuarded>(a, b, b, n, Multiply{}); }},
    {"Mpy_S_3", [](float, float* a, float* b, float* d, std::int32_t n) { Mpy_S_3(a, b, d, n); },
     [](float, float* a, float* b, float* d, std::int32_t n) {
       vector_math::combine<kGuarded>(a, b, d, n, Multiply{}); }},
    {"Add_S_1", [](float s, float*, float* b, float*, std::int32_t n) { Add_S_1(s, b, n); },
     [](float s, float*, float* b, float*, std::int32_t n) {
       vector_math::transform<kGuarded>(b, n, with_first(s, Add{})); }},
    {"Add_S_2", [](float, float* a, float* b, float*, std::int32_t n) { Add_S_2(a, b, n); },
     [](float, float* a, float* b, float*, std::int32_t n) {
       vector_math::combine<kGuarded>(a, b, b, n, AddTo{}); }},
    {"Add_S_3", [](float, float* a, float* b, float* d, std::int32_t n) { Add_S_3(a, b, d, n); },
     [](float, float* a, float* b, float* d, std::int32_t n) {
       vector_math::combine<kGuarded>(a, b, d, n, Add{}); }},
};
const Kernel<std::int16_t> kInt16Kernels[] = {
    {"Mpy_16_1", [](std::int16_t s, std::int16_t*, std::int16_t* b, std::int16_t*, std::int32_t n) {
       Mpy_16_1(s, b, n); },
     [](std::int16_t s, std::int16_t*, std::int16_t* b, std::int16_t*, std::int32_t n) {
       vector_math::transform<kLoop>(b, n, with_first(s, Multiply{})); }},
    {"Mpy_16_2", [](std::int16_t, std::int16_t* a, std::int16_t* b, std::int16_t*, std::int32_t n) {
       Mpy_16_2(a, b, n); },
     [](std::int16_t, std::int16_t* a, std::int16_t* b, std::int16_t*, std::int32_t n) {
       vector_math::combine<kLoop>(a, b, b, n, Multiply{}); }},
    {"Mpy_16_3", [](std::int16_t, std::int16_t* a, std::int16_t* b, std::int16_t* d, std::int32_t n) {
       Mpy_16_3(a, b, d, n); },
     [](std::int16_t, std::int16_t* a, std::int16_t* b, std::int16_t* d, std::int32_t n) {
       vector_math::combine<kLoop>(a, b, d, n, Multiply{}); }},
};
// clang-format on

// Operand values for float32: random bit patterns, special values, NaNs of
// every kind, subnormals, and partners built to put a sum or product on or
// next to a rounding midpoint, the overflow threshold or the subnormal range.
class FloatSource {
 public:
  float any() {
    switch (pick(0, 6)) {
      case 0:
        return from_bits(static_cast<std::uint32_t>(rng_()));
      case 1:
        return special();
      case 2:
        return nan();
      case 3:
        return from_bits(static_cast<std::uint32_t>(rng_()) & 0x807FFFFFu);  // subnormal or 0
      case 4:                                                                // the largest values
        return from_bits((0x7F7FFFFFu - pick(0, 2)) | (pick(0, 1) ? 0x80000000u : 0));
      default:
        return short_significand(pick(-130, 127));
    }
  }
  // A second operand for x.
  float partner(float x) {
    const int e = std::isfinite(x) && x != 0 ? std::ilogb(x) : 0;
    switch (pick(0, 7)) {
      case 0:
        return any();
      case 1:  // half an ulp of x, or a neighbour of it: an addition's midpoint
        return from_bits(static_cast<std::uint32_t>(
            bits(std::ldexp(sign(), std::max(e - 24, -149))) + pick(-1, 1)));
      case 2:  // near the negation of x: cancellation
        return from_bits(bits(-x) + pick(-2, 2));
      case 3:  // the missing bits of a 13-bit significand times another: often a tie
        return short_significand(pick(-20, 20) - e + pick(-1, 1));
      case 4:  // a product near the overflow threshold
        return short_significand(127 - e + pick(-1, 0));
      case 5:  // a product near or in the subnormal range
        return short_significand(-126 - e + pick(-24, 1));
      case 6:  // half an ulp of the largest value, or a neighbour: the overflowing midpoint
        return from_bits((0x73000000u + pick(-1, 1)) | (bits(x) & 0x80000000u));
      default:
        return nan();
    }
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  static float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
  float sign() { return pick(0, 1) ? -1.0f : 1.0f; }
  // (2^12 + m) * 2^(e - 12): products of two such have 26 significant bits.
  float short_significand(int e) {
    e = std::clamp(e, -149 + 12, 127);
    return sign() * std::ldexp(static_cast<float>(4096 + pick(0, 4095)), e - 12);
  }
  float special() {
    constexpr std::uint32_t kSpecials[] = {0x00000000, 0x3F800000, 0x7F7FFFFF, 0x00800000,
                                           0x00000001, 0x007FFFFF, 0x7F800000, 0x33800000};
    return from_bits(kSpecials[pick(0, 7)] | (pick(0, 1) ? 0x80000000u : 0));
  }
  // Quiet and signalling, default and with payloads, either sign; the small
  // pool makes equal payloads with different signs frequent.
  float nan() {
    constexpr std::uint32_t kPayloads[] = {0x7FC00000, 0x7FC00001, 0x7FC12345, 0x7FFFFFFF,
                                           0x7F800001, 0x7FA00000, 0x7F812345, 0x7FBFFFFF};
    return from_bits(kPayloads[pick(0, 7)] | (pick(0, 1) ? 0x80000000u : 0));
  }

  std::mt19937_64 rng_{20261225};
};

class Int16Source {
 public:
  std::int16_t any() { return static_cast<std::int16_t>(rng_()); }
  std::int16_t partner(std::int16_t) { return any(); }

 private:
  std::mt19937_64 rng_{20261226};
};

// Where a, b and dest start in one arena, in elements: apart, at odd
// offsets, the same vector, and one element apart (a running recurrence on
// the exact path: only the exact path may run there).
struct Layout {
  const char* name;
  int a, b, dest;  // multiples of (count + 2) in the tens, plus a shift
};
constexpr Layout kLayouts[] = {
    {"apart", 0, 10, 20},      {"odd offsets", 1, 13, 22}, {"dest is a", 0, 10, 0},
    {"dest is b", 0, 10, 10},  {"a is b", 0, 0, 10},       {"all one", 0, 0, 0},
    {"dest at a+1", 1, 10, 2}, {"dest at a-1", 1, 10, 0},  {"a at b+1", 2, 1, 20},
    {"a at b-1", 0, 1, 20},
};

int place(int code, std::int32_t count) { return code / 10 * (count + 2) + code % 10; }

constexpr std::uint16_t kReservedPrecision = 0x017F;
constexpr std::uint32_t kFlushTowardZero = 0xFFC0;  // FTZ, DAZ, toward zero, no flags
constexpr std::uint32_t kAllUnmaskedMxcsr = 0x0000;
constexpr std::uint32_t kMxcsrStates[] = {kDefaultMxcsr, kHostileMxcsr, kFlushTowardZero,
                                          kAllUnmaskedMxcsr};

std::vector<std::uint16_t> control_words() {
  std::vector<std::uint16_t> words(std::begin(kMaskedWords), std::end(kMaskedWords));
  words.push_back(kUnmasked);
  words.push_back(kReservedPrecision);
  return words;
}

template <class T, class Source>
void fill(GuardedVector<T>& arena, const Layout& layout, std::int32_t count, T& scalar,
          Source& source) {
  for (std::size_t i = 0; i < arena.size(); ++i) arena[i] = source.any();
  scalar = source.any();
  const int a = place(layout.a, count), b = place(layout.b, count);
  if (a == b) return;
  for (int i = 0; i < count; ++i) arena[b + i] = source.partner(arena[a + i]);
}

// A guarded export's kernel word comes from the module word, which a first
// guarded call under cw sets to cw.
std::uint16_t kernel_word(std::uint16_t cw) { return (cw & 0xFFC0) | 0x3F; }

template <class T>
bool guarded(const Kernel<T>&) {
  return std::is_same_v<T, float>;
}

// The export under cw and MXCSR state, and the exact loop under the word it
// runs with, on copies of one arena; compares everything the caller sees.
template <class T>
void expect_same_as_exact(const Kernel<T>& k, const GuardedVector<T>& input, T scalar,
                          const Layout& layout, std::int32_t count, std::uint16_t cw,
                          std::uint32_t mxcsr_state) {
  GuardedVector<T> fast = input, exact = input;
  const auto at = [count, &layout](GuardedVector<T>& v, int code) {
    return v.data() + place(code, count);
  };
  const bool is_guarded = guarded(k);

  // Flags set before the call: a guard clears them, a compiled loop keeps them.
  const bool masked = (cw & 0x3F) == 0x3F;
  set_control_word(is_guarded ? kernel_word(cw) : cw);
  if (masked) raise_masked_flags();
  k.exact(scalar, at(exact, layout.a), at(exact, layout.b), at(exact, layout.dest), count);
  const std::uint16_t exact_flags = is_guarded ? 0 : exception_flags();

  set_control_word(cw);
  if (is_guarded) {
    T warm[1] = {};
    k.call(scalar, warm, warm, warm, 1);
  }
  if (masked) raise_masked_flags();
  set_mxcsr(mxcsr_state);
  k.call(scalar, at(fast, layout.a), at(fast, layout.b), at(fast, layout.dest), count);
  const std::uint32_t mxcsr_after = mxcsr();
  set_mxcsr(kDefaultMxcsr);
  const std::uint16_t fast_flags = exception_flags();
  const std::uint16_t cw_after = control_word();
  set_control_word(kLinuxDefault);

  const auto where = [&] {
    return std::string(k.name) + " " + layout.name + " count " + std::to_string(count) + " under " +
           hex(cw) + ", MXCSR " + hex(mxcsr_state);
  };
  ASSERT_TRUE(fast.guards_intact()) << where();
  EXPECT_EQ(mxcsr_after, mxcsr_state) << where();
  EXPECT_EQ(fast_flags, exact_flags) << where();
  EXPECT_EQ(cw_after, cw | kReservedBit) << where();
  EXPECT_TRUE(x87_stack_empty()) << where();
  if (!fast.same_bits(exact)) {
    for (std::size_t i = 0; i < fast.size(); ++i) {
      if (bits(fast[i]) != bits(exact[i])) {
        FAIL() << where() << ": element " << i << " is " << hex(bits(fast[i])) << ", exact "
               << hex(bits(exact[i]));
      }
    }
  }
}

template <class T, class Source>
void expect_same_as_exact_everywhere(const Kernel<T>& k, Source& source) {
  FpuStateRestorer restore;
  std::vector<std::int32_t> counts;
  for (std::int32_t n = 0; n <= 70; ++n) counts.push_back(n);
  counts.insert(counts.end(), {1000, 4099});
  for (std::int32_t count : counts) {
    for (const Layout& layout : kLayouts) {
      GuardedVector<T> arena(static_cast<std::size_t>(3 * (count + 2) + 4));
      T scalar;
      fill(arena, layout, count, scalar, source);
      for (std::uint16_t cw : control_words()) {
        for (std::uint32_t state : kMxcsrStates) {
          expect_same_as_exact(k, arena, scalar, layout, count, cw, state);
          if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

TEST(ArithmeticFastPathTest, GuardedFloatKernelsStoreWhatTheExactLoopStores) {
  FloatSource source;
  for (const Kernel<float>& k : kFloatKernels) expect_same_as_exact_everywhere(k, source);
}

TEST(ArithmeticFastPathTest, Int16ProductsStoreWhatTheExactLoopStores) {
  Int16Source source;
  for (const Kernel<std::int16_t>& k : kInt16Kernels) expect_same_as_exact_everywhere(k, source);
}

// Every vector ends at an inaccessible page: a load or store past the last
// element faults here.
template <class T, class Source>
void expect_no_access_past_the_end(const Kernel<T>& k, Source& source) {
  FpuStateRestorer restore;
  for (std::int32_t count = 1; count <= 40; ++count) {
    GuardedVector<T> a(count), b(count), dest(count);
    for (std::int32_t i = 0; i < count; ++i) {
      a[i] = source.any();
      b[i] = source.partner(a[i]);
      dest[i] = source.any();
    }
    const T scalar = source.any();
    PageBuffer<T> pa(count, PageEdge::End), pb(count, PageEdge::End), pd(count, PageEdge::End);
    pa.fill_bytes(a.data());
    pb.fill_bytes(b.data());
    pd.fill_bytes(dest.data());
    set_control_word(kLinuxDefault);
    k.exact(scalar, a.data(), b.data(), dest.data(), count);
    k.call(scalar, pa.data(), pb.data(), pd.data(), count);
    EXPECT_EQ(std::memcmp(pb.data(), b.data(), count * sizeof(T)), 0) << k.name << " " << count;
    EXPECT_EQ(std::memcmp(pd.data(), dest.data(), count * sizeof(T)), 0) << k.name << " " << count;
  }
}

TEST(ArithmeticFastPathTest, NothingPastTheLastElementIsTouched) {
  FloatSource floats;
  for (const Kernel<float>& k : kFloatKernels) expect_no_access_past_the_end(k, floats);
  Int16Source ints;
  for (const Kernel<std::int16_t>& k : kInt16Kernels) expect_no_access_past_the_end(k, ints);
}

}  // namespace
}  // namespace korva::test
