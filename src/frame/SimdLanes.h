// What the lane types of the fast paths (SimdSse2.h, SimdAvx2.h,
// SimdAvx512.h) provide, and what they share. A lane type L over element type
// T has
// - V, the vector, and kWidth, its lanes; load, store, broadcast, and
//   load_first/store_first of the first n lanes, which touch nothing past
//   them; pin, which keeps a value where it is among the MXCSR accesses;
// - for floats: add, sub, mul, div, negate (a sign flip); M, a lane mask, with
//   none, either, both, any, first (the lowest marked lane) and lanes_below;
//   unordered (either operand a NaN), outside_normal (NaNs, infinities,
//   subnormals, the smallest normal; not zeros); float32 also tiny (nonzero,
//   at most the smallest normal); float64 nonzero, near_midpoint and
//   kFusedMultiplyAdd with fused_multiply_subtract where it is true;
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
