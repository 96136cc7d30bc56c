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
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "korva.h"
#include "support/FastPathChecks.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/PageBuffer.h"
#include "vector_math/Arithmetic.h"

namespace korva::test {
namespace {

using vector_math::with_first;
using x87::Sync;

// An export and its exact loop on (scalar, a, b, dest): the _1 forms update b
// with the scalar, the _2 forms combine a into b, the _3 forms write dest.
template <class T>
struct Kernel {
  const char* name;
  bool guarded;
  void (*call)(T scalar, T* a, T* b, T* dest, std::int32_t n);
  void (*exact)(T scalar, T* a, T* b, T* dest, std::int32_t n);
};

constexpr Sync kGuarded = Sync::None;
constexpr Sync kLoop = Sync::PerElement;

// One entry per export: the _1 forms with the scalar, the _2 and _3 forms with
// vectors; `guarded` picks the store policy of the exact loop.
// clang-format off
#define KORVA_FORM_1(name, T, op, guarded)                                          \
  {#name, guarded, [](T s, T*, T* b, T*, std::int32_t n) { name(s, b, n); },        \
   [](T s, T*, T* b, T*, std::int32_t n) {                                          \
     vector_math::transform<guarded ? kGuarded : kLoop>(                            \
         b, n, with_first(s, vector_math::op{})); }}
#define KORVA_FORM_2(name, T, op, guarded)                                          \
  {#name, guarded, [](T, T* a, T* b, T*, std::int32_t n) { name(a, b, n); },        \
   [](T, T* a, T* b, T*, std::int32_t n) {                                          \
     vector_math::combine<guarded ? kGuarded : kLoop>(a, b, b, n, vector_math::op{}); }}
#define KORVA_FORM_3(name, T, op, guarded)                                          \
  {#name, guarded, [](T, T* a, T* b, T* d, std::int32_t n) { name(a, b, d, n); },   \
   [](T, T* a, T* b, T* d, std::int32_t n) {                                        \
     vector_math::combine<guarded ? kGuarded : kLoop>(a, b, d, n, vector_math::op{}); }}
const Kernel<float> kGuardedFloatKernels[] = {
    KORVA_FORM_1(Mpy_S_1, float, Multiply, true),
    KORVA_FORM_2(Mpy_S_2, float, Multiply, true),
    KORVA_FORM_3(Mpy_S_3, float, Multiply, true),
    KORVA_FORM_1(Add_S_1, float, Add, true),
    KORVA_FORM_2(Add_S_2, float, AddTo, true),
    KORVA_FORM_3(Add_S_3, float, Add, true),
};
const Kernel<float> kFloatLoops[] = {
    {"Negate_S", false, [](float, float*, float* b, float*, std::int32_t n) { Negate_S(b, n); },
     [](float, float*, float* b, float*, std::int32_t n) {
       vector_math::transform<kLoop>(b, n, vector_math::Negate{}); }},
    KORVA_FORM_1(NegateAndDiv_S_1, float, NegatedQuotient, false),
    KORVA_FORM_1(NegateAndMpy_S_1, float, NegatedProduct, false),
    KORVA_FORM_1(Sub_S_1, float, SubtractFrom, false),
    KORVA_FORM_2(Sub_S_2, float, SubtractFrom, false),
    KORVA_FORM_3(Sub_S_3, float, SubtractFrom, false),
};
const Kernel<double> kDoubleLoops[] = {
    KORVA_FORM_1(Mpy_D_1, double, Multiply, false),
    KORVA_FORM_2(Mpy_D_2, double, Multiply, false),
    KORVA_FORM_3(Mpy_D_3, double, Multiply, false),
    KORVA_FORM_1(Add_D_1, double, Add, false),
    KORVA_FORM_2(Add_D_2, double, AddTo, false),
    KORVA_FORM_3(Add_D_3, double, Add, false),
};
const Kernel<std::int16_t> kInt16Kernels[] = {
    KORVA_FORM_1(Mpy_16_1, std::int16_t, Multiply, false),
    KORVA_FORM_2(Mpy_16_2, std::int16_t, Multiply, false),
    KORVA_FORM_3(Mpy_16_3, std::int16_t, Multiply, false),
};
#undef KORVA_FORM_1
#undef KORVA_FORM_2
#undef KORVA_FORM_3
// clang-format on

// Operand values: random bit patterns, special values, NaNs of every kind,
// subnormals, and partners built to put a sum or product on or next to a
// rounding midpoint, the overflow threshold or the subnormal range.
template <class T>
class FloatSource {
 public:
  using Bits = decltype(bits(T{}));
  static constexpr int kDigits = std::numeric_limits<T>::digits;  // 24 or 53
  static constexpr int kMaxExponent = std::numeric_limits<T>::max_exponent - 1;
  static constexpr int kMinExponent = std::numeric_limits<T>::min_exponent - 1;
  static constexpr int kSubnormalExponent = kMinExponent - kDigits + 1;
  static constexpr Bits kSign = Bits{1} << (8 * sizeof(T) - 1);
  static constexpr Bits kMax = std::bit_cast<Bits>(std::numeric_limits<T>::max());
  static constexpr Bits kInfinity = std::bit_cast<Bits>(std::numeric_limits<T>::infinity());
  static constexpr Bits kMantissa = (Bits{1} << (kDigits - 1)) - 1;
  static constexpr Bits kLow = (Bits{1} << 11) - 1;  // a far partner's last bits

