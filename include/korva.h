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


/* ==== Sample-format conversion ==== */


/* ==== FFT lookup tables ==== */


/* ==== Complex FFT ==== */


/* ==== Real FFT ==== */


/* ==== Spectrum conversion ==== */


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
 * TapCount of 2^31 or more, or a Count of 0 or less, does nothing.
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


/* ==== Mixers and quadrature modulators ==== */


/* ==== Decimation and averaging ==== */


#ifdef __cplusplus
}
#endif

#endif /* KORVA_H */
