// The magnitude and polar conversion exports.
#include "korva.h"
#include "spectral/MFFT.h"

using korva::x87::Sync;
using namespace korva::spectral;

namespace {
constexpr Sync kLoop = Sync::PerElement;
}  // namespace

void KORVA_CALL CartToPolar_S_2(const float* Re, const float* Im, float* Magnitude, float* Angle,
                                int32_t Count) {
  // Re = 3 and Im = 4 give magnitude 5 and an angle of about 0.927 radians, since atan2 takes Im
  // first.
  cart_to_polar<kLoop>(Re, Im, Magnitude, Angle, Count);
}
void KORVA_CALL CartToPolar_D_2(const double* Re, const double* Im, double* Magnitude,
                                double* Angle, int32_t Count) {
  cart_to_polar<kLoop>(Re, Im, Magnitude, Angle, Count);
}
void KORVA_CALL PolarToCart_S_2(const float* Magnitude, const float* Angle, float* Re, float* Im,
                                int32_t Count) {
  // Both inputs of an element are loaded before Re is stored, so Re may be Magnitude and Im may be
  // Angle.
  polar_to_cart<kLoop>(Magnitude, Angle, Re, Im, Count);
}
void KORVA_CALL PolarToCart_D_2(const double* Magnitude, const double* Angle, double* Re,
                                double* Im, int32_t Count) {
  polar_to_cart<kLoop>(Magnitude, Angle, Re, Im, Count);
}

void KORVA_CALL PowerSpectrum_S_2(const float* Re, const float* Im, float* Out, int32_t Count) {
  // The square root is taken, so 3 and 4 give 5 and not the power 25.
  float_magnitudes<kLoop>(Re, Im, Out, Count);
}
void KORVA_CALL PowerSpectrum_D_2(const double* Re, const double* Im, double* Out, int32_t Count) {
  float_magnitudes<kLoop>(Re, Im, Out, Count);
}
void KORVA_CALL PowerSpectrum_16_2(const int16_t* Re, const int16_t* Im, int16_t* Out,
                                   int32_t Count) {
  // The sum is halved before the root: 3 and 4 give √12.5, stored as 3. With both inputs at -32768
  // the root is 32768, which saturates to 32767.
  integer_magnitudes<2, kLoop>(Re, Im, Out, Count);
}
void KORVA_CALL PowerSpectrum_32_2(const int32_t* Re, const int32_t* Im, int32_t* Out,
                                   int32_t Count) {
  // No halving here, so 3 and 4 give 5, and large pairs saturate at 2147483647.
  integer_magnitudes<1, kLoop>(Re, Im, Out, Count);
}
