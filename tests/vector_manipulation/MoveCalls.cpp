// The fill, copy, shift and interleave exports on a Workspace. Counts are
// mapped to what each export reads, so a run stays inside the vectors: pairs
// for the interleaving forms, bytes for Copy_16, Count + 1 elements for the
// ShiftVectorRight forms. Counts of 0 or less pass unchanged.
#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

std::int32_t pairs(std::int32_t n) { return n > 0 ? n / 2 : n; }
std::int32_t bytes(std::int32_t n) { return n > 0 ? 2 * n : n; }
std::int32_t one_less(std::int32_t n) { return n > 0 ? n - 1 : n; }
std::int32_t values(std::int32_t n) { return n; }

// clang-format off
#define KORVA_SHIFT_CALL(name, ops)                                             \
  {#name, false, [](Workspace& w, std::int32_t n) {                             \
     name(w.ops.second.data(), one_less(n));                                    \
   }}
// Vector 1 and 2 to 3 (joins), or vector 1 to 2 and 3 (splits).
#define KORVA_PAIRS_CALL(name, ops, count, guarded)                             \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                           \
     name(w.ops.first.data(), w.ops.second.data(), w.ops.dest.data(), count(n)); \
   }}
#define KORVA_FILL_CALL(name, ops)                                              \
  {#name, false, [](Workspace& w, std::int32_t n) {                             \
     name(w.ops.dest.data(), n, w.ops.scalar);                                  \
   }}
#define KORVA_ZERO_2_CALL(name, ops)                                            \
  {#name, false, [](Workspace& w, std::int32_t n) {                             \
     name(w.ops.second.data(), w.ops.dest.data(), n);                           \
   }}
// clang-format on

}  // namespace

const std::vector<ExportCall>& fill_copy_interleave_calls() {
  static const std::vector<ExportCall> calls = {
      KORVA_SHIFT_CALL(ShiftVectorRight_Int16_1, w),
      KORVA_SHIFT_CALL(ShiftVectorRight_Int32_1, i),
      KORVA_SHIFT_CALL(ShiftVectorRight_S_1, f),
      KORVA_SHIFT_CALL(ShiftVectorRight_D_1, d),
      {"ShiftRight_S_1", false,
       [](Workspace& w, std::int32_t n) { ShiftRight_S_1(w.f.second.data(), 3, n); }},
      // With 16 elements the only whole-block shift is 0.
      {"ShiftRight_S_1_FPU", true,
       [](Workspace& w, std::int32_t n) { ShiftRight_S_1_FPU(w.f.second.data(), 0, n); }},
      {"Copy_16", false,
       [](Workspace& w, std::int32_t n) { Copy_16(w.w.first.data(), w.w.dest.data(), bytes(n)); }},
      {"Copy_S", false,
       [](Workspace& w, std::int32_t n) { Copy_S(w.f.first.data(), w.f.dest.data(), n); }},
      {"Copy_S_2", false,
       [](Workspace& w, std::int32_t n) {
         Copy_S_2(w.f.first.data(), w.f.first.data(), w.f.second.data(), w.f.dest.data(), n);
       }},
      {"CopyRev_S", false,
       [](Workspace& w, std::int32_t n) {
         const float* last = n > 0 ? w.f.first.data() + n - 1 : w.f.first.data();
         CopyRev_S(last, w.f.dest.data(), n);
       }},
      KORVA_ZERO_2_CALL(Zero_16_2, w),
      {"Zero_S_1", false, [](Workspace& w, std::int32_t n) { Zero_S_1(w.f.dest.data(), n); }},
      KORVA_ZERO_2_CALL(Zero_S_2, f),
      KORVA_ZERO_2_CALL(Zero_D_2, d),
      KORVA_FILL_CALL(SetMemory_Int16, w),
      KORVA_FILL_CALL(SetMemory_Int32, i),
      KORVA_FILL_CALL(SetMemory_S, f),
      KORVA_FILL_CALL(SetMemory_D, d),
      // Stop is a constant: on 32-bit x86 passing a vector element by value
      // could load it into the x87 unit in the test itself.
      {"VectorRamp_S_1", false,
       [](Workspace& w, std::int32_t n) { VectorRamp_S_1(w.f.scalar, 0.7f, w.f.dest.data(), n); }},
      KORVA_PAIRS_CALL(DeInterlace_16_2, w, pairs, false),
      KORVA_PAIRS_CALL(DeInterlace_32_2, i, pairs, false),
      KORVA_PAIRS_CALL(DeInterlace_S_2, f, values, true),
      KORVA_PAIRS_CALL(DeInterlace_D_2, d, pairs, false),
      KORVA_PAIRS_CALL(Interlace_16_2, w, pairs, false),
      KORVA_PAIRS_CALL(Interlace_32_2, i, pairs, false),
      KORVA_PAIRS_CALL(Interlace_S_2, f, pairs, true),
      KORVA_PAIRS_CALL(Interlace_D_2, d, pairs, false),
  };
  return calls;
}

}  // namespace korva::test
