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


/* ==== Fill, copy and shift ==== */


/* ==== Interleave, split and merge ==== */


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
