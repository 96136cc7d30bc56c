// Filter and window design, products of spectra, FIR filters, Hilbert
// transformers.
#include "Harness.h"
#include "korva.h"

namespace korva::fuzz {
namespace {

// The macros here pick this up by name, so it must be declared before the first table row that
// uses them.
constexpr std::int32_t kTypical = 40;

// clang-format off
#define KORVA_FUZZ_PRODUCT_3(name, T)                                            \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<T>(n), c.in<T>(n), c.in<T>(n), c.in<T>(n), c.out<T>(n),          \
          c.out<T>(n), n);                                                      \
     return 0;                                                                  \
   }}
// All four vectors are passed as writable, unlike the three-operand form above with its separate
// inputs and outputs. The kind is a parameter because the functions using this form do not share
// one.
#define KORVA_FUZZ_PRODUCT_1(name, T, kind)                                   \
  {#name, kind, [](Call& c) -> std::uint64_t {                               \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(n), c.out<T>(n), c.out<T>(n), c.out<T>(n), n);               \
     return 0;                                                                  \
   }}
// clang-format on

// Tap counts are read as unsigned: 2^31 and more does nothing, so a negative
// count describes no elements.
std::int64_t taps_of(std::int32_t tap_count) { return span(tap_count); }

// The block Hilbert transformers: Input holds Count + TapCount - 1 samples;
// Work (Hilbert_S_2) the odd entries up to 2h - 3.
template <class T, class F>
std::uint64_t block_hilbert(Call& c, F f) {
  // With 24 taps and a count of 40 the input is 63 samples, the last output needing 23 beyond its
  // own position. A negative tap count turns into 2^31 or more in the cast, so every vector is
  // then described as empty.
  const std::int32_t taps = c.short_count(24);
  const std::int32_t n = c.count(kTypical);
  const bool runs = taps >= 0 && n > 0;
  // Widened to 64 bits before the addition, so a huge count cannot overflow while its length is
  // worked out.
  const std::int64_t input = runs ? span(std::int64_t{n} + taps - 1) : 0;
  f(c.in<T>(input), c.in<T>(runs ? taps_of(taps) : 0), c.out<T>(runs ? n : 0),
    static_cast<std::uint32_t>(taps), n);
  return 0;
}

template <class T, class F>
std::uint64_t streaming_hilbert(Call& c, F f) {
  const std::int32_t taps = c.short_count(24);
  const std::int32_t n = c.count(kTypical);
  // A count of 0 still moves the history through the buffer.
  const bool runs = taps >= 0 && n >= 0;
  // One length serves the history and the coefficients, and it is 0 whenever the call should do
  // nothing. With 24 taps and 40 samples the buffer holds 64; with 0 samples it still holds the 24
  // of history.
  const std::int64_t t = runs ? taps : 0;
  T* buffer = c.out<T>(runs ? t + n : 0);
  T* delayed = c.out<T>(runs ? n : 0);
  T* output = c.out<T>(runs ? n : 0);
  // Writable, because the call updates it as well as reading it.
  T* history = c.out<T>(t);
  f(buffer, delayed, output, history, c.in<T>(t), static_cast<std::uint32_t>(taps), n);
  return 0;
}

// The I/Q filters: m = TapLength div 2 taps, n = IQLength div 2 samples,
// Input of n + m - 1 pairs; either length of 2^31 or more does nothing.
template <class F>
std::uint64_t iq_fir(Call& c, F f) {
  const std::int32_t tap_length = c.short_count(24);
  const std::int32_t iq_length = c.count(kTypical);
  // Lengths count floats, two to a pair, and an odd one loses its last: 24 or 25 both give 12
  // taps. With an IQ length of 40 that is 20 pairs out and 31 pairs, or 62 floats, in.
  const std::int64_t m = span(tap_length) / 2, n = span(iq_length) / 2;
  // A length of 1 halves to 0 pairs, so it touches nothing, just like a negative length.
  const bool runs = m > 0 && n > 0 && tap_length >= 0 && iq_length >= 0;
  f(c.in<float>(runs ? 2 * (n + m - 1) : 0), c.in<float>(runs ? 2 * m : 0),
    c.out<float>(runs ? 2 * n : 0), static_cast<std::uint32_t>(tap_length),
    static_cast<std::uint32_t>(iq_length));
  return 0;
}