  // Bit patterns, so that no value passes through the x87 unit on its way
  // (on 32-bit x86 a float returned by value does, which quiets a signalling
  // NaN).
  Bits any() {
    switch (pick(0, 6)) {
      case 0:
        return static_cast<Bits>(rng_());
      case 1:
        return special();
      case 2:
        return nan();
      case 3:  // subnormal or zero
        return static_cast<Bits>(rng_()) & (kSign | kMantissa);
      case 4:  // the largest values
        return (kMax - pick(0, 2)) | (pick(0, 1) ? kSign : 0);
      default:
        return short_significand(pick(kMinExponent - 4, kMaxExponent));
    }
  }
  // Normal values of moderate size, and a partner of the same kind.
  Bits normal() {
    if (pick(0, 1)) return short_significand(pick(-20, 20));
    const Bits exponent =
        static_cast<Bits>(pick(kMinExponent / 2, kMaxExponent / 2) + kMaxExponent);
    return (exponent << (kDigits - 1)) | (static_cast<Bits>(rng_()) & kMantissa) |
           (pick(0, 1) ? kSign : 0);
  }
  Bits normal_partner(Bits x) {
    const int e = exponent_of(x);
    switch (pick(0, 3)) {
      case 0:
        return static_cast<Bits>(bits(std::ldexp(sign(), e - kDigits)) + pick(-1, 1));
      case 1:
        return short_significand(pick(-20, 20) - e + pick(-1, 1));
      default:
        return normal();
    }
  }
  // Small integers scaled by a power of two: their sums and products are
  // exact, so no inexact flag shows for long runs.
  Bits exact() {
    return bits(static_cast<T>(sign() * pick(1, 1000) * std::ldexp(T{1}, pick(-4, 4))));
  }
  // A partner 11 or 12 binades below x whose last bits put the sum on or
  // next to a midpoint (with a carry into the next binade or without): the sum
  // spans up to 65 bits, one more than the unit's 64 where it is rounded
  // twice.
  // Sums the unit may round twice: x within 2^-10 of the top of its binade,
  // and a partner of the same sign 11 binades below, near the top of its own
  // and above x in significand, with its last bits on or next to a midpoint of
  // the sum, which carries into the next binade and spans up to 65 bits.
  // Their magnitudes differ by less than 11 binades' worth of bits.
  Bits top_of_binade(int lowest = -20, int highest = 20) {
    const Bits exponent = static_cast<Bits>(pick(lowest, highest) + kMaxExponent);
    const Bits mantissa = (kMantissa - (static_cast<Bits>(rng_()) & kMantissa >> 11)) & ~(kLow + 1);
    return (exponent << (kDigits - 1)) | mantissa | (pick(0, 1) ? kSign : 0);
  }
  Bits far_partner(Bits x) {
    const Bits biased = static_cast<Bits>(std::max(exponent_of(x) - 11 + kMaxExponent, 1));
    const Bits pattern = static_cast<Bits>((pick(0, 1) ? Bits{1} << 10 : 0) + pick(-1, 1)) & kLow;
    return (biased << (kDigits - 1)) | (kMantissa & ~kLow) | pattern | (x & kSign);
  }
  // A partner in x's binade or the one below: the sum fits the unit's 64 bits
  // and lies on a tie half the time, which needs no midpoint test.
  Bits near_partner(Bits x) {
    const int e = exponent_of(x);
    return top_of_binade(e - 1, e);
  }
  // float64 pairs with results below 2^-900 whose error terms are still
  // exact, and which the unit may round twice: sums as top_of_binade and
  // far_partner make them, and products of (1 + 2^-20) 2^e and a y whose
  // bits 33 to 44 after the point, which become the product's bits 53 to 64,
  // put it just above or below a midpoint (bits 45 to 52, nonzero, keep it
  // off the midpoint itself). The results reach below 2^-969, where an ulp's
  // exponent is no longer a normal one. float32 pairs: normal ones.
  Bits tiny() {
    if constexpr (kDigits != 53) {
      return normal();
    } else {
      if (pick(0, 1)) return top_of_binade(-1005, -930);
      return bits(sign() * std::ldexp(1 + 0x1p-20, pick(-505, -450)));
    }
  }
  Bits tiny_partner(Bits x) {
    if constexpr (kDigits != 53) {
      return normal_partner(x);
    } else {
      constexpr Bits kFactorMantissa = Bits{1} << 32;  // of 1 + 2^-20
      if ((x & kMantissa) != kFactorMantissa) return far_partner(x);
      const int product_exponent = pick(-1002, -902);
      const Bits biased = static_cast<Bits>(product_exponent - exponent_of(x) + kMaxExponent);
      const Bits high = static_cast<Bits>(rng_()) & (kMantissa & ~Bits{0xFFFFF});
      const Bits near_half = pick(0, 1) ? 0x800 : 0x7FF;
      const Bits low = (static_cast<Bits>(rng_()) & 0xFF) | 1;
      return (biased << (kDigits - 1)) | high | near_half << 8 | low | (pick(0, 1) ? kSign : 0);
    }
  }
  Bits unusual() {
    switch (pick(0, 2)) {
      case 0:
        return special();
      case 1:
        return nan();
      default:
        return (static_cast<Bits>(rng_()) & kMantissa) | 1;
    }
  }
  // A second operand for x.
  Bits partner(Bits x) {
    const int e = exponent_of(x);
    switch (pick(0, 7)) {
      case 0:
        return any();
      case 1:  // half an ulp of x, or a neighbour of it: an addition's midpoint
        return static_cast<Bits>(
            bits(std::ldexp(sign(), std::max(e - kDigits, kSubnormalExponent))) + pick(-1, 1));
      case 2:  // near the negation of x: cancellation
        return static_cast<Bits>((x ^ kSign) + pick(-2, 2));
      case 3:  // the missing bits of a short significand times another: often a tie
        return short_significand(pick(-20, 20) - e + pick(-1, 1));
      case 4:  // a product near the overflow threshold
        return short_significand(kMaxExponent - e + pick(-1, 0));
      case 5:  // a product near or in the subnormal range
        return short_significand(kMinExponent - e + pick(-kDigits, 1));
      case 6:  // half an ulp of the largest value, or a neighbour: the overflowing midpoint
        return static_cast<Bits>((kHalfUlpOfMax + pick(-2, 2)) | (x & kSign));
      default:
        return nan();
    }
  }

