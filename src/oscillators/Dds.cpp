// The table oscillator's exports and the module-wide state they share.
#include "korva.h"
#include "oscillators/SWDDS.h"

using namespace korva::oscillators;

namespace korva::oscillators {
namespace {
constinit DdsTables dds_tables{};
}  // namespace
constinit DdsState dds_state{.tables = dds_tables};
}  // namespace korva::oscillators

void KORVA_CALL InitDDS(uint32_t AccumulatorBits, uint32_t TableBits, uint32_t BlockLength) {
  init_dds(dds_state, AccumulatorBits, TableBits, BlockLength);
}
void KORVA_CALL MakeFreq(int32_t PhaseIncrement, float* SineOut, float* CosineOut) {
  make_freq(dds_state, PhaseIncrement, SineOut, CosineOut);
}
