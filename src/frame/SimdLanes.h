// What the lane types of the fast paths (SimdSse2.h, SimdAvx2.h,
// SimdAvx512.h) provide, and what they share. A lane type L over element type
// T has
// - V, the vector, and kWidth, its lanes; load, store, broadcast, and
//   load_first/store_first of the first n lanes, which touch nothing past
//   them; pin, which keeps a value where it is among the MXCSR accesses;
// - for floats: stream, a store around the caches to an address aligned to
//   the vector; add, sub, mul, div, negate (a sign flip); M, a lane mask, with
//   none, either, both, any, first (the lowest marked lane) and lanes_below;
//   unordered (either operand a NaN), subnormal, a Tally of the results'
//   magnitudes (tally_none, tally, outside: beyond limits); float32 also tiny
//   (nonzero, at most the smallest normal); float64 in AVX2 and AVX-512 also
//   nonzero, near_midpoint, fused_multiply_subtract, a midpoint tally for
//   products and a sum tally (far-apart operands), with far_apart for one
//   sum's lanes and only (a vector's marked lanes, zeros elsewhere);
// - for int16: mul, the low 16 bits of each product.
// No comparison raises a flag a block is not sent to the exact path for
// anyway.
#pragma once

#include <cstring>

#include "frame/TypeDefs.h"

namespace korva::simd {

// Loads and stores of the first n lanes, through a small array, so nothing
// past them is touched.
template <class L, class T>
inline typename L::V load_first_through_copy(const T* p, int32 n) {
  T lanes[L::kWidth] = {};
  std::memcpy(lanes, p, sizeof(T) * static_cast<unsigned>(n));
  return L::load(lanes);
}
template <class L, class T>
inline void store_first_through_copy(T* p, typename L::V v, int32 n) {
  T lanes[L::kWidth];
  L::store(lanes, v);
  std::memcpy(p, lanes, sizeof(T) * static_cast<unsigned>(n));
}

}  // namespace korva::simd

// The members every float lane type spells alike but for its intrinsics'
// prefix (_mm, _mm256, _mm512) and suffix (ps, pd).
#define KORVA_SIMD_FLOAT_OPERATIONS(prefix, suffix)                    \
  static V load(const T* p) { return prefix##_loadu_##suffix(p); }     \
  static void store(T* p, V v) { prefix##_storeu_##suffix(p, v); }     \
  static void stream(T* p, V v) { prefix##_stream_##suffix(p, v); }    \
  static V broadcast(const T& x) { return prefix##_set1_##suffix(x); } \
  static void pin(V& v) { asm volatile("" : "+v"(v)); }                \
  static V add(V x, V y) { return prefix##_add_##suffix(x, y); }       \
  static V sub(V x, V y) { return prefix##_sub_##suffix(x, y); }       \
  static V mul(V x, V y) { return prefix##_mul_##suffix(x, y); }       \
  static V div(V x, V y) { return prefix##_div_##suffix(x, y); }       \
  static V negate(V v) { return prefix##_xor_##suffix(v, prefix##_set1_##suffix(-0.0)); }

// Lane masks held in vectors (all ones in a marked lane), and the first n
// lanes through a copy: SSE2 and AVX2. Lanes is the lane type's own name.
#define KORVA_SIMD_VECTOR_MASKS(Lanes, prefix, suffix)                                      \
  static V load_first(const T* p, int32 n) { return load_first_through_copy<Lanes>(p, n); } \
  static void store_first(T* p, V v, int32 n) { store_first_through_copy<Lanes>(p, v, n); } \
  static M none() { return prefix##_setzero_##suffix(); }                                   \
  static M either(M a, M b) { return prefix##_or_##suffix(a, b); }                          \
  static M both(M a, M b) { return prefix##_and_##suffix(a, b); }                           \
  static bool any(M m) { return prefix##_movemask_##suffix(m) != 0; }                       \
  static int32 first(M m) {                                                                 \
    return __builtin_ctz(static_cast<unsigned>(prefix##_movemask_##suffix(m)));             \
  }
