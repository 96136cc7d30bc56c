// The complex FFT exports: compiled loops under the caller's control word.
#include "spectral/ComplexFft.h"

#include "korva.h"

using namespace korva::spectral;

// Source and destination must not overlap, because the bit-reversed copy writes out of order while
// it still reads the source. The step tables are indexed by stage from 1: Log2N = 3 reads entries
// 1 to 3 and leaves entry 0 unused.
void KORVA_CALL FFT_S_2(const float* SrcRe, const float* SrcIm, float* DstRe, float* DstIm,
                        int32_t N, int32_t Log2N, const int32_t* BitReverseLUT, const float* CosLUT,
                        const float* NegSinLUT) {
  complex_fft(SrcRe, SrcIm, DstRe, DstIm, N, Log2N, BitReverseLUT, CosLUT, NegSinLUT);
}
void KORVA_CALL FFT_D_2(const double* SrcRe, const double* SrcIm, double* DstRe, double* DstIm,
                        int32_t N, int32_t Log2N, const int32_t* BitReverseLUT,
                        const double* CosLUT, const double* NegSinLUT) {
  complex_fft(SrcRe, SrcIm, DstRe, DstIm, N, Log2N, BitReverseLUT, CosLUT, NegSinLUT);
}
// No length is passed, so all four arrays must hold the full built-in length. The float64 version
// shares the bit-reverse table and differs in its step tables.
void KORVA_CALL FFT_2048_S_2(const float* SrcRe, const float* SrcIm, float* DstRe, float* DstIm) {
  complex_fft_2048(SrcRe, SrcIm, DstRe, DstIm, Cos2048_S, NegSin2048_S);
}
void KORVA_CALL FFT_2048_D_2(const double* SrcRe, const double* SrcIm, double* DstRe,
                             double* DstIm) {
  complex_fft_2048(SrcRe, SrcIm, DstRe, DstIm, Cos2048_D, NegSin2048_D);
}