 private:
  static constexpr Bits kHalfUlpOfMax = static_cast<Bits>(kMaxExponent - kDigits + kMaxExponent)
                                        << (kDigits - 1);
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  T sign() { return pick(0, 1) ? T{-1} : T{1}; }
  // The unbiased exponent of a normal x; 0 for anything else.
  static int exponent_of(Bits x) {
    const int biased = static_cast<int>((x & ~kSign) >> (kDigits - 1));
    return biased == 0 || biased > 2 * kMaxExponent ? 0 : biased - kMaxExponent;
  }
  // (2^h + m) * 2^(e - h) with h = digits / 2: products of two such have
  // 2h + 2 significant bits, a few more than the type holds.
  Bits short_significand(int e) {
    constexpr int h = kDigits / 2;
    e = std::clamp(e, kSubnormalExponent + h, kMaxExponent);
    const T m = static_cast<T>((std::int64_t{1} << h) + pick(0, (1 << h) - 1));
    return bits(static_cast<T>(sign() * std::ldexp(m, e - h)));
  }
  Bits special() {
    constexpr Bits kValues[] = {
        0,         std::bit_cast<Bits>(T{1}),
        kMax,      std::bit_cast<Bits>(std::numeric_limits<T>::min()),
        1,         std::bit_cast<Bits>(std::numeric_limits<T>::min()) - 1,
        kInfinity, std::bit_cast<Bits>(std::numeric_limits<T>::epsilon() / 2)};
    return kValues[pick(0, 7)] | (pick(0, 1) ? kSign : 0);
  }
  // Quiet and signalling, default and with payloads, either sign; the small
  // pool makes equal payloads with different signs frequent.
  Bits nan() {
    constexpr Bits kQuietBit = Bits{1} << (kDigits - 2);
    constexpr Bits kPayloads[] = {kInfinity | kQuietBit,
                                  kInfinity | kQuietBit | 1,
                                  kInfinity | kQuietBit | 0x12345,
                                  kInfinity | (kQuietBit * 2 - 1),
                                  kInfinity | 1,
                                  kInfinity | kQuietBit >> 1,
                                  kInfinity | 0x12345,
                                  kInfinity | (kQuietBit - 1)};
    return kPayloads[pick(0, 7)] | (pick(0, 1) ? kSign : 0);
  }

