// SSE2 lanes for the fast paths. Only translation units built for SSE2
// include this (see korva_add_family_sources in src/CMakeLists.txt).
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "frame/SimdLanes.h"
#include "frame/TypeDefs.h"

namespace korva::simd {

template <class T>
struct Sse2;

template <>
struct Sse2<float32> {
  using T = float32;
  using V = __m128;
  using M = __m128;  // all ones in a lane that is marked
  static constexpr int32 kWidth = 4;

  KORVA_SIMD_FLOAT_OPERATIONS(_mm, ps)

  KORVA_SIMD_VECTOR_MASKS(Sse2, _mm, ps)
  static M lanes_below(int32 n) {
    return _mm_castsi128_ps(_mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_set_epi32(3, 2, 1, 0)));
  }

  // Either operand a NaN (a quiet comparison: raises nothing).
  static M unordered(V x, V y) { return _mm_cmpunord_ps(x, y); }
  // Nonzero and at most the smallest normal in magnitude; read as integers.
  static M tiny(V r) { return nonzero_below(r, 0x00800001); }
  static M subnormal(V v) { return nonzero_below(v, 0x00800000); }
  // Magnitudes seen outside (0, kLow] and [kHigh, ...) (bit patterns; a limit
  // of 0: none on that side).
  using Tally = M;
  static Tally tally_none() { return none(); }
  template <std::uint64_t kLow, std::uint64_t kHigh>
  static Tally tally(Tally t, V v) {
    const __m128i m = magnitude(v);
    if constexpr (kLow != 0) {
      t = _mm_or_ps(
          t, _mm_and_ps(greater(m, 0), _mm_castsi128_ps(_mm_cmpgt_epi32(
                                           _mm_set1_epi32(static_cast<int32>(kLow + 1)), m))));
    }
    if constexpr (kHigh != 0) t = _mm_or_ps(t, greater(m, static_cast<int32>(kHigh - 1)));
    return t;
  }
  template <std::uint64_t, std::uint64_t>
  static bool outside(Tally t) {
    return any(t);
  }

 private:
  static __m128i magnitude(V r) {
    return _mm_and_si128(_mm_castps_si128(r), _mm_set1_epi32(0x7FFFFFFF));
  }
  static M greater(__m128i m, int32 limit) {
    return _mm_castsi128_ps(_mm_cmpgt_epi32(m, _mm_set1_epi32(limit)));
  }
  static M nonzero_below(V v, int32 limit) {
    const __m128i m = magnitude(v);
    return _mm_castsi128_ps(_mm_and_si128(_mm_cmpgt_epi32(m, _mm_setzero_si128()),
                                          _mm_cmpgt_epi32(_mm_set1_epi32(limit), m)));
  }
};

template <>
struct Sse2<float64> {
  using T = float64;
  using V = __m128d;
  using M = __m128d;
  static constexpr int32 kWidth = 2;

  KORVA_SIMD_FLOAT_OPERATIONS(_mm, pd)

  KORVA_SIMD_VECTOR_MASKS(Sse2, _mm, pd)
  static M lanes_below(int32 n) {
    return _mm_castsi128_pd(_mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_set_epi32(1, 1, 0, 0)));
  }

  static M unordered(V x, V y) { return _mm_cmpunord_pd(x, y); }
  // With no 64-bit comparisons: the exponent field zero in the upper half,
  // and some bit of the magnitude set in either half, copied to both.
  static M subnormal(V v) {
    const __m128i bits = _mm_castpd_si128(v);
    const __m128i upper =
        _mm_and_si128(_mm_shuffle_epi32(bits, _MM_SHUFFLE(3, 3, 1, 1)), _mm_set1_epi32(0x7FFFFFFF));
    const __m128i lower = _mm_shuffle_epi32(bits, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i zero = _mm_cmpeq_epi32(_mm_or_si128(upper, lower), _mm_setzero_si128());
    return _mm_castsi128_pd(
        _mm_andnot_si128(zero, _mm_cmpgt_epi32(_mm_set1_epi32(0x00100000), upper)));
  }
  // Comparisons of magnitudes with the upper limit (a NaN compares unordered
  // and counts as above); the flags they raise are never read. float64 loops
  // in SSE2 have no lower limit: they do not run the midpoint tests, which
  // cost more there than the exact loop.
  using Tally = M;
  static Tally tally_none() { return none(); }
  template <std::uint64_t kLow, std::uint64_t kHigh>
  static Tally tally(Tally t, V v) {
    static_assert(kLow == 0 && kHigh != 0);
    return _mm_or_pd(t, _mm_cmpnlt_pd(abs(v), _mm_set1_pd(__builtin_bit_cast(T, kHigh))));
  }
  template <std::uint64_t, std::uint64_t>
  static bool outside(Tally t) {
    return any(t);
  }

 private:
  static V abs(V v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
};

template <>
struct Sse2<int16> {
  using T = int16;
  using V = __m128i;
  static constexpr int32 kWidth = 8;

  static V load(const T* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(T* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static V load_first(const T* p, int32 n) { return load_first_through_copy<Sse2>(p, n); }
  static void store_first(T* p, V v, int32 n) { store_first_through_copy<Sse2>(p, v, n); }
  static V broadcast(const T& x) { return _mm_set1_epi16(x); }
  static void pin(V&) {}
  static V mul(V x, V y) { return _mm_mullo_epi16(x, y); }  // the low 16 bits
};

}  // namespace korva::simd
