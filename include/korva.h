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


/* ==== Frequency-domain filtering ==== */


/* ==== FIR filters ==== */


/* ==== Hilbert transformers ==== */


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
KORVA_API void KORVA_CALL sQuadModulateOLD(const int16_t* Src, float* CosProduct,
                                           float* SinProduct, int32_t Count);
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
