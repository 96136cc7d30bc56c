// The thresholds: compiled loops that update the vector in place.
#include "korva.h"
#include "vector_math/VectorMath.h"

using korva::x87::Sync;
using namespace korva::vector_math;

namespace {
// One loop policy drives the whole file: it is built into the two comparison objects and is also
// the template argument of scale_below, so changing it here changes every export below. Each
// export only picks a comparison or the scaling loop and forwards its arguments; the caller's
// array is both input and output.
constexpr Sync kLoop = Sync::PerElement;
constexpr Less<kLoop> kBelow;
constexpr Greater<kLoop> kAbove;
}  // namespace

void KORVA_CALL LowThresh_Int16_1(int16_t* Vector, int16_t Threshold, int16_t Replacement,
                                  int32_t Count) {
  // Threshold and Replacement are neighbours of the same type, so swapping them would still
  // compile and quietly change the result.
  replace_where(Vector, Threshold, Replacement, Count, kBelow);
}
void KORVA_CALL LowThresh_Int32_1(int32_t* Vector, int32_t Threshold, int32_t Replacement,
                                  int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kBelow);
}
void KORVA_CALL LowThresh_S_1(float* Vector, float Threshold, float Replacement, int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kBelow);
}
void KORVA_CALL LowThresh_D_1(double* Vector, double Threshold, double Replacement, int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kBelow);
}

// The fraction is a float even for the integer vectors, because a scale factor rarely fits the
// element type; only the double export takes a double.
void KORVA_CALL LowThreshFract_Int16_1(int16_t* Vector, int16_t Threshold, float Fraction,
                                       int32_t Count) {
  scale_below<kLoop>(Vector, Threshold, Fraction, Count);
}
void KORVA_CALL LowThreshFract_Int32_1(int32_t* Vector, int32_t Threshold, float Fraction,
                                       int32_t Count) {
  scale_below<kLoop>(Vector, Threshold, Fraction, Count);
}
void KORVA_CALL LowThreshFract_S_1(float* Vector, float Threshold, float Fraction, int32_t Count) {
  scale_below<kLoop>(Vector, Threshold, Fraction, Count);
}
void KORVA_CALL LowThreshFract_D_1(double* Vector, double Threshold, double Fraction,
                                   int32_t Count) {
  scale_below<kLoop>(Vector, Threshold, Fraction, Count);
}

// These mirror the LowThresh exports argument for argument. The comparison object passed last is
// the sole difference, so a change to replace_where reaches both directions.
void KORVA_CALL HiThresh_Int16_1(int16_t* Vector, int16_t Threshold, int16_t Replacement,
                                 int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kAbove);
}
void KORVA_CALL HiThresh_Int32_1(int32_t* Vector, int32_t Threshold, int32_t Replacement,
                                 int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kAbove);
}
void KORVA_CALL HiThresh_S_1(float* Vector, float Threshold, float Replacement, int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kAbove);
}
void KORVA_CALL HiThresh_D_1(double* Vector, double Threshold, double Replacement, int32_t Count) {
  replace_where(Vector, Threshold, Replacement, Count, kAbove);
}
