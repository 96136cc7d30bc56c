/*
 * korva.h: the public interface of the KORVA signal-processing library.
 *
 * Conventions shared by every function:
 * - Vectors are caller-owned arrays passed by the address of element 0 plus an
 *   element count; elements are processed in increasing index order. Any
 *   alignment works. Counts are int32_t; unless noted, a count of 0 or less
 *   does nothing.
 * - Floating-point work is done in x87 extended precision and rounded to the
 *   element type when stored.
 * - Most functions are compiled loops: they run under the caller's x87 control
 *   word, and an exception it leaves unmasked is raised at the element that
 *   causes it (earlier elements are stored, that one and later ones are not).
 * - Functions marked "guarded" run their loop inside the FPU guard: all
 *   exceptions masked (IEEE default results are stored), precision and rounding
 *   taken from the module control word. On return the caller's control word is
 *   back in force, no exception flag is left set (flags raised before the call
 *   are cleared too), and the module control word holds the caller's control
 *   word. Guarded functions need a count of at least 1; with less they write
 *   nothing but still clear the flags and set the module control word, except
 *   those whose comment says such a count does nothing.
 * - The module control word is process-wide, initially 0x1332. On Windows the
 *   DLL entry point sets it to the current thread's control word at process
 *   attach, thread attach, thread detach and process detach. On Linux there are
 *   no per-thread notifications: it is set once, from the loading thread's
 *   control word, when the library is loaded.
 * - Threads: the library takes no locks. Any function may run concurrently
 *   with others on separate buffers, except InitDDS and MakeFreq, which share
 *   the table oscillator's state. The module control word is read and written
 *   by every guarded call without synchronisation: under concurrent calls a
 *   guarded kernel may run with the precision and rounding of another thread's
 *   word, but each call still returns with its own caller's word in force.
 * - On 32-bit Windows every function is __stdcall and exported under its
 *   undecorated name at a fixed ordinal of KORVA.dll.
 */
#ifndef KORVA_H
#define KORVA_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define KORVA_CALL __stdcall
#else
#define KORVA_CALL
#endif

#if defined(_WIN32)
#define KORVA_API
#else
#define KORVA_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A procedure of the caller, taking no arguments. */
typedef void(KORVA_CALL* KorvaProc)(void);

/* Calls Proc once, outside the FPU guard; anything Proc raises passes through. */
KORVA_API void KORVA_CALL CallBack(KorvaProc Proc);

/*
 * Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A
 * into B in place, _3 forms write Dest. Element i of every operand is read
 * before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.
 * Subtraction subtracts the first operand from the second.
 */
KORVA_API void KORVA_CALL Negate_S(float* Vector, int32_t Count);
/* Vector[i] := (-Vector[i]) / Divisor */
KORVA_API void KORVA_CALL NegateAndDiv_S_1(float Divisor, float* Vector, int32_t Count);
/* Vector[i] := (-Vector[i]) * Factor */
KORVA_API void KORVA_CALL NegateAndMpy_S_1(float Factor, float* Vector, int32_t Count);

/* int16 products keep their low 16 bits (they wrap, no saturation). */
KORVA_API void KORVA_CALL Mpy_16_1(int16_t Scale, int16_t* Vector, int32_t Count);
KORVA_API void KORVA_CALL Mpy_16_2(const int16_t* A, int16_t* B, int32_t Count);
KORVA_API void KORVA_CALL Mpy_16_3(const int16_t* A, const int16_t* B, int16_t* Dest,
                                   int32_t Count);

