// The element-wise function and sum exports on a Workspace: _1 forms update
// vector 2, _2 forms read vector 1 and write vector 3; the sums read vector 1
// (and vector 2 for MAC_S_2) and leave their result in element 0 of vector 3.
// The range forms cover elements 0 … count − 1.
#include <cstring>

#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

// The result's bytes at the start of vector 3.
template <class T, class R>
void keep(Operands<T>& o, R result) {
  // Runs whatever the count, so vector 3 needs room for one result even when the count is 0 or
  // less. The number of bytes follows R, the type the export returns, not T: the operand set a
  // caller passes must have elements of that type, or the copy fills only part of element 0 or
  // runs into element 1.
  std::memcpy(o.dest.data(), &result, sizeof result);
}

// clang-format off
#define KORVA_CALL_1(name, ops, guarded)                             \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                \
     name(w.ops.second.data(), n);                                   \
   }}
// One ops argument picks both vectors, so source and destination share an element type.
#define KORVA_CALL_2(name, ops, guarded)                             \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                \
     name(w.ops.first.data(), w.ops.dest.data(), n);                 \
   }}
// Takes the destination's set apart from the source's because a sum's type can differ from its
// elements': Sum_Int32_1 reads i and keeps its result in f.
#define KORVA_SUM(name, ops, out, guarded)                           \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                \
     keep(w.out, name(w.ops.first.data(), n));                       \
   }, ZeroCount::OwnRule}
// These exports take a first and a last index, both inclusive: a count of 4 becomes 0 to 3, and a
// count of 0 becomes 0 to -1, an empty range.
#define KORVA_RANGE_SUM(name, ops)                                   \
  {#name, false, [](Workspace& w, std::int32_t n) {                  \
     keep(w.ops, name(w.ops.first.data(), 0, n - 1));                \
   }, ZeroCount::OwnRule}
// Here the export stores the sum itself through its last argument, so keep is not needed.
#define KORVA_RANGE_SUM_INTO(name, ops)                              \
  {#name, false, [](Workspace& w, std::int32_t n) {                  \
     name(w.ops.first.data(), 0, n - 1, &w.ops.dest[0]);             \
   }, ZeroCount::OwnRule}
// clang-format on

}  // namespace

// SinCos_S_1 and MAC_S_2 are written out because each uses two vectors in a way no macro above
// covers. The guarded flag belongs to the single export, not its family: Log10_S_1 has it set,
// Log10_S_1_PAS does not.
const std::vector<ExportCall>& function_and_sum_calls() {
  // Built once, on the first call; the lambdas capture nothing, so entries work with whichever
  // Workspace they are handed.
  static const std::vector<ExportCall> calls = {
      KORVA_CALL_1(Abs_Int16_1, w, false),
      KORVA_CALL_1(Abs_Int32_1, i, false),
      KORVA_CALL_1(Abs_S_1, f, false),
      KORVA_CALL_1(Abs_D_1, d, false),
      KORVA_CALL_2(Abs_Int16_2, w, false),
      KORVA_CALL_2(Abs_Int32_2, i, false),
      KORVA_CALL_2(Abs_S_2, f, false),
      KORVA_CALL_2(Abs_D_2, d, false),
      KORVA_CALL_1(Log10_S_1, f, true),
      KORVA_CALL_1(Log10_D_1, d, true),
      KORVA_CALL_1(Log10_S_1_PAS, f, false),
      KORVA_CALL_1(Log10_D_1_Pas, d, false),
      // A negative count arrives as 2^31 or more, which does nothing.
      KORVA_CALL_2(Log10_S_2, f, false),
      KORVA_CALL_2(Log10_D_2, d, false),
      KORVA_CALL_1(SIN_S_1, f, true),
      KORVA_CALL_1(COS_S_1, f, true),
      {"SinCos_S_1", true,
       [](Workspace& w, std::int32_t n) { SinCos_S_1(w.f.second.data(), w.f.dest.data(), n); }},
      KORVA_CALL_1(Sqrt_S_1, f, false),
      KORVA_CALL_1(Sqrt_D_1, d, false),
      KORVA_CALL_2(Sqrt_S_2, f, false),
      KORVA_CALL_2(Sqrt_D_2, d, false),
      KORVA_CALL_1(Sqr_S_1, f, false),
      KORVA_CALL_1(Sqr_D_1, d, false),
      KORVA_CALL_2(Sqr_S_2, f, false),
      KORVA_CALL_2(Sqr_D_2, d, false),

      KORVA_SUM(Sum_Int16_1, w, i, false),
      KORVA_SUM(Sum_Int32_1, i, f, false),
      KORVA_SUM(Sum_S_1_PAS, f, f, false),
      KORVA_SUM(Sum_D_1, d, d, false),
      KORVA_SUM(Sum_S_1, f, f, true),
      KORVA_SUM(Sum_SD_1, f, d, true),
      KORVA_SUM(SumSqrs_S_1, f, d, true),
      {"MAC_S_2", true,
       [](Workspace& w, std::int32_t n) {
         keep(w.d, MAC_S_2(w.f.first.data(), w.f.second.data(), n));
       },
       ZeroCount::OwnRule},
      KORVA_RANGE_SUM(dSumVector, d),
      KORVA_RANGE_SUM(iSumVector, i),
      KORVA_RANGE_SUM_INTO(sVectorSum, f),
      KORVA_RANGE_SUM_INTO(sSumVector, f),
      KORVA_RANGE_SUM_INTO(dSumVector2, d),
      KORVA_RANGE_SUM_INTO(dSumVector2a, d),
  };
  // The table is static, so the returned reference stays valid after the call.
  return calls;
}

}  // namespace korva::test
