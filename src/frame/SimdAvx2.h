// AVX2 lanes (with FMA) for the fast paths. Only translation units built for
// AVX2 include this (see korva_add_family_sources in src/CMakeLists.txt).
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/SimdLanes.h"
#include "frame/TypeDefs.h"

namespace korva::simd {

template <class T>
struct Avx2;

template <>
struct Avx2<float32> {
  using T = float32;
  using V = __m256;
  using M = __m256;
  static constexpr int32 kWidth = 8;

  KORVA_SIMD_FLOAT_OPERATIONS(_mm256, ps)

  KORVA_SIMD_VECTOR_MASKS(Avx2, _mm256, ps)
  static M lanes_below(int32 n) {
    return _mm256_castsi256_ps(
        _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  }

  static M unordered(V x, V y) { return _mm256_cmp_ps(x, y, _CMP_UNORD_Q); }
  static M tiny(V r) { return nonzero_below(r, 0x00800001); }
  static M subnormal(V v) { return nonzero_below(v, 0x00800000); }
  // The largest and the smallest nonzero magnitude seen, as in SimdAvx512.h.
  struct Tally {
    __m256i high, low;
  };
  static Tally tally_none() { return {_mm256_setzero_si256(), _mm256_set1_epi32(-1)}; }
  template <std::uint64_t kLow, std::uint64_t kHigh>
  static Tally tally(Tally t, V v) {
    const __m256i twice = _mm256_slli_epi32(_mm256_castps_si256(v), 1);
    if constexpr (kHigh != 0) t.high = _mm256_max_epu32(t.high, twice);
    if constexpr (kLow != 0) {
      t.low = _mm256_min_epu32(t.low, _mm256_sub_epi32(twice, _mm256_set1_epi32(1)));
    }
    return t;
  }
  template <std::uint64_t kLow, std::uint64_t kHigh>
  static bool outside(Tally t) {
    const __m256i low_limit = _mm256_set1_epi32(static_cast<int>(2 * kLow - 1));
    // low <= limit, unsigned: min(low, limit) == low
    __m256i out = kLow == 0 ? _mm256_setzero_si256()
                            : _mm256_cmpeq_epi32(_mm256_min_epu32(t.low, low_limit), t.low);
    if constexpr (kHigh != 0) {
      const __m256i high_limit = _mm256_set1_epi32(static_cast<int>(2 * kHigh));
      out = _mm256_or_si256(out, _mm256_cmpeq_epi32(_mm256_max_epu32(t.high, high_limit), t.high));
    }
    return _mm256_movemask_epi8(out) != 0;
  }

 private:
  static __m256i magnitude(V r) {
    return _mm256_and_si256(_mm256_castps_si256(r), _mm256_set1_epi32(0x7FFFFFFF));
  }
  static M nonzero_below(V v, int32 limit) {
    const __m256i m = magnitude(v);
    return _mm256_castsi256_ps(_mm256_and_si256(_mm256_cmpgt_epi32(m, _mm256_setzero_si256()),
                                                _mm256_cmpgt_epi32(_mm256_set1_epi32(limit), m)));
  }
  static M greater(__m256i m, int32 limit) {
    return _mm256_castsi256_ps(_mm256_cmpgt_epi32(m, _mm256_set1_epi32(limit)));
  }
};

template <>
struct Avx2<float64> {
  using T = float64;
  using V = __m256d;
  using M = __m256d;
  static constexpr int32 kWidth = 4;

  KORVA_SIMD_FLOAT_OPERATIONS(_mm256, pd)

  static V fused_multiply_subtract(V x, V y, V z) { return _mm256_fmsub_pd(x, y, z); }

  KORVA_SIMD_VECTOR_MASKS(Avx2, _mm256, pd)
  static M lanes_below(int32 n) {
    return _mm256_castsi256_pd(
        _mm256_cmpgt_epi64(_mm256_set1_epi64x(n), _mm256_setr_epi64x(0, 1, 2, 3)));
  }

