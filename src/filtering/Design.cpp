// The filter and window design exports: compiled functions under the caller's
// control word.
#include "filtering/Filtering.h"
#include "korva.h"

using namespace korva::filtering;

void KORVA_CALL CalcBPFilterCoeffs(int32_t TapCount, double* Coeffs, double UpperEdge,
                                   double LowerEdge, int32_t Quadrature) {
  // A 16-bit flag: the upper half of its slot is not read.
  band_pass<kLoop>(TapCount, Coeffs, UpperEdge, LowerEdge, (Quadrature & 0xFFFF) != 0);
}
void KORVA_CALL CalcBSFilterCoeffs(int32_t Order, double* Coeffs, float* CoeffsSingle,
                                   const double* Window, double UpperEdge, double LowerEdge,
                                   int32_t /*Reserved*/) {
  band_stop<kLoop>(Order, Coeffs, CoeffsSingle, Window, UpperEdge, LowerEdge);
}
void KORVA_CALL CalcWindowCoeffs_D(int32_t WindowLength, double* Window, int32_t WindowType) {
  window<kLoop>(WindowLength, Window, WindowType);
}
