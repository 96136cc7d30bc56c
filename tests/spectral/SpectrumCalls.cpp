// The real-FFT and spectrum conversion exports on a Workspace: in-place forms
// work on vectors 1 and 2; the count is the length N, or for the
// negative-frequency functions the largest Log2N whose N it covers.
#include <bit>

#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

// Counts of 0 or less pass through unchanged.
std::int32_t log2_within(std::int32_t count) {
  return count <= 0 ? count : std::bit_width(static_cast<std::uint32_t>(count)) - 1;
}

// clang-format off
#define KORVA_CALL_REAL_FFT(name, ops, guarded)                              \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                       \
     name(w.ops.first.data(), w.ops.second.data(), n, 0);                   \
   }}
#define KORVA_CALL_IN_PLACE(name, ops)                                       \
  {#name, false, [](Workspace& w, std::int32_t n) {                         \
     name(w.ops.first.data(), w.ops.second.data(), n);                      \
   }}
#define KORVA_CALL_NEG_FREQ(name, ops, guarded)                             \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                       \
     name(w.ops.first.data(), w.ops.second.data(), log2_within(n));         \
   }}
#define KORVA_CALL_TO_DEST(name, ops)                                       \
  {#name, false, [](Workspace& w, std::int32_t n) {                         \
     name(w.ops.first.data(), w.ops.second.data(), w.ops.dest.data(), n);   \
   }}
// The second output replaces vector 2: both inputs of an element are read
// before its outputs are written.
#define KORVA_CALL_TWO_OUT(name, ops)                                       \
  {#name, false, [](Workspace& w, std::int32_t n) {                         \
     name(w.ops.first.data(), w.ops.second.data(), w.ops.dest.data(),       \
          w.ops.second.data(), n);                                          \
   }}
// clang-format on

}  // namespace

const std::vector<ExportCall>& spectrum_calls() {
  static const std::vector<ExportCall> calls = {
      KORVA_CALL_REAL_FFT(FFT_Real_S_1, f, true),
      KORVA_CALL_REAL_FFT(FFT_Real_D_1, d, false),
      KORVA_CALL_IN_PLACE(FFT_Real_Decomposition_S_1_P, f),
      KORVA_CALL_IN_PLACE(FFT_Real_Decomposition_D_1_P, d),
      KORVA_CALL_NEG_FREQ(MakeNegFreq_S_1, f, false),
      KORVA_CALL_NEG_FREQ(MakeNegFreq_D_1, d, false),
      KORVA_CALL_NEG_FREQ(MakeNegFreq_S_1_P, f, true),
      KORVA_CALL_NEG_FREQ(MakeNegFreq_D_1_P, d, false),
      KORVA_CALL_TO_DEST(PowerSpectrum_16_2, w),
      KORVA_CALL_TO_DEST(PowerSpectrum_32_2, i),
      KORVA_CALL_TO_DEST(PowerSpectrum_S_2, f),
      KORVA_CALL_TO_DEST(PowerSpectrum_D_2, d),
      KORVA_CALL_TWO_OUT(CartToPolar_S_2, f),
      KORVA_CALL_TWO_OUT(CartToPolar_D_2, d),
      KORVA_CALL_TWO_OUT(PolarToCart_S_2, f),
      KORVA_CALL_TWO_OUT(PolarToCart_D_2, d),
  };
  return calls;
}

}  // namespace korva::test
