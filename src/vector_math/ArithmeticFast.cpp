// Blocks of SSE2 lanes for the arithmetic fast paths. A block whose lanes the
// fast path does not cover, and the elements after the last whole block, go
// through the exact path's own loop.
#include "vector_math/ArithmeticFast.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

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
  KORVA_SSE2 static V broadcast(const float32& x) { return _mm_set1_ps(x); }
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
  // A quick look at results: marks every lane outside the normal range, and
  // zeros too. Magnitudes above the smallest normal and up to the largest
  // map to the lowest signed values.
  KORVA_SSE2 static __m128i marked(V r) {
    const __m128i magnitude = _mm_and_si128(_mm_castps_si128(r), _mm_set1_epi32(0x7FFFFFFF));
    const __m128i shifted = _mm_add_epi32(magnitude, _mm_set1_epi32(0x7F7FFFFF));
    return _mm_cmpgt_epi32(shifted, _mm_set1_epi32(-0x01000002));
  }
  KORVA_SSE2 static bool any(__m128i mask) { return _mm_movemask_ps(_mm_castsi128_ps(mask)) != 0; }
  KORVA_SSE2 static V negate(V v) { return _mm_xor_ps(v, _mm_set1_ps(-0.0f)); }
};

template <>
struct Lanes<float64> {
  using V = __m128d;
  static constexpr int32 kCount = 2;
  KORVA_SSE2 static V load(const float64* p) { return _mm_loadu_pd(p); }
  KORVA_SSE2 static void store(float64* p, V v) { _mm_storeu_pd(p, v); }
  KORVA_SSE2 static V broadcast(const float64& x) { return _mm_set1_pd(x); }
  // As for float32, on the high half of each lane; it also marks values
  // within 2^-20 of the smallest normal above it.
  KORVA_SSE2 static __m128i marked(V r) {
    const __m128i magnitude =
        _mm_and_si128(_mm_castpd_si128(r), _mm_set_epi32(0x7FFFFFFF, 0, 0x7FFFFFFF, 0));
    const __m128i shifted = _mm_add_epi32(magnitude, _mm_set1_epi32(0x7FEFFFFF));
    return _mm_cmpgt_epi32(shifted, _mm_set1_epi32(-0x00200002));
  }
  KORVA_SSE2 static bool any(__m128i mask) { return _mm_movemask_pd(_mm_castsi128_pd(mask)) != 0; }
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
  KORVA_SSE2 static __m128d apply(__m128d x, __m128d y) { return _mm_mul_pd(x, y); }
  KORVA_SSE2 static __m128i apply(__m128i x, __m128i y) { return _mm_mullo_epi16(x, y); }
};
template <>
struct Simd<Add> {
  KORVA_SSE2 static __m128 apply(__m128 x, __m128 y) { return _mm_add_ps(x, y); }
  KORVA_SSE2 static __m128d apply(__m128d x, __m128d y) { return _mm_add_pd(x, y); }
};
template <>
struct Simd<AddTo> : Simd<Add> {};
template <>
struct Simd<SubtractFrom> {
  KORVA_SSE2 static __m128 apply(__m128 x, __m128 y) { return _mm_sub_ps(y, x); }
};
// The negation is a sign flip on both units: exact, raising nothing.
template <>
struct Simd<NegatedQuotient> {
  KORVA_SSE2 static __m128 apply(__m128 x, __m128 y) {
    return _mm_div_ps(Lanes<float32>::negate(y), x);
  }
};
template <>
struct Simd<NegatedProduct> {
  KORVA_SSE2 static __m128 apply(__m128 x, __m128 y) {
    return _mm_mul_ps(Lanes<float32>::negate(y), x);
  }
};
template <>
struct Simd<Negate> {
  KORVA_SSE2 static __m128 apply(__m128, __m128 y) { return Lanes<float32>::negate(y); }
};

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

// vector[i] := −vector[i].
template <x87::Sync S>
struct NegationForm {
  float32* vector;
  KORVA_SSE2 __m128 first(int32 i) const { return Lanes<float32>::load(vector + i); }
  void exact(int32 i, int32 n, Negate op) const { transform<S>(vector + i, n, op); }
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

// Keeps a value where it is in the instruction stream: the arithmetic between
// two MXCSR accesses stays between them.
template <class V>
KORVA_SSE2 inline void pin(V& v) {
  asm volatile("" : "+x"(v));
}

// NaNs, infinities, subnormals and the smallest normal; read as integers, so
// nothing reaches a floating-point unit.
template <class T>
bool any_outside_normal_range(const T* values, int32 n) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  constexpr Bits kSign = Bits{1} << (8 * sizeof(T) - 1);
  constexpr Bits kMinNormal = std::bit_cast<Bits>(std::numeric_limits<T>::min());
  constexpr Bits kMax = std::bit_cast<Bits>(std::numeric_limits<T>::max());
  for (int32 j = 0; j < n; ++j) {
    Bits magnitude;
    std::memcpy(&magnitude, values + j, sizeof magnitude);
    magnitude &= ~kSign;
    if (magnitude != 0 && (magnitude <= kMinNormal || magnitude > kMax)) return true;
  }
  return false;
}

constexpr std::uint32_t kSseFlags = 0x3F;
constexpr std::uint32_t kSseInexact = 0x20;

