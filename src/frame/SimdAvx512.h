// AVX-512 lanes (F, BW, DQ, VL) for the fast paths: mask registers for the
// lane masks and for the first n lanes. Only translation units built for
// AVX-512 include this (see korva_add_family_sources in src/CMakeLists.txt).
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/SimdLanes.h"
#include "frame/TypeDefs.h"

namespace korva::simd {

// The vfpclass category of subnormal values (it raises no flag).
inline constexpr int kSubnormalClass = 0x20;

// Lane masks in mask registers.
#define KORVA_SIMD_MASK_REGISTERS                      \
  static M none() { return 0; }                        \
  static M either(M a, M b) { return a | b; }          \
  static M both(M a, M b) { return a & b; }            \
  static bool any(M m) { return m != 0; }              \
  static int32 first(M m) { return __builtin_ctz(m); } \
  static M lanes_below(int32 n) { return static_cast<M>((1u << n) - 1); }

// The largest and the smallest nonzero magnitude seen, as twice the bits (the
// sign shifted out), the smallest less one so that zeros count as the
// largest: unsigned lane maxima and minima, no mask registers until the end.
// A limit of 0: none on that side.
#define KORVA_AVX512_TALLY(suffix, bits)                                                           \
  struct Tally {                                                                                   \
    __m512i high, low;                                                                             \
  };                                                                                               \
  static Tally tally_none() { return {_mm512_setzero_si512(), _mm512_set1_epi##bits(-1)}; }        \
  template <std::uint64_t kLow, std::uint64_t kHigh>                                               \
  static Tally tally(Tally t, V v) {                                                               \
    const __m512i twice = _mm512_slli_epi##bits(_mm512_cast##suffix##_si512(v), 1);                \
    if constexpr (kHigh != 0) t.high = _mm512_max_epu##bits(t.high, twice);                        \
    if constexpr (kLow != 0) {                                                                     \
      t.low = _mm512_min_epu##bits(t.low, _mm512_sub_epi##bits(twice, _mm512_set1_epi##bits(1)));  \
    }                                                                                              \
    return t;                                                                                      \
  }                                                                                                \
  template <std::uint64_t kLow, std::uint64_t kHigh>                                               \
  static bool outside(Tally t) {                                                                   \
    M out =                                                                                        \
        kLow == 0 ? 0 : _mm512_cmple_epu##bits##_mask(t.low, _mm512_set1_epi##bits(2 * kLow - 1)); \
    if constexpr (kHigh != 0) {                                                                    \
      out |= _mm512_cmpge_epu##bits##_mask(t.high, _mm512_set1_epi##bits(2 * kHigh));              \
    }                                                                                              \
    return out != 0;                                                                               \
  }

template <class T>
struct Avx512;
template <int kRounding>
struct Avx512Rounded;

template <>
struct Avx512<float32> {
  using T = float32;
  using V = __m512;
  using M = __mmask16;
  static constexpr int32 kWidth = 16;

  KORVA_SIMD_FLOAT_OPERATIONS(_mm512, ps)
  static V load_first(const T* p, int32 n) { return _mm512_maskz_loadu_ps(lanes_below(n), p); }
  static void store_first(T* p, V v, int32 n) { _mm512_mask_storeu_ps(p, lanes_below(n), v); }

  KORVA_SIMD_MASK_REGISTERS

  static M unordered(V x, V y) { return _mm512_cmp_ps_mask(x, y, _CMP_UNORD_Q); }
  static M subnormal(V v) { return _mm512_fpclass_ps_mask(v, kSubnormalClass); }
  static constexpr int kNearestNoFlags = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
  // These lanes with the rounding in each instruction (below).
  template <int kRounding>
  using Rounded = Avx512Rounded<kRounding>;
  // Whether FTZ or DAZ is in force, which the rounding in an instruction
  // leaves in effect: DAZ makes the smallest subnormal compare equal to zero,
  // FTZ flushes a tiny inexact conversion (exact ones need not be flushed).
  // Neither test multiplies a subnormal, which costs as much as a short
  // kernel after wide arithmetic.
  static bool flushes_subnormals() {
    __m128 smallest = _mm_set_ss(0x1p-149f), zero = _mm_setzero_ps();
    __m128d tiny = _mm_set_sd(0x1.0000001p-140);
    asm("" : "+v"(smallest), "+v"(zero), "+v"(tiny));
    const __m128 converted = _mm_cvt_roundsd_ss(zero, tiny, kNearestNoFlags);
    return !_mm_comi_round_ss(smallest, zero, _CMP_GT_OQ, _MM_FROUND_NO_EXC) ||
           _mm_cvtsi128_si32(_mm_castps_si128(converted)) != 0x200;
  }
  static M tiny(V r) {
    const __m512i m = magnitude(r);
    return _mm512_cmpgt_epi32_mask(m, _mm512_setzero_si512()) &
           _mm512_cmplt_epi32_mask(m, _mm512_set1_epi32(0x00800001));
  }
  KORVA_AVX512_TALLY(ps, 32)

 private:
  static __m512i magnitude(V r) {
    return _mm512_and_si512(_mm512_castps_si512(r), _mm512_set1_epi32(0x7FFFFFFF));
  }
};

// float32 lanes whose arithmetic and comparisons carry their rounding
// (kRounding: nearest, down, up, toward zero, encoded as the x87 and the MXCSR
// encode them) and suppress every exception: they neither read the MXCSR's
// rounding nor raise its flags, so a kernel over them leaves the MXCSR alone.
// FTZ and DAZ still act on them.
template <int kRounding>
struct Avx512Rounded : Avx512<float32> {
  static constexpr bool kRoundsInInstructions = true;
  static constexpr int kMode = kRounding | _MM_FROUND_NO_EXC;
  static V add(V x, V y) { return _mm512_add_round_ps(x, y, kMode); }
  static V sub(V x, V y) { return _mm512_sub_round_ps(x, y, kMode); }
  static V mul(V x, V y) { return _mm512_mul_round_ps(x, y, kMode); }
  static V div(V x, V y) { return _mm512_div_round_ps(x, y, kMode); }
  static M unordered(V x, V y) {
    return _mm512_cmp_round_ps_mask(x, y, _CMP_UNORD_Q, _MM_FROUND_NO_EXC);
  }
};

template <>
struct Avx512<float64> {
  using T = float64;
  using V = __m512d;
  using M = __mmask8;
  static constexpr int32 kWidth = 8;

  KORVA_SIMD_FLOAT_OPERATIONS(_mm512, pd)
  static V load_first(const T* p, int32 n) { return _mm512_maskz_loadu_pd(lanes_below(n), p); }
  static void store_first(T* p, V v, int32 n) { _mm512_mask_storeu_pd(p, lanes_below(n), v); }

  static V fused_multiply_subtract(V x, V y, V z) { return _mm512_fmsub_pd(x, y, z); }

  KORVA_SIMD_MASK_REGISTERS

  static M unordered(V x, V y) { return _mm512_cmp_pd_mask(x, y, _CMP_UNORD_Q); }
  static M subnormal(V v) { return _mm512_fpclass_pd_mask(v, kSubnormalClass); }
  KORVA_AVX512_TALLY(pd, 64)
  static M nonzero(V x) { return _mm512_test_epi64_mask(magnitude(x), magnitude(x)); }
  // As in SimdAvx2.h: |err| - threshold, as bits, in [0, 2^42).
  static M near_midpoint(V s, V err) {
    // |s| below 2^-900 or not finite: |s| - 2^-900 wraps or lies at or above.
    const __m512i above_small = _mm512_sub_epi64(magnitude(s), _mm512_set1_epi64(kSmall));
    return _mm512_cmpge_epu64_mask(above_small, _mm512_set1_epi64(kInfinity - kSmall)) |
           _mm512_cmplt_epu64_mask(distance(s, err), _mm512_set1_epi64(1ll << 42));
  }
  // Lanes that may be near a midpoint, and the bits of every err seen: the
  // fused step of SimdAvx2.h, whose lanes near_midpoint then judges.
  struct MidpointTally {
    M near;
    __m512i error;
  };
  static MidpointTally midpoints_none() { return {0, _mm512_setzero_si512()}; }
  static MidpointTally midpoint_tally(MidpointTally t, V s, V err) {
    const V moved = _mm512_fmadd_pd(err, _mm512_set1_pd(1 + 0x1p-10), s);
    return {static_cast<M>(t.near | _mm512_cmp_pd_mask(moved, s, _CMP_NEQ_UQ)),
            _mm512_or_si512(t.error, _mm512_castpd_si512(err))};
  }
  static bool any_near_midpoint(MidpointTally t) { return t.near != 0; }
  static bool any_inexact(MidpointTally t) {
    return _mm512_test_epi64_mask(t.error, _mm512_set1_epi64(0x7FFFFFFFFFFFFFFF)) != 0;
  }
  // Lanes whose operands' exponents may lie more than 10 apart, neither
  // operand zero (SimdAvx2.h tells why), for many vectors at once without
  // mask registers: the largest difference of the larger and the smaller
  // magnitude, as bits, which is below 10 << 52 only where the exponents lie
  // at most 10 apart. 0 - smaller is 0 for a zero and above any difference
  // otherwise.
  // A subnormal operand beside one of 2^-1012 and more is far apart from
  // it; both below that, their sum spans at most 63 bits.
  static constexpr bool kFarApartTakesSubnormals = true;
  using SumTally = __m512i;
  static SumTally sums_none() { return _mm512_setzero_si512(); }
  static SumTally sum_tally(SumTally t, V x, V y) { return _mm512_max_epu64(t, apart(x, y)); }
  static bool any_far_apart(SumTally t) { return far(t) != 0; }
  // The far-apart lanes of one sum, by the same measure.
  static M far_apart(V x, V y) { return far(apart(x, y)); }
  // v in the marked lanes, zero in the others.
  static V only(M lanes, V v) { return _mm512_maskz_mov_pd(lanes, v); }

 private:
  static constexpr long long kSmall = 0x07B0000000000000;  // 2^-900
  static constexpr long long kInfinity = 0x7FF0000000000000;
  // vrangepd: the larger or smaller magnitude, its sign cleared.
  static constexpr int kLargerMagnitude = 0b1011, kSmallerMagnitude = 0b1010;
  static __m512i apart(V x, V y) {
    const __m512i larger = _mm512_castpd_si512(_mm512_range_pd(x, y, kLargerMagnitude));
    const __m512i smaller = _mm512_castpd_si512(_mm512_range_pd(x, y, kSmallerMagnitude));
    return _mm512_min_epu64(_mm512_sub_epi64(larger, smaller),
                            _mm512_sub_epi64(_mm512_setzero_si512(), smaller));
  }
  static M far(__m512i apart) {
    return _mm512_cmpge_epu64_mask(apart, _mm512_set1_epi64(10ll << 52));
  }
  static __m512i magnitude(V r) {
    return _mm512_and_si512(_mm512_castpd_si512(r), _mm512_set1_epi64(0x7FFFFFFFFFFFFFFF));
  }
  // |err| less (1 - 2^-11) half an ulp of s, as bits.
  static __m512i distance(V s, V err) {
    const __m512i exponent =
        _mm512_and_si512(_mm512_castpd_si512(s), _mm512_set1_epi64(0x7FF0000000000000));
    const __m512i threshold =
        _mm512_sub_epi64(exponent, _mm512_set1_epi64((53ll << 52) + (1ll << 42)));
    return _mm512_sub_epi64(magnitude(err), threshold);
  }
};

template <>
struct Avx512<int16> {
  using T = int16;
  using V = __m512i;
  static constexpr int32 kWidth = 32;

  static V load(const T* p) { return _mm512_loadu_si512(p); }
  static void store(T* p, V v) { _mm512_storeu_si512(p, v); }
  static V load_first(const T* p, int32 n) { return _mm512_maskz_loadu_epi16(lanes(n), p); }
  static void store_first(T* p, V v, int32 n) { _mm512_mask_storeu_epi16(p, lanes(n), v); }
  static V broadcast(const T& x) { return _mm512_set1_epi16(x); }
  static void pin(V&) {}
  static V mul(V x, V y) { return _mm512_mullo_epi16(x, y); }

 private:
  static __mmask32 lanes(int32 n) { return static_cast<__mmask32>((1ull << n) - 1); }
};

}  // namespace korva::simd
