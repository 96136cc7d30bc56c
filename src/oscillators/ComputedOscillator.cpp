// The computed oscillator's exports: guarded kernels and their compiled twins.
#include "korva.h"
#include "oscillators/SWDDS.h"

using namespace korva::oscillators;

// Nothing happens for a Count below 1: the kernel returns before its phase reset, so even a phase
// above 2^60 stays as it was.
void KORVA_CALL GenFreq_S(double* Phase, double PhaseIncrement, float* SineOut, float* CosineOut,
                          int32_t Count) {
  gen_freq_kernel(Phase, PhaseIncrement, SineOut, CosineOut, Count);
}
void KORVA_CALL GenFreq_D(double* Phase, double PhaseIncrement, double* SineOut, double* CosineOut,
                          int32_t Count) {
  gen_freq_kernel(Phase, PhaseIncrement, SineOut, CosineOut, Count);
}
// The phase is rounded to float64 after each sample, so cutting a run into several calls changes
// no sample; GenFreq_S rounds it once per call.
void KORVA_CALL GenFreq_S_PAS(double* Phase, double PhaseIncrement, float* SineOut,
                              float* CosineOut, int32_t Count) {
  gen_freq_loop(Phase, PhaseIncrement, SineOut, CosineOut, Count);
}
void KORVA_CALL GenFreq_D_PAS(double* Phase, double PhaseIncrement, double* SineOut,
                              double* CosineOut, int32_t Count) {
  gen_freq_loop(Phase, PhaseIncrement, SineOut, CosineOut, Count);
}