// Each row pairs a function's name and kind with a call that draws its arguments. The sizes given
// to c.in and c.out state how much the function may read and write, so they must follow any change
// to its contract.
const Export kExports[] = {
    // Taps -M ... M with M = (TapCount - 1) div 2: one tap for 0 to 2.
    {"CalcBPFilterCoeffs", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t taps = c.count(kTypical);
       const double upper = c.scalar<double>();
       const double lower = c.scalar<double>();
       // The shift is 0 or 16, so the flag is either a small number or a multiple of 65536 such as
       // 1 << 16, whose low 16 bits are all zero.
       const std::int32_t quadrature = c.in_range(-2, 2) << (c.byte() & 16);
       // An even count yields one tap fewer: 40 gives M = 19 and 39 taps, while 41 gives M = 20
       // and 41 taps.
       const std::int64_t written = taps < 0 ? 0 : taps <= 2 ? 1 : 2 * ((taps - 1) / 2) + 1;
       CalcBPFilterCoeffs(taps, c.out<double>(written), upper, lower, quadrature);
       return 0;
     }},
    {"CalcBSFilterCoeffs", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t order = c.count(kTypical);
       const double upper = c.scalar<double>();
       const double lower = c.scalar<double>();
       // An order has one tap more than its number. Widening first keeps the largest 32-bit order
       // from overflowing.
       const std::int64_t taps = order < 0 ? 0 : std::int64_t{order} + 1;
       CalcBSFilterCoeffs(order, c.out<double>(taps), c.out<float>(taps), c.in<double>(taps), upper,
                          lower, c.in_range(INT16_MIN, INT16_MAX));
       return 0;
     }},
    // Lengths 2 ... 65536 and types 0 ... 3; anything else writes nothing.
    {"CalcWindowCoeffs_D", kCompiled,
     [](Call& c) -> std::uint64_t {
       // 16 of the 256 byte values pick a length around the upper limit of 65536, far above the
       // typical count.
       const std::int32_t length = c.byte() < 240 ? c.count(kTypical) : 65536 + c.in_range(-1, 1);
       const std::int32_t type = c.in_range(-1, 4);
       const bool writes = length >= 2 && length <= 65536 && type >= 0 && type <= 3;
       CalcWindowCoeffs_D(length, c.out<double>(writes ? length : 0), type);
       return 0;
     }},
    KORVA_FUZZ_PRODUCT_3(Filter_S_Cart_2, float),
    KORVA_FUZZ_PRODUCT_3(Convolve_Cart_S_3, float),
    KORVA_FUZZ_PRODUCT_3(Convolve_Cart_D_3, double),
    KORVA_FUZZ_PRODUCT_1(Filter_S_Cart_1, float, kCompiled),
    KORVA_FUZZ_PRODUCT_1(Convolve_Cart_S_2, float, kGuarded),
    KORVA_FUZZ_PRODUCT_1(Convolve_Cart_D_2, double, kCompiled),
    // Output[j] from Input[j ... j + TapCount - 1]; with no taps Input is not
    // read and Output is +0.0.
    {"FIR_S_2", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t taps = c.short_count(24);
       const std::int32_t n = c.count(kTypical);
       // Without outputs the taps are not needed either, so both lengths drop to 0. For 24 taps
       // and 40 outputs the input is 63 samples.
       const std::int64_t t = n > 0 ? span(taps) : 0;
       const std::int64_t input = t > 0 ? n + t - 1 : 0;
       FIR_S_2(c.in<float>(input), c.in<float>(t), c.out<float>(n), c.out<float>(t), taps, n);
       return 0;
     }},
    {"FIRI_S_2", kCompiled, [](Call& c) { return iq_fir(c, FIRI_S_2); }},
    {"FIRQ_S_2", kCompiled, [](Call& c) { return iq_fir(c, FIRQ_S_2); }},
    {"Hilbert_S_2", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t taps = c.short_count(24);
       const std::int32_t n = c.count(kTypical);
       const bool runs = taps >= 0 && n > 0;
       // h is half the tap count, rounded down. 24 taps give h = 12 and 22 work entries, the last
       // at index 21 = 2h - 3; below 2 taps the size comes out negative, which span turns into no
       // elements.
       const std::int64_t h = runs ? taps / 2 : 0;
       Hilbert_S_2(c.in<float>(runs ? std::int64_t{n} + taps - 1 : 0), c.in<float>(runs ? taps : 0),
                   c.out<float>(span(2 * h - 2)), c.out<float>(runs ? n : 0),
                   static_cast<std::uint32_t>(taps), n);
       return 0;
     }},
    {"sHilbert", kCompiled, [](Call& c) { return block_hilbert<float>(c, sHilbert); }},
    {"dHilbert", kCompiled, [](Call& c) { return block_hilbert<double>(c, dHilbert); }},
    {"HilbertTransform_S_2", kCompiled,
     [](Call& c) { return streaming_hilbert<float>(c, HilbertTransform_S_2); }},
    {"HilbertTransform_D_2", kCompiled,
     [](Call& c) { return streaming_hilbert<double>(c, HilbertTransform_D_2); }},
};

}  // namespace

// The table has static storage, so the returned view stays valid for the whole run.
std::span<const Export> family_exports() { return kExports; }

}  // namespace korva::fuzz
