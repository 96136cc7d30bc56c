// The element-wise function exports. The two logarithms without a suffix and
// the trigonometric functions are guarded kernels; the rest are compiled loops.
#include "frame/FpuGuard.h"
#include "korva.h"
#include "vector_math/VectorMath.h"

using korva::guarded;
using namespace korva::vector_math;

// Magnitude negates in 32 bits and keeps the low 16, so -32768 has no positive counterpart to
// become and stays -32768. Callers cannot assume every result is nonnegative.
void KORVA_CALL Abs_Int16_1(int16_t* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, Magnitude{});
}
void KORVA_CALL Abs_Int32_1(int32_t* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, Magnitude{});
}
void KORVA_CALL Abs_S_1(float* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, Magnitude{});
}
void KORVA_CALL Abs_D_1(double* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, Magnitude{});
}
// Src is left alone unless the two overlap. Passing the same vector twice works, but a Dest that
// starts inside Src, past its first element, would overwrite elements before they are read.
void KORVA_CALL Abs_Int16_2(const int16_t* Src, int16_t* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, Magnitude{});
}
void KORVA_CALL Abs_Int32_2(const int32_t* Src, int32_t* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, Magnitude{});
}
void KORVA_CALL Abs_S_2(const float* Src, float* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, Magnitude{});
}
void KORVA_CALL Abs_D_2(const double* Src, double* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, Magnitude{});
}

// NonzeroNumber lets negative elements through to the logarithm, which has no real result for
// them; only zeros and NaNs keep their old value.
void KORVA_CALL Log10_S_1(float* Vector, int32_t Count) {
  guarded(
      [&] { transform_where<kGuardedKernel>(Vector, Vector, Count, NonzeroNumber{}, Log10{}); });
}
void KORVA_CALL Log10_D_1(double* Vector, int32_t Count) {
  guarded(
      [&] { transform_where<kGuardedKernel>(Vector, Vector, Count, NonzeroNumber{}, Log10{}); });
}
// AboveZero is the stricter filter: {100, -5, 0} becomes {2, -5, 0}, whereas Log10_S_1 would also
// hand the -5 to the logarithm.
void KORVA_CALL Log10_S_1_PAS(float* Vector, int32_t Count) {
  transform_where<kCompiledLoop>(Vector, Vector, Count, AboveZero{}, Log10{});
}
void KORVA_CALL Log10_D_1_Pas(double* Vector, int32_t Count) {
  transform_where<kCompiledLoop>(Vector, Vector, Count, AboveZero{}, Log10{});
}
// Skipped elements leave Dest as it was, so the caller must fill it beforehand: Src {1000, -1}
// over Dest {7, 7} gives {3, 7}. A Count of 0x80000000 is turned into 0 and touches nothing.
void KORVA_CALL Log10_S_2(const float* Src, float* Dest, uint32_t Count) {
  transform_where<kCompiledLoop>(Src, Dest, unsigned_count(Count), AboveZero{}, Log10{});
}
void KORVA_CALL Log10_D_2(const double* Src, double* Dest, uint32_t Count) {
  transform_where<kCompiledLoop>(Src, Dest, unsigned_count(Count), AboveZero{}, Log10{});
}

void KORVA_CALL SIN_S_1(float* Vector, int32_t Count) {
  guarded([&] { transform<kGuardedKernel>(Vector, Count, Sine{}); });
}
void KORVA_CALL COS_S_1(float* Vector, int32_t Count) {
  guarded([&] { transform<kGuardedKernel>(Vector, Count, Cosine{}); });
}
// Vector ends up with the sines, so its angles are lost. An angle of 0 leaves 0 in Vector and 1 in
// CosineOut.
void KORVA_CALL SinCos_S_1(float* Vector, float* CosineOut, int32_t Count) {
  guarded([&] { sine_and_cosine<kGuardedKernel>(Vector, CosineOut, Count); });
}

// Unlike the logarithms, no comparison filters the elements, so negative ones reach the square
// root too.
void KORVA_CALL Sqrt_S_1(float* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, SquareRoot{});
}
void KORVA_CALL Sqrt_D_1(double* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, SquareRoot{});
}
void KORVA_CALL Sqrt_S_2(const float* Src, float* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, SquareRoot{});
}
void KORVA_CALL Sqrt_D_2(const double* Src, double* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, SquareRoot{});
}

// The product is formed in the unit and narrowed by the store, so 1e30 overflows only when its
// square, 1e60, is written back as float32.
void KORVA_CALL Sqr_S_1(float* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, Square{});
}
void KORVA_CALL Sqr_D_1(double* Vector, int32_t Count) {
  transform<kCompiledLoop>(Vector, Count, Square{});
}
void KORVA_CALL Sqr_S_2(const float* Src, float* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, Square{});
}
void KORVA_CALL Sqr_D_2(const double* Src, double* Dest, int32_t Count) {
  transform_into<kCompiledLoop>(Src, Dest, Count, Square{});
}
