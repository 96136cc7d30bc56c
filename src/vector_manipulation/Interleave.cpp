// The interleave exports. The float32 forms are guarded kernels that move
// blocks of eight values; the others are compiled loops counting pairs.
#include "frame/FpuGuard.h"
#include "korva.h"
#include "vector_manipulation/VectorManipulation.h"

using korva::guarded;
using namespace korva::vector_manipulation;

void KORVA_CALL DeInterlace_16_2(const int16_t* Src, int16_t* DestA, int16_t* DestB,
                                 int32_t Count) {
  split_pairs(Src, DestA, DestB, Count);
}
void KORVA_CALL DeInterlace_32_2(const int32_t* Src, int32_t* DestA, int32_t* DestB,
                                 int32_t Count) {
  split_pairs(Src, DestA, DestB, Count);
}
// Count is the number of values in Src, twice the pairs.
void KORVA_CALL DeInterlace_S_2(const float* Src, float* DestA, float* DestB, int32_t Count) {
  guarded([&] { split_values_in_blocks(Src, DestA, DestB, Count); });
}
void KORVA_CALL DeInterlace_D_2(const double* Src, double* DestA, double* DestB, int32_t Count) {
  split_pairs(Src, DestA, DestB, Count);
}

void KORVA_CALL Interlace_16_2(const int16_t* SrcA, const int16_t* SrcB, int16_t* Dest,
                               int32_t Count) {
  join_pairs(SrcA, SrcB, Dest, Count);
}
void KORVA_CALL Interlace_32_2(const int32_t* SrcA, const int32_t* SrcB, int32_t* Dest,
                               int32_t Count) {
  join_pairs(SrcA, SrcB, Dest, Count);
}
void KORVA_CALL Interlace_S_2(const float* SrcA, const float* SrcB, float* Dest, int32_t Count) {
  guarded([&] { join_pairs_in_blocks(SrcA, SrcB, Dest, Count); });
}
void KORVA_CALL Interlace_D_2(const double* SrcA, const double* SrcB, double* Dest, int32_t Count) {
  join_pairs(SrcA, SrcB, Dest, Count);
}
