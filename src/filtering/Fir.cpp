// The FIR filter exports: compiled loops under the caller's control word.
#include "filtering/Filtering.h"
#include "korva.h"

using namespace korva::filtering;

// Input must hold Count + TapCount − 1 samples: 3 taps and 4 outputs read Input[0] to Input[5].
void KORVA_CALL FIR_S_2(const float* Input, const float* Taps, float* Output, float* Work,
                        int32_t TapCount, int32_t Count) {
  fir<kLoop>(Input, Taps, Output, Work, TapCount, Count);
}
void KORVA_CALL FIRI_S_2(const float* Input, const float* Taps, float* Output, uint32_t TapLength,
                         uint32_t IQLength) {
  // Sums add to what Output already holds, so clear it first for a plain result.
  fir_iq_channel<kLoop>(0, Input, Taps, Output, TapLength, IQLength);
}
void KORVA_CALL FIRQ_S_2(const float* Input, const float* Taps, float* Output, uint32_t TapLength,
                         uint32_t IQLength) {
  // Channel 1 offsets input and output, not the taps: Output[1] gains Input[1]·Taps[0] first.
  fir_iq_channel<kLoop>(1, Input, Taps, Output, TapLength, IQLength);
}
