// The quarter-rate mixers and quadrature modulators: each export's source, output type and
// group count.
#include "korva.h"
#include "oscillators/SWDDS.h"

using namespace korva::oscillators;

namespace {
constexpr std::ptrdiff_t kFirstOfPair = 2;
constexpr std::ptrdiff_t kOneChannel = 1;

template <class Out>
void mix_int16(const int16_t* src, std::ptrdiff_t stride, Out* cos_product, Out* sin_product,
               std::uint32_t groups) {
  mix_quarter_rate<WidenedInt16<Out>>(src, stride, cos_product, sin_product, groups);
}
}  // namespace

// The group count is Count / 8 + 1, so Count 16 runs 3 groups: 12 samples to each output, read
// from Src[0], Src[2] and on to Src[22]. Even Count 0 runs one group and needs room for four
// samples in each output.
void KORVA_CALL Mixer(const int16_t* Src, int16_t* CosProduct, int16_t* SinProduct, int32_t Count) {
  mix_int16(Src, kFirstOfPair, CosProduct, SinProduct, groups_of_pair_count(Count));
}
void KORVA_CALL dMixer(const int16_t* Src, double* CosProduct, double* SinProduct, int32_t Count) {
  mix_int16(Src, kFirstOfPair, CosProduct, SinProduct, groups_of_pair_count(Count));
}
void KORVA_CALL sMixer(const int16_t* Src, float* CosProduct, float* SinProduct, int32_t Count) {
  mix_int16(Src, kFirstOfPair, CosProduct, SinProduct, groups_of_pair_count(Count));
}
// The sine output comes first in this signature, while mix_int16 takes the cosine first, hence the
// swapped order in the call. Count is in groups: 3 writes 12 samples to each output.
void KORVA_CALL sQuadModulate(const int16_t* Src, float* SinProduct, float* CosProduct,
                              int32_t Count) {
  mix_int16(Src, kOneChannel, CosProduct, SinProduct, groups_of_group_count(Count));
}
void KORVA_CALL sQuadModulateOLD(const int16_t* Src, float* CosProduct, float* SinProduct,
                                 int32_t Count) {
  mix_int16(Src, kOneChannel, CosProduct, SinProduct, groups_of_group_count(Count));
}
// Count is in samples here, and a remainder is left unwritten: 10 runs 2 groups and writes 8.
void KORVA_CALL MixerIQ_S_1(const int16_t* Src, float* CosProduct, float* SinProduct,
                            int32_t Count) {
  mix_int16(Src, kOneChannel, CosProduct, SinProduct, groups_of_sample_count(Count));
}
// Only the low 16 bits of Count matter: 65540 reads as 4 and runs one group.
void KORVA_CALL MixerIQ_S_S_1(const float* Src, float* CosProduct, float* SinProduct,
                              int32_t Count) {
  mix_quarter_rate<Float32Bits>(Src, kOneChannel, CosProduct, SinProduct,
                                groups_of_16_bit_count(Count));
}
