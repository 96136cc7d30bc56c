// FFT tables, complex and real FFTs, negative frequencies, spectrum conversion.
#include "Harness.h"
#include "korva.h"

namespace korva::fuzz {
namespace {

constexpr std::int32_t kTypical = 40;

// A transform length: a power of two up to 2^12, or a bad one (0, negative,
// the most negative).
std::int32_t length(Call& c) {
  const std::int32_t bits = c.in_range(-4, 12);
  if (bits >= 0) return std::int32_t{1} << bits;
  return bits == -4 ? INT32_MIN : bits + 1;
}

// Log2N for the negative-frequency completion: valid ones up to 14, and
// ones past the valid range; `limit` is the largest the export accepts.
// Outside 0 ... limit nothing is touched, so the vectors get no elements.
template <std::int32_t limit, class T, class F>
std::uint64_t negative_frequencies(Call& c, F f) {
  constexpr std::int32_t kBad[] = {-1, -30, 31, 32, 64, INT32_MIN, INT32_MAX, 15, 16};
  const std::uint8_t pick = c.byte();
  const std::int32_t log2n = pick < 200 ? pick % 15 : kBad[pick % std::size(kBad)];
  const std::int64_t n = log2n >= 0 && log2n <= limit ? std::int64_t{1} << log2n : 0;
  f(c.out<T>(n), c.out<T>(n), log2n);
  return 0;
}

// The general transform with mismatched arguments allowed: any N and Log2N,
// a bit-reversal table that is valid or holds any entries. It may touch only
// the N elements of each vector and table entries 1 ... Log2N.
template <class T, class F>
std::uint64_t fft(Call& c, F f) {
  const std::int32_t n = c.byte() < 192 ? length(c) : c.count(kTypical);
  const std::int32_t log2n = c.in_range(-3, 20);
  const std::int64_t table = log2n > 0 ? std::int64_t{log2n} + 1 : 0;
  const bool valid_reversal = c.byte() < 160;
  std::int32_t* reversal = c.out<std::int32_t>(n);
  if (valid_reversal) {
    for (std::int32_t i = 0; i < n; ++i) {
      std::uint32_t r = 0;
      for (std::int32_t b = 0; b < log2n && b < 31; ++b) r |= ((i >> b) & 1u) << (log2n - 1 - b);
      std::memcpy(&reversal[i], &r, sizeof r);  // the table may be misaligned
    }
  }
  c.seal_last();
  f(c.in<T>(n), c.in<T>(n), c.out<T>(n), c.out<T>(n), n, log2n, reversal, c.in<T>(table),
    c.in<T>(table));
  return 0;
}

// clang-format off
#define KORVA_FUZZ_SIN_COS(name, T)                                              \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.in_range(-4, 40);                                 \
     name(c.out<T>(std::int64_t{n} + 1), c.out<T>(std::int64_t{n} + 1), n);     \
     return 0;                                                                  \
   }}
#define KORVA_FUZZ_FFT_2048(name, T)                                             \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     name(c.in<T>(2048), c.in<T>(2048), c.out<T>(2048), c.out<T>(2048));        \
     return 0;                                                                  \
   }}
#define KORVA_FUZZ_REAL(name, T, kind, ...)                                   \
  {#name, kind, [](Call& c) -> std::uint64_t {                               \
     const std::int32_t n = length(c);                                          \
     name(c.out<T>(n), c.out<T>(n), n __VA_ARGS__);                             \
     return 0;                                                                  \
   }}
#define KORVA_FUZZ_NEG(name, T, limit, kind)                                  \
  {#name, kind, [](Call& c) { return negative_frequencies<limit, T>(c, name); }}
#define KORVA_FUZZ_POLAR(name, T)                                                \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<T>(n), c.in<T>(n), c.out<T>(n), c.out<T>(n), n);                 \
     return 0;                                                                  \
   }}
#define KORVA_FUZZ_POWER(name, T)                                                \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<T>(n), c.in<T>(n), c.out<T>(n), n);                              \
     return 0;                                                                  \
   }}
// clang-format on

const Export kExports[] = {
    // Bits <= 0 writes one entry; above 30, none.
    {"MakeReverseBitsLUT", kCompiled,
     [](Call& c) -> std::uint64_t {
       constexpr std::int32_t kBad[] = {0, -1, INT32_MIN, 31, 32, 33, 63, INT32_MAX};
       const std::uint8_t pick = c.byte();
       const std::int32_t bits = pick < 200 ? pick % 13 : kBad[pick % std::size(kBad)];
       const std::int64_t entries = bits <= 0 ? 1 : bits > 30 ? 0 : std::int64_t{1} << bits;
       MakeReverseBitsLUT(c.out<std::int32_t>(entries), bits);
       return 0;
     }},
    KORVA_FUZZ_SIN_COS(MakeSinCosLUT_S, float),
    KORVA_FUZZ_SIN_COS(MakeSinCosLUT_D, double),
    {"FFT_S_2", kCompiled, [](Call& c) { return fft<float>(c, FFT_S_2); }},
    {"FFT_D_2", kCompiled, [](Call& c) { return fft<double>(c, FFT_D_2); }},
    KORVA_FUZZ_FFT_2048(FFT_2048_S_2, float),
    KORVA_FUZZ_FFT_2048(FFT_2048_D_2, double),
    KORVA_FUZZ_REAL(FFT_Real_S_1, float, kSetUpThenGuarded, , c.in_range(INT16_MIN, INT16_MAX)),
    KORVA_FUZZ_REAL(FFT_Real_D_1, double, kCompiled, , c.in_range(INT16_MIN, INT16_MAX)),
    KORVA_FUZZ_REAL(FFT_Real_Decomposition_S_1_P, float, kCompiled),
    KORVA_FUZZ_REAL(FFT_Real_Decomposition_D_1_P, double, kCompiled),
    KORVA_FUZZ_NEG(MakeNegFreq_S_1, float, 30, kCompiled),
    KORVA_FUZZ_NEG(MakeNegFreq_D_1, double, 30, kCompiled),
    KORVA_FUZZ_NEG(MakeNegFreq_S_1_P, float, 30, kGuarded),
    KORVA_FUZZ_NEG(MakeNegFreq_D_1_P, double, 15, kCompiled),
    KORVA_FUZZ_POLAR(CartToPolar_S_2, float),
    KORVA_FUZZ_POLAR(CartToPolar_D_2, double),
    KORVA_FUZZ_POLAR(PolarToCart_S_2, float),
    KORVA_FUZZ_POLAR(PolarToCart_D_2, double),
    KORVA_FUZZ_POWER(PowerSpectrum_16_2, std::int16_t),
    KORVA_FUZZ_POWER(PowerSpectrum_32_2, std::int32_t),
    KORVA_FUZZ_POWER(PowerSpectrum_S_2, float),
    KORVA_FUZZ_POWER(PowerSpectrum_D_2, double),
};

}  // namespace

std::span<const Export> family_exports() { return kExports; }

}  // namespace korva::fuzz
