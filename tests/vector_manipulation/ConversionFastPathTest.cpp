// The conversion exports that dispatch to SSE2 blocks, against their exact x87
// loops run directly, with zero tolerance: stored bits (guards included),
// faults, x87 flags, control word, MXCSR and the x87 stack, under every
// control word of the suite and MXCSR states a host may run with, for every
// count up to 70 and a few large ones, at odd offsets, in place and
// overlapping, and against inaccessible pages.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "korva.h"
#include "support/FastPathChecks.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/PageBuffer.h"
#include "vector_manipulation/Conversion.h"
#include "vector_manipulation/SplitMerge.h"

namespace korva::test {
namespace {

namespace vm = vector_manipulation;
constexpr x87::Sync kLoop = x87::Sync::PerElement;

enum class Source { Float32, Float64, Int32 };

// An export and its exact loop on (a, b, dest) in bytes; b is the second
// channel of a merge and unused by the conversions. to_size is per element
// of the destination, per pair for a merge.
struct Kernel {
  const char* name;
  Source source;
  std::size_t from_size, to_size;
  void (*call)(void* a, void* b, void* dest, std::int32_t n);
  void (*exact)(void* a, void* b, void* dest, std::int32_t n);
};

// Test names show the export's name, not the bytes of its entry.
void PrintTo(const Kernel& k, std::ostream* os) { *os << k.name; }

// clang-format off
#define KORVA_CONVERSION(name, source, From, To, Conversion)                          \
  {#name, Source::source, sizeof(From), sizeof(To),                                   \
   [](void* a, void*, void* d, std::int32_t n) {                                      \
     name(static_cast<const From*>(a), static_cast<To*>(d), n); },                    \
   [](void* a, void*, void* d, std::int32_t n) {                                      \
     vm::convert<kLoop, vm::Conversion>(static_cast<const From*>(a), static_cast<To*>(d), n); }}
const Kernel kKernels[] = {
    KORVA_CONVERSION(FloatToInt16_S_2, Float32, float, std::int16_t, TruncatedOrReplaced),
    KORVA_CONVERSION(FloatToInt32_S_2, Float32, float, std::int32_t, TruncatedOrReplaced),
    KORVA_CONVERSION(DoubleToInt16_D_2, Float64, double, std::int16_t, RoundedOrReplaced),
    KORVA_CONVERSION(DoubleToInt32_D_2, Float64, double, std::int32_t, RoundedOrReplaced),
    KORVA_CONVERSION(Int32ToFloat_S_2, Int32, std::int32_t, float, RoundedToNearest),
    KORVA_CONVERSION(DoubleToSingle_D_2, Float64, double, float, NarrowedOrReplaced),
    {"sMergeVector stereo", Source::Float32, 4, 4,
     [](void* a, void* b, void* d, std::int32_t n) {
       sMergeVector(static_cast<const float*>(a), static_cast<const float*>(b),
                    static_cast<std::int16_t*>(d), n, 1); },
     [](void* a, void* b, void* d, std::int32_t n) {
       vm::join<kLoop, vm::TruncatedWrapped>(static_cast<const float*>(a),
                                             static_cast<const float*>(b),
                                             static_cast<std::int16_t*>(d), n); }},
    {"sMergeVector mono", Source::Float32, 4, 4,
     [](void* a, void* b, void* d, std::int32_t n) {
       sMergeVector(static_cast<const float*>(a), static_cast<const float*>(b),
                    static_cast<std::int16_t*>(d), n, 0); },
     [](void* a, void*, void* d, std::int32_t n) {
       vm::join<kLoop, vm::TruncatedWrapped>(static_cast<const float*>(a), static_cast<const float*>(nullptr),
                                             static_cast<std::int16_t*>(d), n); }},
};
#undef KORVA_CONVERSION
// clang-format on

// Source elements as bit patterns, so that no value passes through the x87
// unit on its way: random patterns; the limits and rounding boundaries of the
// conversions and their neighbours, either sign; NaNs of every kind; and the
// samples a host converts, which let whole vectors take the blocks.
class Values {
 public:
  std::uint64_t any(Source s) {
    switch (pick(0, 2)) {
      case 0:
        return rng_();
      case 1:
        return unusual(s);
      default:
        return sample(s);
    }
  }
  std::uint64_t unusual(Source s) {
    if (s == Source::Int32) {
      constexpr std::int64_t kValues[] = {0,
                                          1,
                                          1 << 24,
                                          (1 << 24) + 1,
                                          1 << 25,
                                          (1 << 25) + 3,
                                          (1 << 30) + 65,
                                          2147483647,
                                          -2147483647 - 1,
                                          2147483583};
      const auto x = static_cast<std::uint32_t>(kValues[pick(0, 9)] + pick(-2, 2));
      return pick(0, 1) ? x : 0u - x;
    }
    const std::uint64_t sign = pick(0, 1) ? 1 : 0;
    if (s == Source::Float32) {
      constexpr float kValues[] = {0.0f,
                                   0.5f,
                                   1.0f,
                                   1.5f,
                                   2.5f,
                                   32767.5f,
                                   32768.0f,
                                   65536.0f,
                                   0x1p24f,
                                   0x1p31f,
                                   0x1p63f,
                                   0x1p-126f,
                                   0x1p-149f,
                                   1.0e30f,
                                   std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::infinity()};
      constexpr std::uint32_t kNans[] = {0x7FC00000, 0x7FC00001, 0x7FC12345, 0x7FFFFFFF,
                                         0x7F800001, 0x7FA00000, 0x7FBFFFFF};
      if (pick(0, 3) == 0) return kNans[pick(0, 6)] | sign << 31;
      const auto x = static_cast<std::uint32_t>(std::bit_cast<std::uint32_t>(kValues[pick(0, 15)]) +
                                                pick(-2, 2));
      return x | sign << 31;
    }
    constexpr double kValues[] = {0.0,
                                  0.5,
                                  1.0,
                                  1.5,
                                  2.5,
                                  32767.5,
                                  32768.5,
                                  32768.6,
                                  32767.4,
                                  0x1p15,
                                  0x1p16,
                                  0x1p31,
                                  2147483647.5,
                                  2147483648.5,
                                  0x1p52,
                                  0x1p63,
                                  1.0e300,
                                  std::numeric_limits<double>::infinity(),
                                  0x1p-1022,
                                  0x1p-1074,
                                  0x1p-126,
                                  0x1p-149,
                                  0x1p-150,
                                  1 + 0x1p-24,
                                  std::numeric_limits<float>::max(),
                                  0x1p128 - 0x1p103,
                                  0x1p128};
    constexpr std::uint64_t kNans[] = {0x7FF8000000000000, 0x7FF8000000000001, 0x7FF80000DEADBEEF,
                                       0x7FFFFFFFFFFFFFFF, 0x7FF0000000000001, 0x7FF4000000000000,
                                       0x7FF7FFFFFFFFFFFF};
    constexpr int kLast = static_cast<int>(std::size(kValues)) - 1;
    switch (pick(0, 5)) {
      case 0:
        return kNans[pick(0, 6)] | sign << 63;
      case 1:  // a float32 and half its ulp: a tie when narrowed
        return std::bit_cast<std::uint64_t>(tie_of_floats()) + pick(-1, 1);
      case 2:  // narrowed to a float32 subnormal, or just above
        return std::bit_cast<std::uint64_t>(std::ldexp(
                   std::uniform_real_distribution<double>(1, 2)(rng_), pick(-151, -126))) |
               sign << 63;
      default:
        return (std::bit_cast<std::uint64_t>(kValues[pick(0, kLast)]) + pick(-2, 2)) | sign << 63;
    }
  }
  std::uint64_t sample(Source s) {
    if (s == Source::Int32) return static_cast<std::uint32_t>(rng_());
    const double whole = pick(-40000, 40000);
    double x;
    switch (pick(0, 3)) {
      case 0:
        x = whole;
        break;
      case 1:
        x = whole + 0.5;
        break;
      default:
        x = whole + std::uniform_real_distribution<double>(0, 1)(rng_);
    }
    if (s == Source::Float32) return std::bit_cast<std::uint32_t>(static_cast<float>(x));
    return std::bit_cast<std::uint64_t>(x);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::uint64_t bits() { return rng_(); }

 private:
  double tie_of_floats() {
    const float f =
        std::ldexp(1.0f + static_cast<float>(pick(0, 1 << 22)) * 0x1p-23f, pick(-126, 127)) *
        (pick(0, 1) ? -1.0f : 1.0f);
    return static_cast<double>(f) + std::ldexp(std::abs(static_cast<double>(f)), -24);
  }

  std::mt19937_64 rng_{20261225};
};

// Sources that are all samples let every block take the fast path; one
// unusual element among them sends just its block to the exact loop.
enum class Mix { Mixed, Samples, SamplesWithOneUnusual };
constexpr Mix kMixes[] = {Mix::Mixed, Mix::Samples, Mix::SamplesWithOneUnusual};

// Where a, b and dest start: a multiple of one region (large enough for a
// source) plus a shift by whole elements of the vector's own type, so every
// vector stays aligned to its type but not always to a block.
struct Layout {
  const char* name;
  int a, b, dest;  // hundreds: regions; the rest: elements
};
constexpr Layout kLayouts[] = {
    {"apart", 0, 100, 200},     {"odd offsets", 1, 101, 201}, {"in place", 0, 100, 0},
    {"dest is b", 0, 100, 100}, {"dest at a+1", 0, 100, 1},   {"a at dest+2", 2, 100, 0},
};

std::size_t region(const Kernel& k, std::int32_t count) {
  return static_cast<std::size_t>(count) * k.from_size + 16;
}
std::size_t place(int code, std::size_t element_size, const Kernel& k, std::int32_t count) {
  return code / 100 * region(k, count) + code % 100 * element_size;
}

using Arena = GuardedVector<std::uint64_t>;
unsigned char* at(Arena& arena, int code, std::size_t element_size, const Kernel& k,
                  std::int32_t count) {
  return reinterpret_cast<unsigned char*>(arena.data()) + place(code, element_size, k, count);
}

void put(unsigned char* element, std::uint64_t pattern, std::size_t size) {
  std::memcpy(element, &pattern, size);  // the low bytes: x86 is little-endian
}

Arena make_arena(const Kernel& k, const Layout& layout, std::int32_t count, Mix mix,
                 Values& values) {
  Arena arena((3 * region(k, count) + 16) / 8 + 1);
  for (std::size_t i = 0; i < arena.size(); ++i) arena[i] = values.bits();
  const int unusual_at = count * 7 / 8;
  for (int code : {layout.a, layout.b}) {
    unsigned char* const v = at(arena, code, k.from_size, k, count);
    for (std::int32_t i = 0; i < count; ++i) {
      const bool unusual = mix == Mix::SamplesWithOneUnusual && i == unusual_at && code == layout.a;
      const std::uint64_t pattern = mix == Mix::Mixed ? values.any(k.source)
                                    : unusual         ? values.unusual(k.source)
                                                      : values.sample(k.source);
      put(v + i * k.from_size, pattern, k.from_size);
    }
  }
  return arena;
}

// Also a word with invalid unmasked among the masked ones.
std::vector<std::uint16_t> conversion_control_words() {
  std::vector<std::uint16_t> words = control_words();
  words.push_back(0x0F7F & ~0x0001);  // toward zero
  return words;
}

// The export under cw and MXCSR state and the exact loop under cw, on copies
// of one arena; compares everything the caller sees. Flags raised before the
// call (with every exception masked) must stay.
void expect_same_as_exact(const Kernel& k, const Arena& input, const Layout& layout,
                          std::int32_t count, std::uint16_t cw, std::uint32_t mxcsr_state,
                          bool flags_before) {
  Arena fast = input, exact = input;
  const auto run = [&](auto function, Arena& arena) {
    function(at(arena, layout.a, k.from_size, k, count), at(arena, layout.b, k.from_size, k, count),
             at(arena, layout.dest, k.to_size, k, count), count);
  };
  set_control_word(cw);
  if (flags_before) raise_masked_flags();
  const auto exact_fault = run_catching_fault([&] { run(k.exact, exact); });
  const std::uint16_t exact_flags = exact_fault ? 0 : exception_flags();

  set_control_word(cw);
  if (flags_before) raise_masked_flags();
  const CallerState fast_state = run_under_mxcsr(mxcsr_state, [&] { run(k.call, fast); });
  const auto where = [&] { return describe_case(k.name, layout.name, count, cw, mxcsr_state); };
  ASSERT_TRUE(fast.guards_intact()) << where();
  expect_same_caller_state(fast_state, exact_fault, exact_flags, cw, mxcsr_state, where());
  if (!fast.same_bits(exact)) {
    const auto* f = reinterpret_cast<const unsigned char*>(fast.data());
    const auto* e = reinterpret_cast<const unsigned char*>(exact.data());
    for (std::size_t i = 0; i < fast.size() * 8; ++i) {
      if (f[i] != e[i]) {
        FAIL() << where() << ": byte " << i << " (dest at "
               << place(layout.dest, k.to_size, k, count) << ") is " << hex(f[i]) << ", exact "
               << hex(e[i]);
      }
    }
  }
}

std::vector<std::int32_t> counts() {
  std::vector<std::int32_t> n;
  for (std::int32_t i = 0; i <= 70; ++i) n.push_back(i);
  n.insert(n.end(), {1000, 4099});
  return n;
}

class ConversionFastPathTest : public ::testing::TestWithParam<Kernel> {};

TEST_P(ConversionFastPathTest, StoresFlagsAndFaultsAsTheExactLoop) {
  FpuStateRestorer restore;
  const Kernel& k = GetParam();
  Values values;
  for (std::int32_t count : counts()) {
    for (const Layout& layout : kLayouts) {
      for (Mix mix : kMixes) {
        const Arena arena = make_arena(k, layout, count, mix, values);
        for (std::uint16_t cw : conversion_control_words()) {
          for (std::uint32_t state : kMxcsrStates) {
            const bool flags_before = (cw & 0x3F) == 0x3F && state == kHostileMxcsr;
            expect_same_as_exact(k, arena, layout, count, cw, state, flags_before);
            if (::testing::Test::HasFailure()) return;
          }
        }
      }
    }
  }
}

// A caller that unmasks an exception whose flag is already set gets the
// exact loop, which raises it where it always does.
TEST_P(ConversionFastPathTest, PendingExceptionRaisesAsInTheExactLoop) {
  FpuStateRestorer restore;
  const Kernel& k = GetParam();
  Values values;
  for (std::int32_t count : {4, 37}) {
    const Layout& apart = kLayouts[0];
    const Arena arena = make_arena(k, apart, count, Mix::Samples, values);
    Arena fast = arena, exact = arena;
    std::optional<FpFault> faults[2];
    Arena* arenas[2] = {&exact, &fast};
    for (int i = 0; i < 2; ++i) {
      faults[i] = run_catching_fault([&] {
        set_control_word(kLinuxDefault);
        raise_masked_flags();
        const std::uint16_t cw = kUnmasked;
        asm volatile("fldcw %0" : : "m"(cw));
        (i ? k.call : k.exact)(at(*arenas[i], apart.a, k.from_size, k, count),
                               at(*arenas[i], apart.b, k.from_size, k, count),
                               at(*arenas[i], apart.dest, k.to_size, k, count), count);
      });
    }
    EXPECT_EQ(describe(faults[1]), describe(faults[0])) << k.name;
    EXPECT_TRUE(fast.same_bits(exact)) << k.name << " " << count;
  }
}

// Every vector ends at an inaccessible page: a load or store past the last
// element faults here.
TEST_P(ConversionFastPathTest, TouchesNothingPastTheLastElement) {
  FpuStateRestorer restore;
  const Kernel& k = GetParam();
  Values values;
  for (std::int32_t count = 1; count <= 40; ++count) {
    const std::size_t from_bytes = count * k.from_size, to_bytes = count * k.to_size;
    std::vector<unsigned char> a(from_bytes), b(from_bytes), dest(to_bytes);
    for (std::int32_t i = 0; i < count; ++i) {
      put(&a[i * k.from_size], values.sample(k.source), k.from_size);
      put(&b[i * k.from_size], values.any(k.source), k.from_size);
    }
    for (unsigned char& byte : dest) byte = static_cast<unsigned char>(values.bits());
    PageBuffer<unsigned char> pa(from_bytes, PageEdge::End), pb(from_bytes, PageEdge::End),
        pd(to_bytes, PageEdge::End);
    pa.fill_bytes(a.data());
    pb.fill_bytes(b.data());
    pd.fill_bytes(dest.data());
    set_control_word(kLinuxDefault);
    k.exact(a.data(), b.data(), dest.data(), count);
    k.call(pa.data(), pb.data(), pd.data(), count);
    EXPECT_EQ(std::memcmp(pd.data(), dest.data(), to_bytes), 0) << k.name << " " << count;
  }
}

INSTANTIATE_TEST_SUITE_P(Conversions, ConversionFastPathTest, ::testing::ValuesIn(kKernels),
                         [](const ::testing::TestParamInfo<Kernel>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace korva::test