  static M unordered(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_UNORD_Q); }
  // The largest magnitude and the smallest one less one (zeros wrap to the
  // largest), by unsigned 32-bit lane maxima and minima: only the upper half
  // of each 64-bit lane counts. That compares the upper halves with the
  // limits, exact for limits whose lower half is zero, and erring towards
  // "outside" by less than 2^32 units in the last place for the largest
  // value.
  struct Tally {
    __m256i high, low;
  };
  static Tally tally_none() { return {_mm256_setzero_si256(), _mm256_set1_epi64x(-1)}; }
  template <std::uint64_t kLow, std::uint64_t kHigh>
  static Tally tally(Tally t, V v) {
    const __m256i m = magnitude(v);
    if constexpr (kHigh != 0) t.high = _mm256_max_epu32(t.high, m);
    if constexpr (kLow != 0) {
      t.low = _mm256_min_epu32(t.low, _mm256_sub_epi64(m, _mm256_set1_epi64x(1)));
    }
    return t;
  }
  template <std::uint64_t kLow, std::uint64_t kHigh>
  static bool outside(Tally t) {
    // low <= limit, unsigned: min(low, limit) == low
    __m256i out = kLow == 0 ? _mm256_setzero_si256() : at_most(t.low, (kLow - 1) >> 32);
    if constexpr (kHigh != 0) out = _mm256_or_si256(out, at_least(t.high, kHigh >> 32));
    return upper_halves(out);
  }
  static M nonzero(V x) { return greater(magnitude(x), 0); }
  static M subnormal(V v) {
    return _mm256_and_pd(nonzero(v), greater(_mm256_set1_epi64x(0x0010000000000000), magnitude(v)));
  }
  // |err| of at least (1 - 2^-11) half an ulp of s and less than half an ulp
  // (an exact tie rounds alike on both units), or |s| below 2^-900 (where
  // the threshold's exponent would leave the normal range) or not finite
  // (where the fused test marks every lane): |err| - threshold, as bits, in
  // [0, 2^42).
  static M near_midpoint(V s, V err) {
    const M small_or_not_finite = _mm256_or_pd(greater(_mm256_set1_epi64x(kSmall), magnitude(s)),
                                               greater(magnitude(s), kInfinity - 1));
    return _mm256_or_pd(small_or_not_finite,
                        _mm256_and_pd(greater(distance(s, err), -1),
                                      greater(_mm256_set1_epi64x(1ll << 42), distance(s, err))));
  }
  // Lanes that may be near a midpoint, and the bits of every |err| seen: a
  // midpoint test and an inexact test for many vectors at once (an error
  // term that lost bits to underflow raises that flag, which sends the step
  // back). s + (1 + 2^-10) err, rounded once,
  // leaves s for |err| below about (1 - 2^-10) half an ulp, and moves off it
  // for every |err| of (1 - 2^-11) half an ulp and more (the half spacing
  // towards zero below a power of two is smaller still): a few lanes more
  // than near_midpoint marks, which then judges them.
  struct MidpointTally {
    M near;
    __m256i error;
  };
  static MidpointTally midpoints_none() { return {none(), _mm256_setzero_si256()}; }
  static MidpointTally midpoint_tally(MidpointTally t, V s, V err) {
    const V moved = _mm256_fmadd_pd(err, _mm256_set1_pd(1 + 0x1p-10), s);
    return {_mm256_or_pd(t.near, _mm256_cmp_pd(moved, s, _CMP_NEQ_UQ)),
            _mm256_or_si256(t.error, _mm256_castpd_si256(err))};
  }
  static bool any_near_midpoint(MidpointTally t) { return any(t.near); }
  static bool any_inexact(MidpointTally t) {
    return !_mm256_testz_si256(t.error, _mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  }
  // Lanes whose operands' exponents lie more than 10 apart, neither of them
  // zero or subnormal (the denormal flag judges those): only there can a sum
  // need more than the unit's 64 bits, and so be rounded twice. On the upper
  // halves: the exponent fields' difference and the smaller field, in 32-bit
  // lanes (the lower halves stay zero).
  static M far_apart(V x, V y) {
    const __m256i field = _mm256_set1_epi64x(0x7FF0000000000000);
    const __m256i ex = _mm256_and_si256(_mm256_castpd_si256(x), field);
    const __m256i ey = _mm256_and_si256(_mm256_castpd_si256(y), field);
    const __m256i gap = _mm256_abs_epi32(_mm256_sub_epi32(ex, ey));
    const __m256i zero = _mm256_cmpeq_epi32(_mm256_min_epu32(ex, ey), _mm256_setzero_si256());
    return _mm256_castsi256_pd(
        _mm256_andnot_si256(zero, _mm256_cmpgt_epi32(gap, _mm256_set1_epi32(10 << 20))));
  }
  // The far-apart lanes of many sums at once.
  using SumTally = M;
  static SumTally sums_none() { return none(); }
  static SumTally sum_tally(SumTally t, V x, V y) { return either(t, far_apart(x, y)); }
  static bool any_far_apart(SumTally t) { return any(t); }
  // v in the marked lanes, zero in the others.
  static V only(M lanes, V v) { return _mm256_and_pd(lanes, v); }

 private:
  static constexpr long long kSmall = 0x07B0000000000000;  // 2^-900
  static constexpr long long kInfinity = 0x7FF0000000000000;
  static __m256i magnitude(V r) {
    return _mm256_and_si256(_mm256_castpd_si256(r), _mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  }
  static M greater(__m256i m, long long limit) { return greater(m, _mm256_set1_epi64x(limit)); }
  static M greater(__m256i a, __m256i b) { return _mm256_castsi256_pd(_mm256_cmpgt_epi64(a, b)); }
  // |err| less (1 - 2^-11) half an ulp of s, as bits.
  static __m256i distance(V s, V err) {
    const __m256i exponent =
        _mm256_and_si256(_mm256_castpd_si256(s), _mm256_set1_epi64x(0x7FF0000000000000));
    const __m256i threshold =
        _mm256_sub_epi64(exponent, _mm256_set1_epi64x((53ll << 52) + (1ll << 42)));
    return _mm256_sub_epi64(magnitude(err), threshold);
  }
  // Unsigned 32-bit lanes at most or at least a limit, and whether an upper
  // half of a 64-bit lane is marked.
  static __m256i at_most(__m256i v, std::uint64_t limit) {
    return _mm256_cmpeq_epi32(_mm256_min_epu32(v, _mm256_set1_epi32(static_cast<int>(limit))), v);
  }
  static __m256i at_least(__m256i v, std::uint64_t limit) {
    return _mm256_cmpeq_epi32(_mm256_max_epu32(v, _mm256_set1_epi32(static_cast<int>(limit))), v);
  }
  static bool upper_halves(__m256i marked) {
    return (_mm256_movemask_epi8(marked) & static_cast<int>(0xF0F0F0F0u)) != 0;
  }
};

template <>
struct Avx2<int16> {
  using T = int16;
  using V = __m256i;
  static constexpr int32 kWidth = 16;

  static V load(const T* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void store(T* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static V load_first(const T* p, int32 n) { return load_first_through_copy<Avx2>(p, n); }
  static void store_first(T* p, V v, int32 n) { store_first_through_copy<Avx2>(p, v, n); }
  static V broadcast(const T& x) { return _mm256_set1_epi16(x); }
  static void pin(V&) {}
  static V mul(V x, V y) { return _mm256_mullo_epi16(x, y); }
};

}  // namespace korva::simd
