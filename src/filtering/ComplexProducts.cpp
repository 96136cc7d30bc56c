// The spectrum-product exports. Convolve_Cart_S_2 is a guarded kernel; the
// others are compiled loops.
#include "filtering/Filtering.h"
#include "frame/FpuGuard.h"
#include "korva.h"

using korva::guarded;
using namespace korva::filtering;

// OutRe and OutIm must not overlap the inputs, because each real part is stored before the
// imaginary part is computed. For 1+2i times 3+4i the result is −5+10i; with OutRe equal to ARe,
// the imaginary part would read −5 in place of 1 and give −14.
void KORVA_CALL Filter_S_Cart_2(const float* ARe, const float* AIm, const float* BRe,
                                const float* BIm, float* OutRe, float* OutIm, int32_t Count) {
  multiply_spectra<kLoop>(Spectrum<float>{ARe, AIm}, {BRe, BIm}, OutRe, OutIm, Count);
}
void KORVA_CALL Convolve_Cart_S_3(const float* ARe, const float* AIm, const float* BRe,
                                  const float* BIm, float* OutRe, float* OutIm, int32_t Count) {
  multiply_spectra<kLoop>(Spectrum<float>{ARe, AIm}, {BRe, BIm}, OutRe, OutIm, Count);
}
void KORVA_CALL Convolve_Cart_D_3(const double* ARe, const double* AIm, const double* BRe,
                                  const double* BIm, double* OutRe, double* OutIm, int32_t Count) {
  multiply_spectra<kLoop>(Spectrum<double>{ARe, AIm}, {BRe, BIm}, OutRe, OutIm, Count);
}
// The product replaces A; a Count of zero or less leaves it unchanged.
void KORVA_CALL Filter_S_Cart_1(float* ARe, float* AIm, const float* BRe, const float* BIm,
                                int32_t Count) {
  multiply_spectra_in_place<kLoop>(Spectrum<float>{ARe, AIm}, {BRe, BIm}, ARe, AIm, Count);
}
// Here the product goes into B, whereas Filter_S_Cart_1 puts it into A.
void KORVA_CALL Convolve_Cart_S_2(const float* ARe, const float* AIm, float* BRe, float* BIm,
                                  int32_t Count) {
  guarded([&] {
    multiply_spectra_in_place<kKernel>(Spectrum<float>{ARe, AIm}, {BRe, BIm}, BRe, BIm, Count);
  });
}
void KORVA_CALL Convolve_Cart_D_2(const double* ARe, const double* AIm, double* BRe, double* BIm,
                                  int32_t Count) {
  // Passing the same arrays as A and B squares the spectrum in place: 1+2i becomes −3+4i.
  multiply_spectra_in_place<kLoop>(Spectrum<double>{ARe, AIm}, {BRe, BIm}, BRe, BIm, Count);
}
