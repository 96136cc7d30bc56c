// The split and merge exports, all compiled loops. Stereo is two channels only
// when it is exactly 1.
#include "korva.h"
#include "vector_manipulation/ConversionFast.h"
#include "vector_manipulation/VectorManipulation.h"

using korva::x87::Sync;
using namespace korva::vector_manipulation;

namespace {
constexpr Sync kLoop = Sync::PerElement;
}  // namespace

void KORVA_CALL SplitVector(const int16_t* Src, double* DestA, double* DestB, int32_t Count) {
  split<kLoop, ExactConversion>(Src, DestA, DestB, Count);
}
void KORVA_CALL sSplitVector(const int16_t* Src, float* DestA, float* DestB, int32_t Count) {
  split<kLoop, ExactConversion>(Src, DestA, DestB, Count);
}
void KORVA_CALL wSplitVector(const int16_t* Src, int16_t* DestA, int16_t* DestB, int32_t Count,
                             int32_t Stereo) {
  split<kLoop, ExactConversion>(Src, DestA, Stereo == 1 ? DestB : nullptr, Count);
}
void KORVA_CALL i32SplitVector(const int16_t* Src, int32_t* DestA, int32_t* DestB, int32_t Count) {
  split<kLoop, ExactConversion>(Src, DestA, DestB, Count);
}

// One channel: both elements of each pair from SrcA.
void KORVA_CALL MergeVector(const int16_t* SrcA, const int16_t* SrcB, int16_t* Dest, int32_t Count,
                            int32_t Stereo) {
  join<kLoop, ExactConversion>(SrcA, Stereo == 1 ? SrcB : SrcA, Dest, Count);
}
// One channel: only the first element of each pair, from SrcA.
void KORVA_CALL sMergeVector(const float* SrcA, const float* SrcB, int16_t* Dest, int32_t Count,
                             int32_t Stereo) {
  join_truncated_wrapped(SrcA, Stereo == 1 ? SrcB : nullptr, Dest, Count);
}