/* Guarded. */
KORVA_API void KORVA_CALL Mpy_S_1(float Scale, float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Mpy_S_2(const float* A, float* B, int32_t Count);
KORVA_API void KORVA_CALL Mpy_S_3(const float* A, const float* B, float* Dest, int32_t Count);

KORVA_API void KORVA_CALL Mpy_D_1(double Scale, double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Mpy_D_2(const double* A, double* B, int32_t Count);
KORVA_API void KORVA_CALL Mpy_D_3(const double* A, const double* B, double* Dest, int32_t Count);

/* Guarded. */
KORVA_API void KORVA_CALL Add_S_1(float Scalar, float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Add_S_2(const float* A, float* B, int32_t Count);
KORVA_API void KORVA_CALL Add_S_3(const float* A, const float* B, float* Dest, int32_t Count);

KORVA_API void KORVA_CALL Add_D_1(double Scalar, double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Add_D_2(const double* A, double* B, int32_t Count);
KORVA_API void KORVA_CALL Add_D_3(const double* A, const double* B, double* Dest, int32_t Count);

/* Vector[i] - Scalar; B[i] - A[i]; Dest[i] := B[i] - A[i]. */
KORVA_API void KORVA_CALL Sub_S_1(float Scalar, float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Sub_S_2(const float* A, float* B, int32_t Count);
KORVA_API void KORVA_CALL Sub_S_3(const float* A, const float* B, float* Dest, int32_t Count);

/*
 * Cursor multiplications: each cursor is the address of the caller's pointer
 * variable, which is read anew for every element and advanced by one element
 * after it. With Count >= 1 each variable ends Count elements further on; with
 * Count <= 0 they are unchanged. A variable passed for more than one cursor of
 * dbMpy3 advances one element per element, like the others.
 */
KORVA_API void KORVA_CALL dbMpy1(double Scale, double** Cursor, int32_t Count);
KORVA_API void KORVA_CALL dbMpy3(double** CursorA, double** CursorB, double** CursorDest,
                                 int32_t Count);

/* ==== Element-wise functions ==== */
/*
 * _1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and
 * Dest may be Src.
 */

/*
 * Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they
 * are. The float forms clear the sign bit through the x87 unit, so a
 * signalling NaN comes back quiet (and raises invalid where unmasked).
 */
KORVA_API void KORVA_CALL Abs_Int16_1(int16_t* Vector, int32_t Count);
KORVA_API void KORVA_CALL Abs_Int32_1(int32_t* Vector, int32_t Count);
KORVA_API void KORVA_CALL Abs_S_1(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Abs_D_1(double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Abs_Int16_2(const int16_t* Src, int16_t* Dest, int32_t Count);
KORVA_API void KORVA_CALL Abs_Int32_2(const int32_t* Src, int32_t* Dest, int32_t Count);
KORVA_API void KORVA_CALL Abs_S_2(const float* Src, float* Dest, int32_t Count);
KORVA_API void KORVA_CALL Abs_D_2(const double* Src, double* Dest, int32_t Count);

/*
 * Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative
 * element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the
 * _2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:
 * a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;
 * 0 or a value of 2^31 or more does nothing.
 */
KORVA_API void KORVA_CALL Log10_S_1(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Log10_D_1(double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Log10_S_1_PAS(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Log10_D_1_Pas(double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Log10_S_2(const float* Src, float* Dest, uint32_t Count);
KORVA_API void KORVA_CALL Log10_D_2(const double* Src, double* Dest, uint32_t Count);

/*
 * Guarded. Sine and cosine of the x87 unit, in radians. An argument of
 * magnitude 2^63 or more is out of range: SIN_S_1 and COS_S_1 leave it,
 * SinCos_S_1 stores it in CosineOut[i] and NaN in Vector[i]. SinCos_S_1 stores
 * the cosine first, so with CosineOut equal to Vector the sine remains.
 */
KORVA_API void KORVA_CALL SIN_S_1(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL COS_S_1(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL SinCos_S_1(float* Vector, float* CosineOut, int32_t Count);

/* Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square. */
KORVA_API void KORVA_CALL Sqrt_S_1(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Sqrt_D_1(double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Sqrt_S_2(const float* Src, float* Dest, int32_t Count);
KORVA_API void KORVA_CALL Sqrt_D_2(const double* Src, double* Dest, int32_t Count);
KORVA_API void KORVA_CALL Sqr_S_1(float* Vector, int32_t Count);
KORVA_API void KORVA_CALL Sqr_D_1(double* Vector, int32_t Count);
KORVA_API void KORVA_CALL Sqr_S_2(const float* Src, float* Dest, int32_t Count);
KORVA_API void KORVA_CALL Sqr_D_2(const double* Src, double* Dest, int32_t Count);

/* ==== Sums and products ==== */
/*
 * Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other
 * compiled sums keep a running sum of their result type, rounded after every
 * addition (Sum_Int32_1 adds int32 elements to a float running sum). A count
 * of 0 or less returns 0.
 */
KORVA_API int32_t KORVA_CALL Sum_Int16_1(const int16_t* Vector, int32_t Count);
KORVA_API float KORVA_CALL Sum_Int32_1(const int32_t* Vector, int32_t Count);
KORVA_API float KORVA_CALL Sum_S_1_PAS(const float* Vector, int32_t Count);
KORVA_API double KORVA_CALL Sum_D_1(const double* Vector, int32_t Count);

/*
 * Guarded. An extended-precision sum of the elements, their squares or the
 * products A[i] * B[i], rounded once to the result type. With a count of 0 or
 * less they read nothing and return 0.
 */
KORVA_API float KORVA_CALL Sum_S_1(const float* Vector, int32_t Count);
KORVA_API double KORVA_CALL Sum_SD_1(const float* Vector, int32_t Count);
KORVA_API double KORVA_CALL SumSqrs_S_1(const float* Vector, int32_t Count);
KORVA_API double KORVA_CALL MAC_S_2(const float* A, const float* B, int32_t Count);

/*
 * Range sums over Vector[First .. Last], Last inclusive.
 * dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;
 * Vector[First] is read, and is the result, when Last <= First.
 * sVectorSum: every element of the range into *Sum (0 when Last < First).
 * sSumVector, dSumVector2: every second element from First into *Sum (0 when
 * Last < First, nothing read).
 * dSumVector2a: as dSumVector2 but in extended precision under the caller's
 * control word, rounded once; Vector[First] is added even when Last < First.
 * The functions with a Sum set it to 0 first; the running sum of sVectorSum,
 * sSumVector and dSumVector2 is kept in it.
 */
KORVA_API double KORVA_CALL dSumVector(const double* Vector, int32_t First, int32_t Last);
KORVA_API int32_t KORVA_CALL iSumVector(const int32_t* Vector, int32_t First, int32_t Last);
KORVA_API void KORVA_CALL sVectorSum(const float* Vector, int32_t First, int32_t Last, float* Sum);
KORVA_API void KORVA_CALL sSumVector(const float* Vector, int32_t First, int32_t Last, float* Sum);
KORVA_API void KORVA_CALL dSumVector2(const double* Vector, int32_t First, int32_t Last,
                                      double* Sum);
KORVA_API void KORVA_CALL dSumVector2a(const double* Vector, int32_t First, int32_t Last,
                                       double* Sum);

/* ==== Extremes and thresholds ==== */

/*
 * Searches. Each starts from a fixed best value and takes an element only when
 * it beats the best so far strictly, so an empty vector (Count <= 0) gives the
 * starting value and of equal elements the first one is taken. Floats compare
 * on the x87 unit, ordered: a NaN is never greater and always less, and any
 * comparison with a NaN is an invalid operation (raised where unmasked).
 */
/* Largest value, from 0 (+0.0). NaNs are never taken. */
KORVA_API int16_t KORVA_CALL MaxValue_16(const int16_t* Vector, int32_t Count);
KORVA_API int32_t KORVA_CALL MaxValue_32(const int32_t* Vector, int32_t Count);
KORVA_API float KORVA_CALL MaxValue_S(const float* Vector, int32_t Count);
KORVA_API double KORVA_CALL MaxValue_D(const double* Vector, int32_t Count);

/*
 * Largest magnitude, from 0 (+0.0). The magnitude of -32768 or -2147483648
 * counts as 32767 or 2147483647. MaxValueAbs_D holds its best as a float
 * rounded to nearest, whatever the caller's rounding (a magnitude beyond the
 * float range overflows: +infinity where masked, raised where unmasked), and
 * compares later magnitudes with that.
 */
KORVA_API int16_t KORVA_CALL MaxValueAbs_Int16(const int16_t* Vector, int32_t Count);
KORVA_API int32_t KORVA_CALL MaxValueAbs_Int32(const int32_t* Vector, int32_t Count);
KORVA_API float KORVA_CALL MaxValueAbs_S(const float* Vector, int32_t Count);
KORVA_API float KORVA_CALL MaxValueAbs_D(const double* Vector, int32_t Count);

/*
 * Index of the first largest value, from -32767, -2147483648 or the smallest
 * positive float at index 0: 0 when no element exceeds that.
 */
KORVA_API int32_t KORVA_CALL MaxIndex_16(const int16_t* Vector, int32_t Count);
KORVA_API int32_t KORVA_CALL MaxIndex_32(const int32_t* Vector, int32_t Count);
KORVA_API int32_t KORVA_CALL MaxIndex_S(const float* Vector, int32_t Count);
KORVA_API int32_t KORVA_CALL MaxIndex_D(const double* Vector, int32_t Count);

/*
 * Smallest magnitude as a float, from 32767, 2147483647, 3.4e38 or 1.7e308;
 * converted to the nearest float, whatever the caller's rounding. A NaN
 * element becomes the best and the next magnitude replaces it. The magnitude
 * of -32768 or -2147483648 counts as 32767 or 2147483647 (never below the
 * start). MinValueAbs_D overflows converting a best beyond the float range,
 * including the start when Count <= 0: +infinity where masked, raised where
 * unmasked.
 */
KORVA_API float KORVA_CALL MinValueAbs_Int16(const int16_t* Vector, int32_t Count);
KORVA_API float KORVA_CALL MinValueAbs_Int32(const int32_t* Vector, int32_t Count);
KORVA_API float KORVA_CALL MinValueAbs_S(const float* Vector, int32_t Count);
KORVA_API float KORVA_CALL MinValueAbs_D(const double* Vector, int32_t Count);

/*
 * Thresholds, in place. Elements strictly below (LowThresh) or above
 * (HiThresh) Threshold become Replacement, copied bit for bit; by the
 * comparison rule LowThresh replaces NaN elements (all of them when Threshold
 * is NaN) and HiThresh keeps them.
 */
KORVA_API void KORVA_CALL LowThresh_Int16_1(int16_t* Vector, int16_t Threshold, int16_t Replacement,
                                            int32_t Count);
KORVA_API void KORVA_CALL LowThresh_Int32_1(int32_t* Vector, int32_t Threshold, int32_t Replacement,
                                            int32_t Count);
KORVA_API void KORVA_CALL LowThresh_S_1(float* Vector, float Threshold, float Replacement,
                                        int32_t Count);
KORVA_API void KORVA_CALL LowThresh_D_1(double* Vector, double Threshold, double Replacement,
                                        int32_t Count);

/*
 * Elements strictly below Threshold (NaNs too) become Fraction * x, in
 * extended precision under the caller's control word: rounded to the float
 * type, or for integers truncated toward zero to 64 bits, of which the low 16
 * or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product
 * is an invalid operation and stores 0 where masked).
 */
KORVA_API void KORVA_CALL LowThreshFract_Int16_1(int16_t* Vector, int16_t Threshold, float Fraction,
                                                 int32_t Count);
KORVA_API void KORVA_CALL LowThreshFract_Int32_1(int32_t* Vector, int32_t Threshold, float Fraction,
                                                 int32_t Count);
KORVA_API void KORVA_CALL LowThreshFract_S_1(float* Vector, float Threshold, float Fraction,
                                             int32_t Count);
KORVA_API void KORVA_CALL LowThreshFract_D_1(double* Vector, double Threshold, double Fraction,
                                             int32_t Count);

KORVA_API void KORVA_CALL HiThresh_Int16_1(int16_t* Vector, int16_t Threshold, int16_t Replacement,
                                           int32_t Count);
KORVA_API void KORVA_CALL HiThresh_Int32_1(int32_t* Vector, int32_t Threshold, int32_t Replacement,
                                           int32_t Count);
KORVA_API void KORVA_CALL HiThresh_S_1(float* Vector, float Threshold, float Replacement,
                                       int32_t Count);
KORVA_API void KORVA_CALL HiThresh_D_1(double* Vector, double Threshold, double Replacement,
                                       int32_t Count);

/* ==== Fill, copy and shift ==== */

/*
 * Elements are moved and stored as bit patterns, unchanged: NaN payloads,
 * signalling NaNs and -0.0 included. Sources and destinations of a copy must
 * not overlap.
 */

/* Vec[k + 1] := Vec[k] for k = Count - 1 down to 0: Vec holds Count + 1
 * elements, and Vec[0] keeps its value. */
KORVA_API void KORVA_CALL ShiftVectorRight_Int16_1(int16_t* Vec, int32_t Count);
KORVA_API void KORVA_CALL ShiftVectorRight_Int32_1(int32_t* Vec, int32_t Count);
KORVA_API void KORVA_CALL ShiftVectorRight_S_1(float* Vec, int32_t Count);
KORVA_API void KORVA_CALL ShiftVectorRight_D_1(double* Vec, int32_t Count);

/* Vec[i] := Vec[i - Shift] for i = Count - 1 down to Shift; Vec[0] ...
 * Vec[Shift - 1] keep their values. Nothing happens when Shift >= Count or
 * Shift < 0. */
KORVA_API void KORVA_CALL ShiftRight_S_1(float* Vec, int32_t Shift, int32_t Count);
/* Guarded. The same result as ShiftRight_S_1, moved in blocks of 16; Count -
 * Shift must be a positive multiple of 16 and Shift >= 0, otherwise nothing is
 * touched. */
KORVA_API void KORVA_CALL ShiftRight_S_1_FPU(float* Vec, int32_t Shift, int32_t Count);

/* Copies Count bytes (not elements): an odd Count copies the low byte of the
 * last element. */
KORVA_API void KORVA_CALL Copy_16(const int16_t* Src, int16_t* Dest, int32_t Count);
/*
 * Block forms: Copy_S and Zero_S_1 handle the first 16 * floor(Count / 16)
 * elements and leave the remainder alone (below 16 they touch no memory).
 * They are not guarded: they leave the control word alone and clear the x87
 * exception flags on entry and before they return. The _2 forms do the same
 * for A and then for B.
 */
KORVA_API void KORVA_CALL Copy_S(const float* Src, float* Dest, int32_t Count);
KORVA_API void KORVA_CALL Copy_S_2(const float* SrcA, const float* SrcB, float* DestA, float* DestB,
                                   int32_t Count);
/* Dest[i] := the element at Src - i: Src is the address of the last source
 * element, read backwards. */
KORVA_API void KORVA_CALL CopyRev_S(const float* Src, float* Dest, int32_t Count);

/* Zeros are all-zero patterns (+0.0 for floats). */
KORVA_API void KORVA_CALL Zero_16_2(int16_t* DestA, int16_t* DestB, int32_t Count);
KORVA_API void KORVA_CALL Zero_S_1(float* Dest, int32_t Count);
KORVA_API void KORVA_CALL Zero_S_2(float* DestA, float* DestB, int32_t Count);
KORVA_API void KORVA_CALL Zero_D_2(double* DestA, double* DestB, int32_t Count);

/* Every element := Value, bit for bit; note the count comes before the value.
 * SetMemory_Int16 stores the low 16 bits of Value. */
KORVA_API void KORVA_CALL SetMemory_Int16(int16_t* Dest, int32_t Count, int32_t Value);
KORVA_API void KORVA_CALL SetMemory_Int32(int32_t* Dest, int32_t Count, int32_t Value);
KORVA_API void KORVA_CALL SetMemory_S(float* Dest, int32_t Count, float Value);
KORVA_API void KORVA_CALL SetMemory_D(double* Dest, int32_t Count, double Value);

/*
 * A ramp from Start towards Stop: Step := (Stop - Start) / Count in extended
 * precision, rounded to float; Dest[0] := Start, bit for bit; then Dest[i] :=
 * Dest[i - 1] + Step, rounded to the nearest float when stored (whatever the
 * caller's rounding, which rounds the sum itself), so rounding errors
 * accumulate. The division is by Count: Stop itself is one step past the
 * last element. Count < 1 computes and writes nothing.
 */
KORVA_API void KORVA_CALL VectorRamp_S_1(float Start, float Stop, float* Dest, int32_t Count);

/* ==== Interleave, split and merge ==== */

/*
 * Interleaved vectors hold pairs: element 2i is the first channel (A) of pair
 * i, element 2i + 1 the second (B). Values move unchanged; sources and
 * destinations must not overlap. Count is in pairs, except for
 * DeInterlace_S_2.
 */
KORVA_API void KORVA_CALL DeInterlace_16_2(const int16_t* Src, int16_t* DestA, int16_t* DestB,
                                           int32_t Count);
KORVA_API void KORVA_CALL DeInterlace_32_2(const int32_t* Src, int32_t* DestA, int32_t* DestB,
                                           int32_t Count);
KORVA_API void KORVA_CALL DeInterlace_D_2(const double* Src, double* DestA, double* DestB,
                                          int32_t Count);
KORVA_API void KORVA_CALL Interlace_16_2(const int16_t* SrcA, const int16_t* SrcB, int16_t* Dest,
                                         int32_t Count);
KORVA_API void KORVA_CALL Interlace_32_2(const int32_t* SrcA, const int32_t* SrcB, int32_t* Dest,
                                         int32_t Count);
KORVA_API void KORVA_CALL Interlace_D_2(const double* SrcA, const double* SrcB, double* Dest,
                                        int32_t Count);
/*
 * Guarded, in blocks of eight through the x87 registers: a signalling NaN
 * arrives as its quiet NaN, every other value unchanged, and a remainder is
 * left alone. DeInterlace_S_2 counts the values of Src (twice the pairs) and
 * handles 8 * floor(Count / 8) of them; Interlace_S_2 counts pairs and joins
 * 8 * floor(Count / 8) of them. Below 8 they touch no memory.
 */
KORVA_API void KORVA_CALL DeInterlace_S_2(const float* Src, float* DestA, float* DestB,
                                          int32_t Count);
KORVA_API void KORVA_CALL Interlace_S_2(const float* SrcA, const float* SrcB, float* Dest,
                                        int32_t Count);

/*
 * Split and merge: Src or Dest is interleaved int16 pairs (element 2i the
 * first channel, 2i + 1 the second), Count counts pairs. Stereo selects two
 * channels only when it is exactly 1. The destinations must not overlap the
 * sources.
 */
/* DestA[i] := Src[2i], DestB[i] := Src[2i + 1], converted exactly. */
KORVA_API void KORVA_CALL SplitVector(const int16_t* Src, double* DestA, double* DestB,
                                      int32_t Count);
KORVA_API void KORVA_CALL sSplitVector(const int16_t* Src, float* DestA, float* DestB,
                                       int32_t Count);
/* One channel: only DestA is written; Src is still read as pairs. */
KORVA_API void KORVA_CALL wSplitVector(const int16_t* Src, int16_t* DestA, int16_t* DestB,
                                       int32_t Count, int32_t Stereo);
KORVA_API void KORVA_CALL i32SplitVector(const int16_t* Src, int32_t* DestA, int32_t* DestB,
                                         int32_t Count);
/* Dest[2i] := SrcA[i], Dest[2i + 1] := SrcB[i]. One channel: both from SrcA. */
KORVA_API void KORVA_CALL MergeVector(const int16_t* SrcA, const int16_t* SrcB, int16_t* Dest,
                                      int32_t Count, int32_t Stereo);
/*
 * Each float truncated toward zero to a 64-bit integer, of which the low 16
 * bits are stored (it wraps, no clipping); a NaN, an infinity or a magnitude
 * of 2^63 or more is an invalid operation, storing 0 where masked. One
 * channel: only Dest[2i] is written, from SrcA.
 */
KORVA_API void KORVA_CALL sMergeVector(const float* SrcA, const float* SrcB, int16_t* Dest,
                                       int32_t Count, int32_t Stereo);

/* ==== Sample-format conversion ==== */

/*
 * Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.
 * Values the destination cannot hold are replaced by sign, whatever the
 * exception masks: 32767 / -32767 for int16 (-32768 itself is kept),
 * 2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38
 * for float32. Rounding to nearest (ties to even) ignores the caller's
 * rounding control.
 */
/* Exact. */
KORVA_API void KORVA_CALL Int16ToFloat_S_2(const int16_t* Src, float* Dest, int32_t Count);
KORVA_API void KORVA_CALL Int16ToDouble_D_2(const int16_t* Src, double* Dest, int32_t Count);
KORVA_API void KORVA_CALL Int32ToDouble_D_2(const int32_t* Src, double* Dest, int32_t Count);
/* Rounded to nearest. */
KORVA_API void KORVA_CALL Int32ToFloat_S_2(const int32_t* Src, float* Dest, int32_t Count);
/*
 * Truncated toward zero, replaced outside the range. A NaN is an invalid
 * operation; where masked it stores 0.
 */
KORVA_API void KORVA_CALL FloatToInt16_S_2(const float* Src, int16_t* Dest, int32_t Count);
KORVA_API void KORVA_CALL FloatToInt32_S_2(const float* Src, int32_t* Dest, int32_t Count);
/* Exact; a signalling NaN is an invalid operation and arrives quiet. */
KORVA_API void KORVA_CALL SingleToDouble_D_2(const float* Src, double* Dest, int32_t Count);
/*
 * Rounded to nearest, replaced outside the range. A NaN is an invalid
 * operation; where masked it stores the negative replacement.
 */
KORVA_API void KORVA_CALL DoubleToInt16_D_2(const double* Src, int16_t* Dest, int32_t Count);
KORVA_API void KORVA_CALL DoubleToInt32_D_2(const double* Src, int32_t* Dest, int32_t Count);
/*
 * Rounded to nearest; finite values of magnitude 2^128 - 2^103 or more are
 * replaced, infinities and NaNs stay (a signalling NaN as for
 * SingleToDouble_D_2).
 */
KORVA_API void KORVA_CALL DoubleToSingle_D_2(const double* Src, float* Dest, int32_t Count);

/* ==== FFT lookup tables ==== */

/*
 * Tables for FFT_S_2 and FFT_D_2 of N = 2^L points: MakeReverseBitsLUT with
 * Bits = L and MakeSinCosLUT_S or _D with Count = L, built once per length.
 */
/*
 * BitReverseLUT[i] := i with its lowest Bits bits reversed, for i = 0 ...
 * 2^Bits - 1. Bits <= 0 writes the single entry 0; Bits > 30 writes nothing.
 */
KORVA_API void KORVA_CALL MakeReverseBitsLUT(int32_t* BitReverseLUT, int32_t Bits);
/*
 * For s = 1 ... Count: CosLUT[s] := cos(2 pi / 2^s), NegSinLUT[s] :=
 * -sin(2 pi / 2^s), from the x87 unit's cosine and sine of pi / 2^(s-1) with
 * pi cut to 64 bits. Entry 0 is not written, so each table needs Count + 1
 * elements. Where the exact value is 0 a residue below 1e-15 is stored.
 * Note the order: the sine table comes first here, second in the transforms.
 */
KORVA_API void KORVA_CALL MakeSinCosLUT_S(float* NegSinLUT, float* CosLUT, int32_t Count);
KORVA_API void KORVA_CALL MakeSinCosLUT_D(double* NegSinLUT, double* CosLUT, int32_t Count);

/* ==== Complex FFT ==== */

/*
 * Radix-2 decimation-in-time transform of N = 2^Log2N complex points held as
 * separate real and imaginary vectors: Dst[k] := sum over n of
 * Src[n] * e^(-j 2 pi n k / N), unscaled, in natural order. Out of place: the
 * destination must not overlap the source. With NegSinLUT negated (a +sin
 * table) the same call computes the inverse without the factor 1/N.
 * The twiddle factor of each stage is advanced by repeated multiplication with
 * the stage's step, rounded to the element type at every step, so results
 * carry that recurrence's rounding. FFT_S_2 serves up to Log2N 14 (16384
 * points) as hosts expect and stays correct beyond; FFT_D_2 up to Log2N 30.
 * A mismatched N, Log2N or table never makes a call touch anything outside
 * the N elements of each vector and table entries 1 ... Log2N: a
 * BitReverseLUT entry outside 0 ... N - 1 copies nothing, and a butterfly
 * whose partner would lie past element N - 1 is left out. N <= 0 writes
 * nothing.
 */
KORVA_API void KORVA_CALL FFT_S_2(const float* SrcRe, const float* SrcIm, float* DstRe,
                                  float* DstIm, int32_t N, int32_t Log2N,
                                  const int32_t* BitReverseLUT, const float* CosLUT,
                                  const float* NegSinLUT);
KORVA_API void KORVA_CALL FFT_D_2(const double* SrcRe, const double* SrcIm, double* DstRe,
                                  double* DstIm, int32_t N, int32_t Log2N,
                                  const int32_t* BitReverseLUT, const double* CosLUT,
                                  const double* NegSinLUT);
/*
 * 2048 points with the tables built into the library (15-digit constants);
 * bit for bit FFT_S_2 or FFT_D_2 with N 2048, Log2N 11 and those tables.
 */
KORVA_API void KORVA_CALL FFT_2048_S_2(const float* SrcRe, const float* SrcIm, float* DstRe,
                                       float* DstIm);
KORVA_API void KORVA_CALL FFT_2048_D_2(const double* SrcRe, const double* SrcIm, double* DstRe,
                                       double* DstIm);

/* ==== Real FFT ==== */

/*
 * Finishing step of a real transform of N samples x, in place on Re, Im of N
 * elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of
 * x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x
 * (forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.
 * Elements N/2 ... N-1 are overwritten without being read. N is a power of
 * two; with N < 2 nothing is written. Reserved is not read.
 * FFT_Real_S_1 splits under the caller's control word and runs its last
 * butterfly stage guarded, in extended precision throughout.
 */
KORVA_API void KORVA_CALL FFT_Real_S_1(float* Re, float* Im, int32_t N, int32_t Reserved);
KORVA_API void KORVA_CALL FFT_Real_D_1(double* Re, double* Im, int32_t N, int32_t Reserved);

/*
 * The even/odd split of the finishing step alone: afterwards bins 0 ... N/2-1
 * hold the transform of the even samples and N/2 ... N-1 that of the odd
 * ones, except bins 0, N/4, N/2 and 3N/4, which keep what they held. Nothing
 * is written for N < 8.
 */
KORVA_API void KORVA_CALL FFT_Real_Decomposition_S_1_P(float* Re, float* Im, int32_t N);
KORVA_API void KORVA_CALL FFT_Real_Decomposition_D_1_P(double* Re, double* Im, int32_t N);

/*
 * Negative frequencies by conjugate symmetry, N = 2^Log2N: bin N-k := the
 * conjugate of bin k for k = 1 ... N/2-1, copied and sign-flipped bit for bit.
 * Bins 0 and N/2 are not touched. All four write the same bins with the same
 * values; Log2N outside 0 ... 30 (0 ... 15 for MakeNegFreq_D_1_P) does nothing.
 * MakeNegFreq_S_1_P is guarded.
 */
KORVA_API void KORVA_CALL MakeNegFreq_S_1(float* Re, float* Im, int32_t Log2N);
KORVA_API void KORVA_CALL MakeNegFreq_D_1(double* Re, double* Im, int32_t Log2N);
KORVA_API void KORVA_CALL MakeNegFreq_S_1_P(float* Re, float* Im, int32_t Log2N);
KORVA_API void KORVA_CALL MakeNegFreq_D_1_P(double* Re, double* Im, int32_t Log2N);

/* ==== Spectrum conversion ==== */

/*
 * Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87
 * arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,
 * -pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *
 * Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63
 * or more is beyond their range and is taken as its own cosine and sine).
 * Both inputs of element i are read before its outputs are written, so the
 * conversions may run in place.
 */
KORVA_API void KORVA_CALL CartToPolar_S_2(const float* Re, const float* Im, float* Magnitude,
                                          float* Angle, int32_t Count);
KORVA_API void KORVA_CALL CartToPolar_D_2(const double* Re, const double* Im, double* Magnitude,
                                          double* Angle, int32_t Count);
KORVA_API void KORVA_CALL PolarToCart_S_2(const float* Magnitude, const float* Angle, float* Re,
                                          float* Im, int32_t Count);
KORVA_API void KORVA_CALL PolarToCart_D_2(const double* Magnitude, const double* Angle, double* Re,
                                          double* Im, int32_t Count);

/*
 * Magnitudes (not squared): Out := sqrt(Re^2 + Im^2). The integer forms
 * truncate toward zero; the int16 form divides the sum of squares by 2 first.
 * A sum of squares above 2147483647 does not wrap: it is kept exact, and a
 * result beyond the type's range becomes the type's largest value.
 */
KORVA_API void KORVA_CALL PowerSpectrum_16_2(const int16_t* Re, const int16_t* Im, int16_t* Out,
                                             int32_t Count);
KORVA_API void KORVA_CALL PowerSpectrum_32_2(const int32_t* Re, const int32_t* Im, int32_t* Out,
                                             int32_t Count);
KORVA_API void KORVA_CALL PowerSpectrum_S_2(const float* Re, const float* Im, float* Out,
                                            int32_t Count);
KORVA_API void KORVA_CALL PowerSpectrum_D_2(const double* Re, const double* Im, double* Out,
                                            int32_t Count);

/* ==== Filter design ==== */

/*
 * Filter design. Frequencies are in radians per sample (0 to pi). Compiled
 * functions under the caller's control word.
 *
 * CalcBPFilterCoeffs: the ideal band-pass from LowerEdge to UpperEdge, no
 * window, no normalisation: taps k = -M ... M into Coeffs[0 ... 2M] with
 * M = (TapCount - 1) div 2 (an even count gives one tap fewer, 0 to 2 give the
 * centre tap, below 0 nothing). Quadrature is a 16-bit flag (the upper half of
 * its slot is ignored): nonzero gives the odd-symmetric quadrature form, whose
 * response is j*sgn(w) on the band.
 */
KORVA_API void KORVA_CALL CalcBPFilterCoeffs(int32_t TapCount, double* Coeffs, double UpperEdge,
                                             double LowerEdge, int32_t Quadrature);
/*
 * CalcBSFilterCoeffs: the band-stop from LowerEdge to UpperEdge, Order + 1
 * taps into Coeffs and, rounded (and saturated to +-3.4e38 where the float32
 * conversion overflows), into CoeffsSingle; Window holds Order + 1 values.
 * Unit gain at zero frequency; a zero sum of either half skips its
 * normalisation. An odd Order puts the taps one step off centre. Order below
 * 0 writes nothing. Reserved is not read. Takes no heap memory.
 */
KORVA_API void KORVA_CALL CalcBSFilterCoeffs(int32_t Order, double* Coeffs, float* CoeffsSingle,
                                             const double* Window, double UpperEdge,
                                             double LowerEdge, int32_t Reserved);
/*
 * CalcWindowCoeffs_D: the symmetric window of WindowLength values (2 ... 65536;
 * other lengths write nothing). WindowType 0 Hann, 1 Hamming, 2 Blackman,
 * 3 Blackman-Harris (4 terms); any other type writes nothing.
 */
KORVA_API void KORVA_CALL CalcWindowCoeffs_D(int32_t WindowLength, double* Window,
                                             int32_t WindowType);

/* ==== Frequency-domain filtering ==== */

/*
 * Frequency-domain filtering: element-wise complex products A[i]*B[i] of two
 * spectra held as separate real and imaginary vectors, each part rounded once.
 * Filter_S_Cart_2 and the Convolve _3 forms write the product into the third
 * pair (which must not overlap the operands); Filter_S_Cart_1 writes it into
 * A, the Convolve _2 forms into B. The in-place forms read all four operand
 * values of element i before writing it, so A and B may be the same pair.
 */
KORVA_API void KORVA_CALL Filter_S_Cart_2(const float* ARe, const float* AIm, const float* BRe,
                                          const float* BIm, float* OutRe, float* OutIm,
                                          int32_t Count);
KORVA_API void KORVA_CALL Convolve_Cart_S_3(const float* ARe, const float* AIm, const float* BRe,
                                            const float* BIm, float* OutRe, float* OutIm,
                                            int32_t Count);
KORVA_API void KORVA_CALL Convolve_Cart_D_3(const double* ARe, const double* AIm, const double* BRe,
                                            const double* BIm, double* OutRe, double* OutIm,
                                            int32_t Count);
KORVA_API void KORVA_CALL Filter_S_Cart_1(float* ARe, float* AIm, const float* BRe,
                                          const float* BIm, int32_t Count);
/* Guarded. */
KORVA_API void KORVA_CALL Convolve_Cart_S_2(const float* ARe, const float* AIm, float* BRe,
                                            float* BIm, int32_t Count);
KORVA_API void KORVA_CALL Convolve_Cart_D_2(const double* ARe, const double* AIm, double* BRe,
                                            double* BIm, int32_t Count);

/* ==== FIR filters ==== */

/*
 * FIR filters: Output[j] correlates the taps with Input[j ... j + taps - 1];
 * the caller keeps the previous block's last taps - 1 samples in front of the
 * new ones.
 *
 * FIR_S_2: every product rounded to float32 into Work[0 ... TapCount - 1],
 * then summed in float32. Output is replaced; TapCount <= 0 gives +0.0.
 */
KORVA_API void KORVA_CALL FIR_S_2(const float* Input, const float* Taps, float* Output, float* Work,
                                  int32_t TapCount, int32_t Count);
/*
 * FIRI_S_2 and FIRQ_S_2: the I (even) or Q (odd) values of interleaved I/Q
 * vectors, filtered with the even-index taps Taps[0], Taps[2], ... and added
 * onto Output, one extended multiply-add rounded to float32 per tap.
 * TapLength and IQLength count float32 elements (TapLength div 2 taps,
 * IQLength div 2 samples); either of 2^31 or more does nothing.
 */
KORVA_API void KORVA_CALL FIRI_S_2(const float* Input, const float* Taps, float* Output,
                                   uint32_t TapLength, uint32_t IQLength);
KORVA_API void KORVA_CALL FIRQ_S_2(const float* Input, const float* Taps, float* Output,
                                   uint32_t TapLength, uint32_t IQLength);

/* ==== Hilbert transformers ==== */

/*
 * Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of
 * Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A
 * TapCount of 2^31 or more, or a negative Count, does nothing; so does a Count
 * of 0 in the block forms, while the streaming forms still copy History to
 * Buffer[0 ... TapCount - 1].
 *
 * Block forms: Input holds Count + TapCount - 1 samples. Products and running
 * sum are rounded to the element type; Hilbert_S_2 keeps the products in
 * Work[1], Work[3], ..., Work[2h - 3].
 */
KORVA_API void KORVA_CALL dHilbert(const double* Input, const double* Taps, double* Output,
                                   uint32_t TapCount, int32_t Count);
KORVA_API void KORVA_CALL sHilbert(const float* Input, const float* Taps, float* Output,
                                   uint32_t TapCount, int32_t Count);
KORVA_API void KORVA_CALL Hilbert_S_2(const float* Input, const float* Taps, float* Work,
                                      float* Output, uint32_t TapCount, int32_t Count);
/*
 * Streaming forms: the caller puts Count new samples at Buffer[TapCount ...];
 * the function puts History (TapCount values, cleared before a stream's first
 * block) in front of them and keeps the last TapCount values for the next
 * call. DelayedOut[j] = Buffer[j + h]: the input delayed by TapCount - h
 * samples, continuous across calls. One extended multiply-add per tap, rounded
 * to the element type. Any block sizes give the same streams as one long
 * block; a block shorter than h writes only Count values of DelayedOut.
 */
KORVA_API void KORVA_CALL HilbertTransform_S_2(float* Buffer, float* DelayedOut, float* Output,
                                               float* History, const float* Taps, uint32_t TapCount,
                                               int32_t Count);
KORVA_API void KORVA_CALL HilbertTransform_D_2(double* Buffer, double* DelayedOut, double* Output,
                                               double* History, const double* Taps,
                                               uint32_t TapCount, int32_t Count);

/* ==== DDS and computed oscillators ==== */

/*
 * Table oscillator. One module-wide state (not thread-safe: one thread at a
 * time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each
 * in the low half of its argument (the upper half is ignored), and runs under
 * the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor
 * 2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)
 * one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0
 * means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more
 * is an invalid operation under the caller's word (masked: an all-ones mask).
 * MakeFreq writes one block to each vector: per sample the accumulator
 * advances by PhaseIncrement (wrapping, masked) and selects the table entry of
 * its top TableBits bits; blocks join without a phase step. Before the first
 * InitDDS the block length is 2048 and the tables hold zeros; while the index
 * divisor is 0 every sample takes entry 0.
 */
KORVA_API void KORVA_CALL InitDDS(uint32_t AccumulatorBits, uint32_t TableBits,
                                  uint32_t BlockLength);
KORVA_API void KORVA_CALL MakeFreq(int32_t PhaseIncrement, float* SineOut, float* CosineOut);

/*
 * Computed oscillator: SineOut[i] and CosineOut[i] of *Phase + i *
 * PhaseIncrement (radians); *Phase ends one increment past the last sample.
 * GenFreq_S and GenFreq_D are guarded: the phase stays in extended precision
 * across the block and is written back once; first, under the caller's word,
 * a *Phase above 2^60 or NaN is reset to 0.0. The _PAS twins run under the
 * caller's word, round the phase to double and store it at every sample, and
 * do not reset it. A Count of 0 or less does nothing (nor touches *Phase).
 */
KORVA_API void KORVA_CALL GenFreq_S(double* Phase, double PhaseIncrement, float* SineOut,
                                    float* CosineOut, int32_t Count);
KORVA_API void KORVA_CALL GenFreq_D(double* Phase, double PhaseIncrement, double* SineOut,
                                    double* CosineOut, int32_t Count);
KORVA_API void KORVA_CALL GenFreq_S_PAS(double* Phase, double PhaseIncrement, float* SineOut,
                                        float* CosineOut, int32_t Count);
KORVA_API void KORVA_CALL GenFreq_D_PAS(double* Phase, double PhaseIncrement, double* SineOut,
                                        double* CosineOut, int32_t Count);

/* ==== Mixers and quadrature modulators ==== */

/*
 * Mixing with an oscillator at a quarter of the sample rate, in whole groups of
 * four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,
 * -x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact
 * +32768.0 in float outputs; Mixer's int16 outputs keep -32768).
 * Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;
 * Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.
 * sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note
 * that sQuadModulate takes the sine product first.
 * MixerIQ_S_1: Count / 4 groups, none for Count < 0.
 * MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated
 * bit for bit (the sign bit flips).
 */
KORVA_API void KORVA_CALL Mixer(const int16_t* Src, int16_t* CosProduct, int16_t* SinProduct,
                                int32_t Count);
KORVA_API void KORVA_CALL dMixer(const int16_t* Src, double* CosProduct, double* SinProduct,
                                 int32_t Count);
KORVA_API void KORVA_CALL sMixer(const int16_t* Src, float* CosProduct, float* SinProduct,
                                 int32_t Count);
KORVA_API void KORVA_CALL sQuadModulate(const int16_t* Src, float* SinProduct, float* CosProduct,
                                        int32_t Count);
KORVA_API void KORVA_CALL sQuadModulateOLD(const int16_t* Src, float* CosProduct, float* SinProduct,
                                           int32_t Count);
KORVA_API void KORVA_CALL MixerIQ_S_1(const int16_t* Src, float* CosProduct, float* SinProduct,
                                      int32_t Count);
KORVA_API void KORVA_CALL MixerIQ_S_S_1(const float* Src, float* CosProduct, float* SinProduct,
                                        int32_t Count);

/* ==== Decimation and averaging ==== */

/* Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing. */
KORVA_API void KORVA_CALL Decimate_16_2(int32_t Factor, const int16_t* Src, int16_t* Dest,
                                        int32_t Count);
KORVA_API void KORVA_CALL Decimate_32_2(int32_t Factor, const int32_t* Src, int32_t* Dest,
                                        int32_t Count);
KORVA_API void KORVA_CALL Decimate_S_2(int32_t Factor, const float* Src, float* Dest,
                                       int32_t Count);
KORVA_API void KORVA_CALL Decimate_D_2(int32_t Factor, const double* Src, double* Dest,
                                       int32_t Count);

/*
 * Dest[j] := mean of the j-th block of K = SrcCount / DestCount samples. K = 2
 * rounds once per output; other K keep the running sum in Dest[j] (rounded at
 * every addition) and divide it by K (K = 0: 0/0, an invalid operation).
 * DestCount <= 0 does nothing.
 */
KORVA_API void KORVA_CALL PointAverage_S_2(const float* Src, float* Dest, int32_t SrcCount,
                                           int32_t DestCount);

/*
 * Guarded. Dest[n] += Src[m * Length + n] * Weights[m], row m by row, each
 * row's sum rounded to float once. Rows or Length below 1 does nothing.
 */
KORVA_API void KORVA_CALL WeightedAverage(const float* Src, float* Dest, const float* Weights,
                                          int32_t Rows, int32_t Length);

#ifdef __cplusplus
}
#endif

#endif /* KORVA_H */
