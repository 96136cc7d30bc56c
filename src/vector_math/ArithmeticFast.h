// The SIMD fast paths of the arithmetic exports, beside their exact paths in
// Arithmetic.h. Each entry takes the fast path only where frame/FastPath.h
// says it gives the exact path's outcome, and runs the exact path otherwise.
#pragma once

#include "frame/FpuGuard.h"
#include "frame/TypeDefs.h"

namespace korva::vector_math {

// Guarded float32 kernels, called inside a guard made on demand: they choose
// their path from its kernel word and enter it before any x87 work. Op is
// Multiply, Add or AddTo.
template <class Op>
void guarded_combine(const float32* a, const float32* b, float32* dest, int32 count, Op op,
                     FpuGuard& guard);
template <class Op>
void guarded_transform(const float32& scalar, float32* vector, int32 count, Op op, FpuGuard& guard);

// Compiled float loops: Op is SubtractFrom, NegatedQuotient or NegatedProduct
// over float32 (the scalar forms for the last two), Multiply, Add or AddTo
// over float64.
template <class T, class Op>
void loop_combine(const T* a, const T* b, T* dest, int32 count, Op op);
template <class T, class Op>
void loop_transform(const T& scalar, T* vector, int32 count, Op op);
void loop_negate(float32* vector, int32 count);

// The cursor multiplications of dbMpy1 and dbMpy3.
void loop_multiply_at_cursor(const float64& scale, float64** cursor, int32 count);
void loop_multiply_at_cursors(float64** cursor_a, float64** cursor_b, float64** cursor_dest,
                              int32 count);

// The int16 products: the compiled loops of Mpy_16_1, Mpy_16_2 and Mpy_16_3.
void multiply_int16(const int16* a, const int16* b, int16* dest, int32 count);
void multiply_int16(int16 scale, int16* vector, int32 count);

}  // namespace korva::vector_math
