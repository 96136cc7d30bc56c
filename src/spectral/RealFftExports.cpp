// The real FFT exports: the finishing step, its decomposition alone, and the
// completion of negative frequencies.
#include "korva.h"
#include "spectral/MFFT.h"

using namespace korva::spectral;

void KORVA_CALL FFT_Real_S_1(float* Re, float* Im, int32_t N, int32_t) {
  finish_real_fft(Re, Im, N);
}
void KORVA_CALL FFT_Real_D_1(double* Re, double* Im, int32_t N, int32_t) {
  finish_real_fft(Re, Im, N);
}

void KORVA_CALL FFT_Real_Decomposition_S_1_P(float* Re, float* Im, int32_t N) {
  decompose_real_fft(Re, Im, N);
}
void KORVA_CALL FFT_Real_Decomposition_D_1_P(double* Re, double* Im, int32_t N) {
  decompose_real_fft(Re, Im, N);
}

void KORVA_CALL MakeNegFreq_S_1(float* Re, float* Im, int32_t Log2N) {
  mirror_negative_frequencies<30>(Re, Im, Log2N);
}
void KORVA_CALL MakeNegFreq_D_1(double* Re, double* Im, int32_t Log2N) {
  mirror_negative_frequencies<30>(Re, Im, Log2N);
}
void KORVA_CALL MakeNegFreq_S_1_P(float* Re, float* Im, int32_t Log2N) {
  korva::guarded([&] { mirror_negative_frequencies<30>(Re, Im, Log2N); });
}
// Keeps its length in 16 bits: Log2N above 15 does nothing.
void KORVA_CALL MakeNegFreq_D_1_P(double* Re, double* Im, int32_t Log2N) {
  mirror_negative_frequencies<15>(Re, Im, Log2N);
}
