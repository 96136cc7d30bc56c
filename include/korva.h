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


/* ==== Sums and products ==== */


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
 * rounded under the caller's control word (overflow raised there where
 * unmasked) and compares later magnitudes with that.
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
 * converted to float by a store under the caller's control word. A NaN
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
