// The FFT table builders: compiled loops under the caller's control word.
#include "korva.h"
#include "spectral/uLookUpTables.h"

using namespace korva::spectral;

void KORVA_CALL MakeReverseBitsLUT(int32_t* BitReverseLUT, int32_t Bits) {
  make_reverse_bits_lut(BitReverseLUT, Bits);
}
void KORVA_CALL MakeSinCosLUT_S(float* NegSinLUT, float* CosLUT, int32_t Count) {
  make_sin_cos_lut(NegSinLUT, CosLUT, Count);
}
void KORVA_CALL MakeSinCosLUT_D(double* NegSinLUT, double* CosLUT, int32_t Count) {
  make_sin_cos_lut(NegSinLUT, CosLUT, Count);
}