  std::mt19937_64 rng_{20261225};
};

class Int16Source {
 public:
  std::int16_t any() { return static_cast<std::int16_t>(rng_()); }
  std::int16_t partner(std::int16_t) { return any(); }
  std::int16_t normal() { return any(); }
  std::int16_t normal_partner(std::int16_t) { return any(); }
  std::int16_t far_partner(std::int16_t) { return any(); }
  std::int16_t near_partner(std::int16_t) { return any(); }
  std::int16_t top_of_binade() { return any(); }
  std::int16_t tiny() { return any(); }
  std::int16_t tiny_partner(std::int16_t) { return any(); }
  std::int16_t exact() { return any(); }
  std::int16_t unusual() { return any(); }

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

// Mixed values put some unusual value (NaN, infinity, subnormal) in nearly
// every block; normal ones let whole vectors take the fast path, and a single
// unusual value among them sends just its part to the exact path. Exact
// values give results that raise no flag at all, until the unusual one.
// Far-apart pairs give sums of up to 65 bits that nothing else marks, with a
// near pair every third element (lanes that need no test beside ones that
// do); tiny ones sums and products near a midpoint far below the usual range.
enum class Mix { Mixed, Normal, NormalWithOneUnusual, ExactWithOneUnusual, FarApart, Tiny };
constexpr Mix kMixes[] = {
    Mix::Mixed,    Mix::Normal, Mix::NormalWithOneUnusual, Mix::ExactWithOneUnusual,
    Mix::FarApart, Mix::Tiny};

// Elements are written byte by byte, as in the sources.
template <class T, class B>
void put(T& dest, B pattern) {
  static_assert(sizeof(T) == sizeof(B));
  std::memcpy(&dest, &pattern, sizeof dest);
}

// The scalar is passed by value; on 32-bit x86 that goes through the x87 unit,
// where a NaN or subnormal would raise (or be quieted) before the call: there
// it is a normal value.
template <class T, class Source, class B>
B scalar_pattern([[maybe_unused]] Source& source, B pattern) {
#ifndef __x86_64__
  if constexpr (std::is_floating_point_v<T>) return source.normal();
#endif
  return pattern;
}

template <class T>
auto pattern_of(const T& x) {
  decltype(bits(T{})) pattern;
  std::memcpy(&pattern, &x, sizeof pattern);
  return pattern;
}

template <class T, class Source>
void fill(GuardedVector<T>& arena, const Layout& layout, std::int32_t count, Mix mix, T& scalar,
          Source& source) {
  const bool mixed = mix == Mix::Mixed, exact = mix == Mix::ExactWithOneUnusual;
  const auto value = [&] {
    return mixed ? source.any() : exact ? source.exact() : source.normal();
  };
  for (std::size_t i = 0; i < arena.size(); ++i) {
    put(arena[i], mix == Mix::FarApart ? source.top_of_binade()
                  : mix == Mix::Tiny   ? source.tiny()
                                       : value());
  }
  put(scalar, scalar_pattern<T>(source, value()));
  const int a = place(layout.a, count), b = place(layout.b, count);
  if (a != b) {
    for (int i = 0; i < count; ++i) {
      const auto x = pattern_of(arena[a + i]);
      const bool near = mix == Mix::FarApart && i % 3 == 2;
      put(arena[b + i], mixed                  ? source.partner(x)
                        : exact                ? source.exact()
                        : near                 ? source.near_partner(x)
                        : mix == Mix::FarApart ? source.far_partner(x)
                        : mix == Mix::Tiny     ? source.tiny_partner(x)
                                               : source.normal_partner(x));
    }
  }
  if ((mix == Mix::NormalWithOneUnusual || exact) && count > 0) {
    // Its partner a zero half the time: 0 times a subnormal or infinity.
    const int at = count * 7 / 8;
    put(arena[a + at], source.unusual());
    if (a != b && at % 2 == 0) put(arena[b + at], decltype(source.unusual()){0});
  }
}

// A guarded export's kernel word comes from the module word, which a first
// guarded call under cw sets to cw.
std::uint16_t kernel_word(std::uint16_t cw) { return (cw & 0xFFC0) | 0x3F; }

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
  // Flags set before the call: a guard clears them, a compiled loop keeps them.
  const bool masked = (cw & 0x3F) == 0x3F;