// The compiled loops' fast path (frame/FastPath.h): chunks of whole vectors,
// each stored only when SSE has raised nothing but inexact so far and no
// result lies outside the normal range; from the first other chunk on, the
// exact loop under the caller's MXCSR. The flags are sticky, so the first
// chunk that shows another flag is the one that raised it. (The range checks
// can raise flags of their own only on a result they reject.)
template <class T, class Form, class Op>
KORVA_SSE2 void run_checked_chunks(const Form& form, const T* second, T* dest, int32 count, Op op,
                                   std::uint16_t cw) {
  using L = Lanes<T>;
  constexpr int32 kChunkVectors = 16;
  const std::uint32_t caller = _mm_getcsr();
  _mm_setcsr(fast::sse_control(cw));
  std::uint32_t flags = 0;
  int32 i = 0;
  while (count - i >= L::kCount) {
    const int32 vectors = std::min(kChunkVectors, (count - i) / L::kCount);
    T results[kChunkVectors * L::kCount];
    __m128i marked = _mm_setzero_si128();
    for (int32 k = 0; k < vectors; ++k) {
      typename L::V x = form.first(i + k * L::kCount);
      typename L::V y = L::load(second + i + k * L::kCount);
      pin(x);
      pin(y);
      typename L::V r = Simd<Op>::apply(x, y);
      pin(r);
      marked = _mm_or_si128(marked, L::marked(r));
      L::store(results + k * L::kCount, r);
    }
    const std::uint32_t raised = _mm_getcsr() & kSseFlags;
    if ((raised & ~kSseInexact) != 0) break;
    if (L::any(marked) && any_outside_normal_range(results, L::kCount * vectors)) break;
    flags = raised;
    std::memcpy(dest + i, results, sizeof(T) * L::kCount * vectors);
    i += L::kCount * vectors;
  }
  _mm_setcsr(caller);
  if (flags) fast::raise_x87_inexact();
  if (i < count) form.exact(i, count - i, op);
}

template <class T, class Op>
KORVA_SSE2_ENTRY void fast_loop_combine(const T* a, const T* b, T* dest, int32 count, Op op,
                                        std::uint16_t cw) {
  run_checked_chunks(VectorForm<kCompiledLoop, T>{a, b, dest}, b, dest, count, op, cw);
}

template <class T, class Op>
KORVA_SSE2_ENTRY void fast_loop_transform(const T& scalar, T* vector, int32 count, Op op,
                                          std::uint16_t cw) {
  const ScalarForm<kCompiledLoop, T> form{scalar, vector, Lanes<T>::broadcast(scalar)};
  run_checked_chunks(form, vector, vector, count, op, cw);
}

KORVA_SSE2_ENTRY void fast_loop_negate(float32* vector, int32 count, std::uint16_t cw) {
  run_checked_chunks(NegationForm<kCompiledLoop>{vector}, vector, vector, count, Negate{}, cw);
}

template <class Op>
KORVA_SSE2_ENTRY void fast_combine(const float32* a, const float32* b, float32* dest, int32 count,
                                   Op op, std::uint16_t kernel_word) {
  const fast::SseScope sse(kernel_word);
  run_blocks(VectorForm<kGuardedKernel, float32>{a, b, dest}, b, dest, count, op);
}

template <class Op>
KORVA_SSE2_ENTRY void fast_transform(const float32& scalar, float32* vector, int32 count, Op op,
                                     std::uint16_t kernel_word) {
  const fast::SseScope sse(kernel_word);
  const ScalarForm<kGuardedKernel, float32> form{scalar, vector, Lanes<float32>::broadcast(scalar)};
  run_blocks(form, vector, vector, count, op);
}

KORVA_SSE2_ENTRY void fast_multiply_int16(const int16* a, const int16* b, int16* dest,
                                          int32 count) {
  run_blocks(VectorForm<kCompiledLoop, int16>{a, b, dest}, b, dest, count, Multiply{});
}

KORVA_SSE2_ENTRY void fast_multiply_int16(const int16& scale, int16* vector, int32 count) {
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

template <class T, class Op>
void loop_combine(const T* a, const T* b, T* dest, int32 count, Op op) {
  const std::uint16_t cw = x87::control_word();
  if (fast::compiled_loop_fast<T>(cw) && fast::same_or_apart(a, dest, count) &&
      fast::same_or_apart(b, dest, count)) {
    fast_loop_combine(a, b, dest, count, op, cw);
  } else {
    combine<kCompiledLoop>(a, b, dest, count, op);
  }
}

template <class T, class Op>
void loop_transform(const T& scalar, T* vector, int32 count, Op op) {
  const std::uint16_t cw = x87::control_word();
  if (count > 0 && fast::compiled_loop_fast<T>(cw)) {
    fast_loop_transform(scalar, vector, count, op, cw);
  } else {
    transform<kCompiledLoop>(vector, count, with_first(scalar, op));
  }
}

void loop_negate(float32* vector, int32 count) {
  const std::uint16_t cw = x87::control_word();
  if (count > 0 && fast::compiled_loop_fast<float32>(cw)) {
    fast_loop_negate(vector, count, cw);
  } else {
    transform<kCompiledLoop>(vector, count, Negate{});
  }
}

template void loop_combine(const float32*, const float32*, float32*, int32, SubtractFrom);
template void loop_combine(const float64*, const float64*, float64*, int32, Multiply);
template void loop_combine(const float64*, const float64*, float64*, int32, Add);
template void loop_combine(const float64*, const float64*, float64*, int32, AddTo);
template void loop_transform(const float32&, float32*, int32, SubtractFrom);
template void loop_transform(const float32&, float32*, int32, NegatedQuotient);
template void loop_transform(const float32&, float32*, int32, NegatedProduct);
template void loop_transform(const float64&, float64*, int32, Multiply);
template void loop_transform(const float64&, float64*, int32, Add);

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
