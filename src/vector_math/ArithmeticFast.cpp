// Blocks of SSE2 lanes for the arithmetic fast paths. A block whose lanes the
// fast path does not cover, and the elements after the last whole block, go
// through the exact path's own loop.
#include "vector_math/ArithmeticFast.h"

#include <emmintrin.h>

#include "frame/FastPath.h"
#include "frame/X87.h"
#include "vector_math/Arithmetic.h"

namespace korva::vector_math {
namespace {

template <class T>
struct Lanes;

template <>
struct Lanes<float32> {
  using V = __m128;
  static constexpr int32 kCount = 4;
  KORVA_SSE2 static V load(const float32* p) { return _mm_loadu_ps(p); }
  KORVA_SSE2 static void store(float32* p, V v) { _mm_storeu_ps(p, v); }
  KORVA_SSE2 static V broadcast(float32 x) { return _mm_set1_ps(x); }
  // Lanes whose operands are both NaNs (the unit keeps the NaN with the larger
  // significand, SSE the first) or whose result is nonzero and at most the
  // smallest normal in magnitude (the unit at 24-bit precision rounds twice).
  KORVA_SSE2 static bool needs_exact(V x, V y, V r) {
    const __m128 both_nan = _mm_and_ps(_mm_cmpunord_ps(x, x), _mm_cmpunord_ps(y, y));
    const __m128i magnitude = _mm_castps_si128(_mm_andnot_ps(_mm_set1_ps(-0.0f), r));
    const __m128i tiny = _mm_and_si128(_mm_cmpgt_epi32(magnitude, _mm_setzero_si128()),
                                       _mm_cmpgt_epi32(_mm_set1_epi32(0x00800001), magnitude));
    return _mm_movemask_ps(_mm_or_ps(both_nan, _mm_castsi128_ps(tiny))) != 0;
  }
};

template <>
struct Lanes<int16> {
  using V = __m128i;
  static constexpr int32 kCount = 8;
  KORVA_SSE2 static V load(const int16* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  KORVA_SSE2 static void store(int16* p, V v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  KORVA_SSE2 static V broadcast(int16 x) { return _mm_set1_epi16(x); }
  KORVA_SSE2 static bool needs_exact(V, V, V) { return false; }
};

// The SSE instruction of each operation. Addition and multiplication are
// commutative in every rounding mode, signed zeros included; only the NaN a
// lane with two NaNs keeps depends on the order, and those lanes take the
// exact path.
template <class Op>
struct Simd;
template <>
struct Simd<Multiply> {
  KORVA_SSE2 static __m128 apply(__m128 x, __m128 y) { return _mm_mul_ps(x, y); }
  KORVA_SSE2 static __m128i apply(__m128i x, __m128i y) { return _mm_mullo_epi16(x, y); }
};
template <>
struct Simd<Add> {
  KORVA_SSE2 static __m128 apply(__m128 x, __m128 y) { return _mm_add_ps(x, y); }
};
template <>
struct Simd<AddTo> : Simd<Add> {};

// dest[i] := op(a[i], b[i]).
template <x87::Sync S, class T>
struct VectorForm {
  const T* a;
  const T* b;
  T* dest;
  KORVA_SSE2 typename Lanes<T>::V first(int32 i) const { return Lanes<T>::load(a + i); }
  template <class Op>
  void exact(int32 i, int32 n, Op op) const {
    combine<S>(a + i, b + i, dest + i, n, op);
  }
};

// vector[i] := op(scalar, vector[i]).
template <x87::Sync S, class T>
struct ScalarForm {
  const T& scalar;
  T* vector;
  typename Lanes<T>::V lanes;
  KORVA_SSE2 typename Lanes<T>::V first(int32) const { return lanes; }
  template <class Op>
  void exact(int32 i, int32 n, Op op) const {
    transform<S>(vector + i, n, with_first(scalar, op));
  }
};

template <class T, class Form, class Op>
KORVA_SSE2 void run_blocks(const Form& form, const T* second, T* dest, int32 count, Op op) {
  using L = Lanes<T>;
  int32 i = 0;
  for (; count - i >= L::kCount; i += L::kCount) {
    const typename L::V x = form.first(i);
    const typename L::V y = L::load(second + i);
    const typename L::V r = Simd<Op>::apply(x, y);
    if (L::needs_exact(x, y, r)) {
      form.exact(i, L::kCount, op);
    } else {
      L::store(dest + i, r);
    }
  }
  if (i < count) form.exact(i, count - i, op);
}

template <class Op>
KORVA_SSE2 void fast_combine(const float32* a, const float32* b, float32* dest, int32 count, Op op,
                             std::uint16_t kernel_word) {
  const fast::SseScope sse(kernel_word);
  run_blocks(VectorForm<kGuardedKernel, float32>{a, b, dest}, b, dest, count, op);
}

template <class Op>
KORVA_SSE2 void fast_transform(const float32& scalar, float32* vector, int32 count, Op op,
                               std::uint16_t kernel_word) {
  const fast::SseScope sse(kernel_word);
  const ScalarForm<kGuardedKernel, float32> form{scalar, vector, Lanes<float32>::broadcast(scalar)};
  run_blocks(form, vector, vector, count, op);
}

KORVA_SSE2 void fast_multiply_int16(const int16* a, const int16* b, int16* dest, int32 count) {
  run_blocks(VectorForm<kCompiledLoop, int16>{a, b, dest}, b, dest, count, Multiply{});
}

KORVA_SSE2 void fast_multiply_int16(const int16& scale, int16* vector, int32 count) {
  const ScalarForm<kCompiledLoop, int16> form{scale, vector, Lanes<int16>::broadcast(scale)};
  run_blocks(form, vector, vector, count, Multiply{});
}

}  // namespace

template <class Op>
void guarded_combine(const float32* a, const float32* b, float32* dest, int32 count, Op op) {
  const std::uint16_t kernel_word = x87::control_word();
  if (fast::guarded_float32_fast(kernel_word) && fast::same_or_apart(a, dest, count) &&
      fast::same_or_apart(b, dest, count)) {
    fast_combine(a, b, dest, count, op, kernel_word);
  } else {
    combine<kGuardedKernel>(a, b, dest, count, op);
  }
}

template <class Op>
void guarded_transform(const float32& scalar, float32* vector, int32 count, Op op) {
  const std::uint16_t kernel_word = x87::control_word();
  if (count > 0 && fast::guarded_float32_fast(kernel_word)) {
    fast_transform(scalar, vector, count, op, kernel_word);
  } else {
    transform<kGuardedKernel>(vector, count, with_first(scalar, op));
  }
}

template void guarded_combine(const float32*, const float32*, float32*, int32, Multiply);
template void guarded_combine(const float32*, const float32*, float32*, int32, Add);
template void guarded_combine(const float32*, const float32*, float32*, int32, AddTo);
template void guarded_transform(const float32&, float32*, int32, Multiply);
template void guarded_transform(const float32&, float32*, int32, Add);

void multiply_int16(const int16* a, const int16* b, int16* dest, int32 count) {
  if (fast::sse2_available() && fast::same_or_apart(a, dest, count) &&
      fast::same_or_apart(b, dest, count)) {
    fast_multiply_int16(a, b, dest, count);
  } else {
    combine<kCompiledLoop>(a, b, dest, count, Multiply{});
  }
}

void multiply_int16(int16 scale, int16* vector, int32 count) {
  if (count > 0 && fast::sse2_available()) {
    fast_multiply_int16(scale, vector, count);
  } else {
    transform<kCompiledLoop>(vector, count, with_first(scale, Multiply{}));
  }
}

}  // namespace korva::vector_math
