// The Hilbert transformer exports: compiled loops under the caller's control
// word.
#include "filtering/Filtering.h"
#include "korva.h"

using namespace korva::filtering;

void KORVA_CALL dHilbert(const double* Input, const double* Taps, double* Output, uint32_t TapCount,
                         int32_t Count) {
  // A null work vector sends each product straight into the sum; the element type is spelled out
  // because nullptr cannot supply it to template deduction.
  hilbert_block<kLoop, double>(Input, Taps, nullptr, Output, TapCount, Count);
}
void KORVA_CALL sHilbert(const float* Input, const float* Taps, float* Output, uint32_t TapCount,
                         int32_t Count) {
  hilbert_block<kLoop, float>(Input, Taps, nullptr, Output, TapCount, Count);
}
void KORVA_CALL Hilbert_S_2(const float* Input, const float* Taps, float* Work, float* Output,
                            uint32_t TapCount, int32_t Count) {
  // Work must reach index 2·(TapCount div 2) − 3: 8 taps write Work[1], Work[3] and Work[5].
  hilbert_block<kLoop>(Input, Taps, Work, Output, TapCount, Count);
}
void KORVA_CALL HilbertTransform_S_2(float* Buffer, float* DelayedOut, float* Output,
                                     float* History, const float* Taps, uint32_t TapCount,
                                     int32_t Count) {
  // The caller puts Count new samples at Buffer[TapCount] onward; the call fills the front from
  // History, then saves the last TapCount values there.
  hilbert_stream<kLoop>(Buffer, DelayedOut, Output, History, Taps, TapCount, Count);
}
void KORVA_CALL HilbertTransform_D_2(double* Buffer, double* DelayedOut, double* Output,
                                     double* History, const double* Taps, uint32_t TapCount,
                                     int32_t Count) {
  // With 8 taps and 3 samples, DelayedOut receives History[4] to History[6], read before History
  // is overwritten.
  hilbert_stream<kLoop>(Buffer, DelayedOut, Output, History, Taps, TapCount, Count);
}
