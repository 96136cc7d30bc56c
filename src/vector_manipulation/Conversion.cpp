// The sample-format conversion exports, all compiled loops.
#include "korva.h"
#include "vector_manipulation/ConversionFast.h"
#include "vector_manipulation/VectorManipulation.h"

using korva::x87::Sync;
using namespace korva::vector_manipulation;

namespace {
constexpr Sync kLoop = Sync::PerElement;
}  // namespace

void KORVA_CALL Int16ToFloat_S_2(const int16_t* Src, float* Dest, int32_t Count) {
  // A float's 24-bit significand holds every int16, so nothing is rounded or replaced.
  convert<kLoop, ExactConversion>(Src, Dest, Count);
}
void KORVA_CALL Int16ToDouble_D_2(const int16_t* Src, double* Dest, int32_t Count) {
  convert<kLoop, ExactConversion>(Src, Dest, Count);
}
void KORVA_CALL Int32ToFloat_S_2(const int32_t* Src, float* Dest, int32_t Count) {
  // An int32 can need more than 24 bits, hence the rounding rule: 16777217 is a tie and becomes
  // 16777216.
  convert_loop<RoundedToNearest>(Src, Dest, Count);
}
void KORVA_CALL Int32ToDouble_D_2(const int32_t* Src, double* Dest, int32_t Count) {
  convert<kLoop, ExactConversion>(Src, Dest, Count);
}
void KORVA_CALL FloatToInt16_S_2(const float* Src, int16_t* Dest, int32_t Count) {
  // -1.9 becomes -1, 40000 becomes 32767 and a NaN becomes 0.
  convert_loop<TruncatedOrReplaced>(Src, Dest, Count);
}
void KORVA_CALL FloatToInt32_S_2(const float* Src, int32_t* Dest, int32_t Count) {
  convert_loop<TruncatedOrReplaced>(Src, Dest, Count);
}
void KORVA_CALL SingleToDouble_D_2(const float* Src, double* Dest, int32_t Count) {
  convert<kLoop, ExactConversion>(Src, Dest, Count);
}
void KORVA_CALL DoubleToInt16_D_2(const double* Src, int16_t* Dest, int32_t Count) {
  // Unlike the float export this rounds, ties to even: 2.5 gives 2 and 3.5 gives 4. A NaN gives
  // kInt16Lower, not 0.
  convert_loop<RoundedOrReplaced>(Src, Dest, Count);
}
void KORVA_CALL DoubleToInt32_D_2(const double* Src, int32_t* Dest, int32_t Count) {
  // The range is checked after rounding, so 2147483647.5 rounds to 2^31 and is stored as
  // kInt32Upper.
  convert_loop<RoundedOrReplaced>(Src, Dest, Count);
}
void KORVA_CALL DoubleToSingle_D_2(const double* Src, float* Dest, int32_t Count) {
  // Only finite values too large for a float are replaced, keeping their sign; infinities stay
  // infinite.
  convert_loop<NarrowedOrReplaced>(Src, Dest, Count);
}