  set_control_word(k.guarded ? kernel_word(cw) : cw);
  if (masked) raise_masked_flags();
  const auto exact_fault = run_catching_fault([&] {
    k.exact(scalar, at(exact, layout.a), at(exact, layout.b), at(exact, layout.dest), count);
  });
  const std::uint16_t exact_flags = k.guarded || exact_fault ? 0 : exception_flags();

  set_control_word(cw);
  if (k.guarded) {
    T warm[1] = {};
    k.call(scalar, warm, warm, warm, 1);
  }
  if (masked) raise_masked_flags();
  const CallerState fast_state = run_under_mxcsr(mxcsr_state, [&] {
    k.call(scalar, at(fast, layout.a), at(fast, layout.b), at(fast, layout.dest), count);
  });
  const auto where = [&] { return describe_case(k.name, layout.name, count, cw, mxcsr_state); };
  ASSERT_TRUE(fast.guards_intact()) << where();
  expect_same_caller_state(fast_state, exact_fault, exact_flags, cw, mxcsr_state, where());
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
      for (Mix mix : kMixes) {
        GuardedVector<T> arena(static_cast<std::size_t>(3 * (count + 2) + 4));
        T scalar;
        fill(arena, layout, count, mix, scalar, source);
        for (std::uint16_t cw : control_words()) {
          for (std::uint32_t state : kMxcsrStates) {
            expect_same_as_exact(k, arena, scalar, layout, count, cw, state);
            if (::testing::Test::HasFailure()) return;
          }
        }
      }
    }
  }
}

