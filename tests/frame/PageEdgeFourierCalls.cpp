// FFT tables, complex and real FFTs, negative frequencies and spectrum
// conversion at the page edge. Transform lengths come from the count: the
// largest power of two not above it, and for the complex FFTs also the count
// itself as a mismatched N with the next larger Log2N.
#include <algorithm>
#include <bit>

#include "frame/PageEdgeCalls.h"

namespace korva::test {
namespace {

// Bits of the largest power of two not above n; bad counts as they are.
std::int32_t floor_log2(std::int32_t n) {
  return n > 0 ? std::bit_width(static_cast<std::uint32_t>(n)) - 1 : n;
}
std::int64_t power_of_two(std::int32_t log2n) {
  return log2n >= 0 && log2n <= 30 ? std::int64_t{1} << log2n : 0;
}

void run_reverse_bits(EdgeArena& a, std::int32_t n) {
  // Bits <= 0 writes entry 0 alone; more than 30 writes nothing.
  const auto entries = [](std::int32_t bits) {
    return bits <= 0 ? 1 : bits <= 30 ? power_of_two(bits) : 0;
  };
  const std::int32_t bits = floor_log2(n);
  MakeReverseBitsLUT(a.place<std::int32_t>(entries(bits)), bits);
  if (n == 1) {
    for (std::int32_t over : {31, 32, INT32_MAX})
      MakeReverseBitsLUT(a.place<std::int32_t>(0), over);
  }
}

template <class T>
EdgeCall sin_cos_lut(const char* name, void(KORVA_CALL* make)(T*, T*, std::int32_t)) {
  // Entries 1 ... Count: Count + 1 elements, entry 0 included but not written.
  return plain(name, make, {one_more, one_more});
}

// N points, Log2N stages (0 ... 30): each vector N elements, the bit-reversal
// table N entries, the step tables entries 0 ... Log2N.
template <class T>
void run_fft_shape(EdgeArena& a, std::int32_t n, std::int32_t log2n,
                   void(KORVA_CALL* fft)(const T*, const T*, T*, T*, std::int32_t, std::int32_t,
                                         const std::int32_t*, const T*, const T*),
                   bool broken_table = false) {
  const std::int64_t points = each(n);
  const std::int64_t steps = points ? log2n + 1 : 0;
  // i with its lowest Log2N bits reversed: entries beyond N - 1 when N is
  // not 2^Log2N.
  std::int32_t* reverse = a.place<std::int32_t>(points);
  for (std::int64_t i = 0; i < points; ++i) {
    std::uint32_t r = 0;
    for (std::int32_t b = 0; b < log2n; ++b)
      r |= ((static_cast<std::uint32_t>(i) >> b) & 1u) << (log2n - 1 - b);
    reverse[i] = static_cast<std::int32_t>(r);
  }
  // A caller's broken table: entries outside 0 ... N - 1 copy nothing.
  constexpr std::int32_t kBroken[] = {-1, INT32_MIN, INT32_MAX};
  if (broken_table) {
    for (std::int64_t i = 0; i < points; i += 2) reverse[i] = kBroken[i % 3];
    if (points) reverse[points - 1] = static_cast<std::int32_t>(points);
  }
  T* neg_sin = a.place<T>(steps);
  T* cos = a.place<T>(steps);
  for (std::int64_t s = 0; s < steps; ++s) {
    cos[s] = static_cast<T>(0.5);
    neg_sin[s] = static_cast<T>(-0.5);
  }
  fft(a.vec<T>(points), a.vec<T>(points), a.place<T>(points), a.place<T>(points), n, log2n, reverse,
      cos, neg_sin);
}

template <class T>
EdgeCall fft(const char* name,
             void(KORVA_CALL* fn)(const T*, const T*, T*, T*, std::int32_t, std::int32_t,
                                  const std::int32_t*, const T*, const T*)) {
  return {name,
          [fn](EdgeArena& a, std::int32_t n) {
            if (n <= 0) {
              for (std::int32_t log2n : {0, 3, 11}) run_fft_shape(a, n, log2n, fn);
              return;
            }
            const std::int32_t log2n = floor_log2(n);
            run_fft_shape(a, static_cast<std::int32_t>(power_of_two(log2n)), log2n, fn);
            if (power_of_two(log2n) != n) run_fft_shape(a, n, log2n + 1, fn);
            // Stages asked for that the length does not have, and too few.
            run_fft_shape(a, n, 30, fn);
            run_fft_shape(a, n, 1, fn);
            run_fft_shape(a, n, log2n, fn, true);
          },
          1 << 16};
}

template <class T>
EdgeCall fft_2048(const char* name, void(KORVA_CALL* fn)(const T*, const T*, T*, T*)) {
  return {name, [fn](EdgeArena& a, std::int32_t) {
            fn(a.vec<T>(2048), a.vec<T>(2048), a.place<T>(2048), a.place<T>(2048));
          }};
}

// N = the count's power of two; the finishing step needs N >= 2, the split
// alone N >= 8.
template <class T, class Fn>
EdgeCall real_step(const char* name, Fn fn, std::int32_t least) {
  return {name, [fn, least](EdgeArena& a, std::int32_t n) {
            const auto run = [&](std::int32_t points) {
              const std::int64_t size = points >= least ? points : 0;
              fn(a.vec<T>(size), a.vec<T>(size), points);
            };
            if (n <= 0) return run(n);
            // The power of two, and the count itself as a length that is none.
            const auto points = static_cast<std::int32_t>(power_of_two(floor_log2(n)));
            run(points);
            if (points != n) run(n);
          }};
}
template <class T>
EdgeCall real_fft(const char* name, void(KORVA_CALL* fn)(T*, T*, std::int32_t, std::int32_t)) {
  return real_step<T>(
      name, [fn](T* re, T* im, std::int32_t n) { fn(re, im, n, 0); }, 2);
}
template <class T>
EdgeCall real_decomposition(const char* name, void(KORVA_CALL* fn)(T*, T*, std::int32_t)) {
  return real_step<T>(name, fn, 8);
}

// Bins 1 ... N - 1 for N = 2^Log2N >= 4; nothing outside Log2N 0 ... max_log2n.
template <class T>
EdgeCall neg_freq(const char* name, void(KORVA_CALL* fn)(T*, T*, std::int32_t),
                  std::int32_t max_log2n) {
  return {name,
          [fn, max_log2n](EdgeArena& a, std::int32_t n) {
            const auto run = [&](std::int32_t log2n) {
              const std::int64_t size = log2n >= 2 && log2n <= max_log2n ? power_of_two(log2n) : 0;
              fn(a.vec<T>(size), a.vec<T>(size), log2n);
            };
            run(floor_log2(n));
            if (n == 1) {
              for (std::int32_t over : {max_log2n + 1, 31, 32, INT32_MAX}) run(over);
            }
          },
          1 << 16};
}

}  // namespace

std::vector<EdgeCall> spectral_edge_calls() {
  const std::vector<Footprint> four = {each, each, each, each};
  const std::vector<Footprint> three = {each, each, each};
  return {
      {"MakeReverseBitsLUT", run_reverse_bits, 1 << 17},
      sin_cos_lut<float>("MakeSinCosLUT_S", MakeSinCosLUT_S),
      sin_cos_lut<double>("MakeSinCosLUT_D", MakeSinCosLUT_D),
      fft<float>("FFT_S_2", FFT_S_2),
      fft<double>("FFT_D_2", FFT_D_2),
      fft_2048<float>("FFT_2048_S_2", FFT_2048_S_2),
      fft_2048<double>("FFT_2048_D_2", FFT_2048_D_2),
      real_fft<float>("FFT_Real_S_1", FFT_Real_S_1),
      real_fft<double>("FFT_Real_D_1", FFT_Real_D_1),
      real_decomposition<float>("FFT_Real_Decomposition_S_1_P", FFT_Real_Decomposition_S_1_P),
      real_decomposition<double>("FFT_Real_Decomposition_D_1_P", FFT_Real_Decomposition_D_1_P),
      neg_freq<float>("MakeNegFreq_S_1", MakeNegFreq_S_1, 30),
      neg_freq<double>("MakeNegFreq_D_1", MakeNegFreq_D_1, 30),
      neg_freq<float>("MakeNegFreq_S_1_P", MakeNegFreq_S_1_P, 30),
      neg_freq<double>("MakeNegFreq_D_1_P", MakeNegFreq_D_1_P, 15),
      KORVA_EDGE_PLAIN(CartToPolar_S_2, four),
      KORVA_EDGE_PLAIN(CartToPolar_D_2, four),
      KORVA_EDGE_PLAIN(PolarToCart_S_2, four),
      KORVA_EDGE_PLAIN(PolarToCart_D_2, four),
      KORVA_EDGE_PLAIN(PowerSpectrum_16_2, three),
      KORVA_EDGE_PLAIN(PowerSpectrum_32_2, three),
      KORVA_EDGE_PLAIN(PowerSpectrum_S_2, three),
      KORVA_EDGE_PLAIN(PowerSpectrum_D_2, three),
  };
}

}  // namespace korva::test
