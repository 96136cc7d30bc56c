// The decimation and averaging exports.
#include "korva.h"
#include "oscillators/SWDDS.h"

using namespace korva::oscillators;

// A trailing partial group yields nothing: Factor 3 with Count 10 keeps 10 / 3 = 3 samples,
// Src[0], Src[3] and Src[6].
void KORVA_CALL Decimate_16_2(int32_t Factor, const int16_t* Src, int16_t* Dest, int32_t Count) {
  decimate(Factor, Src, Dest, Count);
}
void KORVA_CALL Decimate_32_2(int32_t Factor, const int32_t* Src, int32_t* Dest, int32_t Count) {
  decimate(Factor, Src, Dest, Count);
}
void KORVA_CALL Decimate_S_2(int32_t Factor, const float* Src, float* Dest, int32_t Count) {
  decimate(Factor, Src, Dest, Count);
}
void KORVA_CALL Decimate_D_2(int32_t Factor, const double* Src, double* Dest, int32_t Count) {
  decimate(Factor, Src, Dest, Count);
}
// The block length is a truncated quotient: 10 sources for 4 outputs give blocks of 2, and Src[8]
// and Src[9] enter no mean.
void KORVA_CALL PointAverage_S_2(const float* Src, float* Dest, int32_t SrcCount,
                                 int32_t DestCount) {
  point_average(Src, Dest, SrcCount, DestCount);
}
// Dest is added to, so clear it first for a fresh result.
void KORVA_CALL WeightedAverage(const float* Src, float* Dest, const float* Weights, int32_t Rows,
                                int32_t Length) {
  weighted_average(Src, Dest, Weights, Rows, Length);
}