TEST(ArithmeticFastPathTest, GuardedFloatKernelsStoreWhatTheExactLoopStores) {
  FloatSource<float> source;
  for (const Kernel<float>& k : kGuardedFloatKernels) expect_same_as_exact_everywhere(k, source);
}

TEST(ArithmeticFastPathTest, FloatLoopsStoreRaiseAndFaultAsTheExactLoop) {
  FloatSource<float> source;
  for (const Kernel<float>& k : kFloatLoops) expect_same_as_exact_everywhere(k, source);
}

TEST(ArithmeticFastPathTest, DoubleLoopsStoreRaiseAndFaultAsTheExactLoop) {
  FloatSource<double> source;
  for (const Kernel<double>& k : kDoubleLoops) expect_same_as_exact_everywhere(k, source);
}

// Two NaN operands with different payloads give another NaN on each unit:
// the pair goes to the exact path wherever it lies among a step's vectors,
// with either operand holding the larger payload.
template <class T>
void expect_nan_pair_anywhere_to_take_the_exact_path(const Kernel<T>& k) {
  using Bits = decltype(bits(T{}));
  const Bits kQuietNan = std::bit_cast<Bits>(std::numeric_limits<T>::quiet_NaN());
  constexpr std::int32_t count = 300;
  constexpr Layout kApart = kLayouts[0];
  FloatSource<T> source;
  FpuStateRestorer restore;
  GuardedVector<T> arena(static_cast<std::size_t>(3 * (count + 2) + 4));
  T scalar;
  fill(arena, kApart, count, Mix::Normal, scalar, source);
  const int a = place(kApart.a, count), b = place(kApart.b, count);
  for (std::int32_t at = 0; at < count; ++at) {
    GuardedVector<T> input = arena;
    put(input[a + at], kQuietNan | (at % 2 ? 0x12345 : 1));
    put(input[b + at], kQuietNan | (at % 2 ? 1 : 0x12345));
    expect_same_as_exact(k, input, scalar, kApart, count, kLinuxDefault, kDefaultMxcsr);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(ArithmeticFastPathTest, NanPairsAnywhereInAStepTakeTheExactPath) {
  for (const Kernel<float>& k : kGuardedFloatKernels) {
    expect_nan_pair_anywhere_to_take_the_exact_path(k);
  }
  for (const Kernel<float>& k : kFloatLoops) expect_nan_pair_anywhere_to_take_the_exact_path(k);
  for (const Kernel<double>& k : kDoubleLoops) expect_nan_pair_anywhere_to_take_the_exact_path(k);
}

// A destination of 8 MiB and more apart from the sources is written around
// the caches: all of it, or up to an unusual value near its end, from which
// the exact path stores again (and faults, where the word unmasks it). The
// words: each kind of kernel and check the fast paths have, and faults.
template <class T>
void expect_large_destinations_to_match(const Kernel<T>& k) {
  const std::int32_t count = static_cast<std::int32_t>((std::size_t{8} << 20) / sizeof(T) + 37);
  FloatSource<T> source;
  FpuStateRestorer restore;
  const Layout& layout = kLayouts[1];  // odd offsets: a head before aligned vectors
  for (Mix mix : {Mix::Normal, Mix::NormalWithOneUnusual}) {
    GuardedVector<T> arena(static_cast<std::size_t>(3 * (count + 2) + 4));
    T scalar;
    fill(arena, layout, count, mix, scalar, source);
    for (std::uint16_t cw :
         {kLinuxDefault, kWindowsDefault, kSinglePrecision, kTowardZero, kUnmasked}) {
      for (std::uint32_t state : {kDefaultMxcsr, kHostileMxcsr}) {
        expect_same_as_exact(k, arena, scalar, layout, count, cw, state);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

// The _3 forms: a destination apart from both sources.
template <class T, std::size_t N>
void expect_large_destinations_of_three_operand_forms_to_match(const Kernel<T> (&kernels)[N]) {
  for (const Kernel<T>& k : kernels) {
    if (std::string_view(k.name).ends_with("_3")) expect_large_destinations_to_match(k);
  }
}

TEST(ArithmeticFastPathTest, LargeDestinationsApartMatchTheExactLoops) {
  expect_large_destinations_of_three_operand_forms_to_match(kGuardedFloatKernels);
  expect_large_destinations_of_three_operand_forms_to_match(kFloatLoops);
  expect_large_destinations_of_three_operand_forms_to_match(kDoubleLoops);
}

TEST(ArithmeticFastPathTest, Int16ProductsStoreWhatTheExactLoopStores) {
  Int16Source source;
  for (const Kernel<std::int16_t>& k : kInt16Kernels) expect_same_as_exact_everywhere(k, source);
}

// A caller that unmasks an exception whose flag is already set has it raised
// by the first x87 instruction of a compiled loop, before anything is stored.
TEST(ArithmeticFastPathTest, PendingExceptionFaultsBeforeAnyStore) {
  FpuStateRestorer restore;
  const auto pending_invalid = [] {
    set_control_word(kLinuxDefault);
    raise_masked_flags();
    const std::uint16_t cw = kUnmasked;
    asm volatile("fldcw %0" : : "m"(cw));
  };
  GuardedVector<float> f(64);
  GuardedVector<double> d(64);
  for (int i = 0; i < 64; ++i) {
    f[i] = 1.5f;
    d[i] = 1.5;
  }
  const GuardedVector<float> f_before = f;
  const GuardedVector<double> d_before = d;
  for (const Kernel<float>& k : kFloatLoops) {
    const auto fault = run_catching_fault([&] {
      pending_invalid();
      k.call(2.0f, f.data(), f.data(), f.data(), 64);
    });
    EXPECT_EQ(describe(fault), describe(FpFault::Invalid)) << k.name;
    EXPECT_TRUE(f.same_bits(f_before)) << k.name;
  }
  for (const Kernel<double>& k : kDoubleLoops) {
    const auto fault = run_catching_fault([&] {
      pending_invalid();
      k.call(2.0, d.data(), d.data(), d.data(), 64);
    });
    EXPECT_EQ(describe(fault), describe(FpFault::Invalid)) << k.name;
    EXPECT_TRUE(d.same_bits(d_before)) << k.name;
  }
}

// Every vector ends at an inaccessible page: a load or store past the last
// element faults here.
template <class T, class Source>
void expect_no_access_past_the_end(const Kernel<T>& k, Source& source) {
  FpuStateRestorer restore;
  for (std::int32_t count = 1; count <= 40; ++count) {
    GuardedVector<T> a(count), b(count), dest(count);
    for (std::int32_t i = 0; i < count; ++i) {
      put(a[i], source.any());
      put(b[i], source.partner(pattern_of(a[i])));
      put(dest[i], source.any());
    }
    T scalar;
    put(scalar, scalar_pattern<T>(source, source.any()));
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
  FloatSource<float> floats;
  for (const Kernel<float>& k : kGuardedFloatKernels) expect_no_access_past_the_end(k, floats);
  for (const Kernel<float>& k : kFloatLoops) expect_no_access_past_the_end(k, floats);
  FloatSource<double> doubles;
  for (const Kernel<double>& k : kDoubleLoops) expect_no_access_past_the_end(k, doubles);
  Int16Source ints;
  for (const Kernel<std::int16_t>& k : kInt16Kernels) expect_no_access_past_the_end(k, ints);
}

// dbMpy1 and dbMpy3 against their exact loops on one arena (the cursor values
// are addresses in it), with the cursor variables apart from the vectors or
// inside them, where a store moves a cursor or a cursor update changes an
// operand.
struct CursorLayout {
  const char* name;
  // Where the cursor variables lie, in quarters of the count into the vector
  // named; -1: apart. A variable further on in a vector still to be read
  // changes what the exact loop reads there; moved by 4 bytes, its bits make
  // a normal value there, which a fast path would not stop at.
  int a, b, dest;
  int shift;
};
constexpr CursorLayout kCursorLayouts[] = {
    {"apart", -1, -1, -1, 0},
    {"one variable", -1, -1, -1, 0},
    {"dest variable in dest", -1, -1, 1, 0},
    {"a variable in b", 2, -1, -1, 0},
    {"b variable in a", -1, 3, -1, 0},
// A misaligned variable is what x86 reads and writes, but the sanitized build
// reports it as undefined behaviour.
#ifndef KORVA_SANITIZED
    {"b variable across elements of a", -1, 2, -1, 4},
    {"dest variable across elements of dest", -1, -1, 2, 4},
#endif
};

TEST(ArithmeticFastPathTest, CursorMultiplicationsMatchTheExactLoops) {
  FpuStateRestorer restore;
  FloatSource<double> source;
  for (std::int32_t count : {0, 1, 2, 3, 7, 8, 9, 16, 17, 33, 64, 101}) {
    // a, b and dest, then room for three variables apart.
    const int stride = count + 2;
    GuardedVector<double> initial(static_cast<std::size_t>(3 * stride + 3));
    for (std::size_t i = 0; i < initial.size(); ++i) {
      put(initial[i], source.normal());
      if (i % 5 == 3) put(initial[i], source.partner(pattern_of(initial[i - 1])));
    }
    double scale;
    put(scale, scalar_pattern<double>(source, source.normal()));
    GuardedVector<double> arena = initial;
    for (const CursorLayout& layout : kCursorLayouts) {
      for (std::uint16_t cw : control_words()) {
        struct Outcome {
          GuardedVector<double> arena;
          std::string fault;
          std::uint16_t flags;
        };
        // One arena for both runs (assignment keeps its storage), so the
        // addresses the cursors hold are the same.
        const auto run = [&](bool three, bool fast) {
          arena = initial;
          double* const base = arena.data();
          double* const a = base;
          double* const b = base + stride;
          double* const dest = base + 2 * stride;
          const bool one = std::string(layout.name) == "one variable";
          // A variable inside a vector: the a one in b, the b one in a, the
          // dest one in dest.
          const auto variable = [&](int quarters, double* vector, int apart) {
            if (quarters < 0) return reinterpret_cast<double**>(base + 3 * stride + apart);
            return reinterpret_cast<double**>(
                reinterpret_cast<char*>(vector + quarters * count / 4) + layout.shift);
          };
          double** const ca = variable(layout.a, b, 0);
          double** const cb = variable(layout.b, a, 1);
          double** const cd = one ? ca : variable(layout.dest, dest, 2);
          *cd = dest;
          *ca = one ? dest : a;
          *cb = one ? dest : b;
          set_control_word(cw);
          if ((cw & 0x3F) == 0x3F) raise_masked_flags();
          const auto fault = run_catching_fault([&] {
            if (three && fast) {
              dbMpy3(ca, one ? ca : cb, cd, count);
            } else if (three) {
              vector_math::multiply_at_cursors<kLoop>(ca, one ? ca : cb, cd, count);
            } else if (fast) {
              dbMpy1(scale, cd, count);
            } else {
              vector_math::multiply_at_cursor<kLoop>(scale, cd, count);
            }
          });
          const std::uint16_t flags = fault ? 0 : exception_flags();
          set_control_word(kLinuxDefault);
          return Outcome{arena, describe(fault), flags};
        };
        for (bool three : {false, true}) {
          const Outcome fast = run(three, true), exact = run(three, false);
          const std::string where = std::string(three ? "dbMpy3 " : "dbMpy1 ") + layout.name +
                                    " count " + std::to_string(count) + " under " + hex(cw);
          ASSERT_TRUE(fast.arena.guards_intact()) << where;
          EXPECT_EQ(fast.fault, exact.fault) << where;
          EXPECT_EQ(fast.flags, exact.flags) << where;
          EXPECT_TRUE(fast.arena.same_bits(exact.arena)) << where;
          EXPECT_TRUE(x87_stack_empty()) << where;
          if (::testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korva::test
