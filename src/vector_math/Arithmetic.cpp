// The scalar and vector arithmetic exports. The float32 multiplications and
// additions are guarded kernels; everything else is a compiled loop. The
// guarded kernels, the float loops and the int16 products dispatch to their
// fast paths.
#include "frame/FpuGuard.h"
#include "korva.h"
#include "vector_math/ArithmeticFast.h"
#include "vector_math/VectorMath.h"

using korva::FpuGuard;
using namespace korva::vector_math;

void KORVA_CALL Negate_S(float* Vector, int32_t Count) { loop_negate(Vector, Count); }
// The scalar is the divisor and the element the dividend: Divisor 2 turns 6 into -3.
void KORVA_CALL NegateAndDiv_S_1(float Divisor, float* Vector, int32_t Count) {
  loop_transform(Divisor, Vector, Count, NegatedQuotient{});
}
void KORVA_CALL NegateAndMpy_S_1(float Factor, float* Vector, int32_t Count) {
  loop_transform(Factor, Vector, Count, NegatedProduct{});
}

// Products wrap instead of saturating: 300 × 300 = 90000 stores 90000 - 65536 = 24464.
void KORVA_CALL Mpy_16_1(int16_t Scale, int16_t* Vector, int32_t Count) {
  multiply_int16(Scale, Vector, Count);
}
// B is both second operand and destination; A is only read.
void KORVA_CALL Mpy_16_2(const int16_t* A, int16_t* B, int32_t Count) {
  multiply_int16(A, B, B, Count);
}
void KORVA_CALL Mpy_16_3(const int16_t* A, const int16_t* B, int16_t* Dest, int32_t Count) {
  multiply_int16(A, B, Dest, Count);
}

void KORVA_CALL Mpy_S_1(float Scale, float* Vector, int32_t Count) {
  // The guard is a named local because the kernel takes it as an argument and it has to outlive
  // that call.
  FpuGuard guard{FpuGuard::kOnDemand};
  guarded_transform(Scale, Vector, Count, Multiply{}, guard);
}
void KORVA_CALL Mpy_S_2(const float* A, float* B, int32_t Count) {
  FpuGuard guard{FpuGuard::kOnDemand};
  guarded_combine(A, B, B, Count, Multiply{}, guard);
}
void KORVA_CALL Mpy_S_3(const float* A, const float* B, float* Dest, int32_t Count) {
  FpuGuard guard{FpuGuard::kOnDemand};
  guarded_combine(A, B, Dest, Count, Multiply{}, guard);
}

void KORVA_CALL Mpy_D_1(double Scale, double* Vector, int32_t Count) {
  loop_transform(Scale, Vector, Count, Multiply{});
}
void KORVA_CALL Mpy_D_2(const double* A, double* B, int32_t Count) {
  loop_combine(A, B, B, Count, Multiply{});
}
void KORVA_CALL Mpy_D_3(const double* A, const double* B, double* Dest, int32_t Count) {
  loop_combine(A, B, Dest, Count, Multiply{});
}

void KORVA_CALL Add_S_1(float Scalar, float* Vector, int32_t Count) {
  FpuGuard guard{FpuGuard::kOnDemand};
  guarded_transform(Scalar, Vector, Count, Add{}, guard);
}
void KORVA_CALL Add_S_2(const float* A, float* B, int32_t Count) {
  FpuGuard guard{FpuGuard::kOnDemand};
  // AddTo computes B + A, while Add_S_3 computes A + B. Ordinary sums are the same either way, but
  // where both elements are NaN the order can decide which one is kept, so the two operations are
  // not interchangeable.
  guarded_combine(A, B, B, Count, AddTo{}, guard);
}
void KORVA_CALL Add_S_3(const float* A, const float* B, float* Dest, int32_t Count) {
  FpuGuard guard{FpuGuard::kOnDemand};
  guarded_combine(A, B, Dest, Count, Add{}, guard);
}

void KORVA_CALL Add_D_1(double Scalar, double* Vector, int32_t Count) {
  loop_transform(Scalar, Vector, Count, Add{});
}
void KORVA_CALL Add_D_2(const double* A, double* B, int32_t Count) {
  loop_combine(A, B, B, Count, AddTo{});
}
void KORVA_CALL Add_D_3(const double* A, const double* B, double* Dest, int32_t Count) {
  loop_combine(A, B, Dest, Count, Add{});
}

// The scalar is taken away from each element, not the reverse: Scalar 3 turns 10 into 7.
void KORVA_CALL Sub_S_1(float Scalar, float* Vector, int32_t Count) {
  loop_transform(Scalar, Vector, Count, SubtractFrom{});
}
void KORVA_CALL Sub_S_2(const float* A, float* B, int32_t Count) {
  loop_combine(A, B, B, Count, SubtractFrom{});
}
// The first argument is the one subtracted: Dest becomes B - A, so A = 3 and B = 10 give 7.
// Swapping A and B flips the sign of the result.
void KORVA_CALL Sub_S_3(const float* A, const float* B, float* Dest, int32_t Count) {
  loop_combine(A, B, Dest, Count, SubtractFrom{});
}

// Cursor is the address of the caller's pointer, which is left Count elements further on, so
// successive calls continue through one buffer. With Scale 2 and Count 2, {1, 2, 3} becomes {2, 4,
// 3} and the pointer ends at the 3.
void KORVA_CALL dbMpy1(double Scale, double** Cursor, int32_t Count) {
  loop_multiply_at_cursor(Scale, Cursor, Count);
}
// One variable may serve as two cursors: passing the same one for CursorB and CursorDest
// multiplies in place, and it still moves Count elements, not twice that.
void KORVA_CALL dbMpy3(double** CursorA, double** CursorB, double** CursorDest, int32_t Count) {
  loop_multiply_at_cursors(CursorA, CursorB, CursorDest, Count);
}
