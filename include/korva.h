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
 *   nothing.
 * - The module control word is process-wide, initially 0x1332. On Windows the
 *   DLL entry point sets it to the current thread's control word at process
 *   attach, thread attach, thread detach and process detach. On Linux there are
 *   no per-thread notifications: it is set once, from the loading thread's
 *   control word, when the library is loaded.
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


/* ==== Fill, copy and shift ==== */


/* ==== Interleave, split and merge ==== */


/* ==== Sample-format conversion ==== */


/* ==== FFT lookup tables ==== */


/* ==== Complex FFT ==== */


/* ==== Real FFT ==== */


/* ==== Spectrum conversion ==== */


/* ==== Filter design ==== */


/* ==== Frequency-domain filtering ==== */


/* ==== FIR filters ==== */


/* ==== Hilbert transformers ==== */


/* ==== DDS and computed oscillators ==== */


/* ==== Mixers and quadrature modulators ==== */


/* ==== Decimation and averaging ==== */


#ifdef __cplusplus
}
#endif

#endif /* KORVA_H */
