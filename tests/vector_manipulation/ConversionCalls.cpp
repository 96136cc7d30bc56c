// The sample-format conversion, split and merge exports on a Workspace. A
// conversion reads vector 1 of its source type and writes vector 3 of its
// destination type; a split reads pairs from vector 1 and writes vectors 2
// and 3, a merge reads vectors 1 and 2 and writes pairs into vector 3, so a
// count of elements is half as many pairs.
#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

// clang-format off
#define KORVA_CONVERSION_CALL(name, from, to)                            \
  {#name, false, [](Workspace& w, std::int32_t n) {                      \
     name(w.from.first.data(), w.to.dest.data(), n);                     \
   }}
#define KORVA_SPLIT_CALL(name, to, ...)                                  \
  {#name, false, [](Workspace& w, std::int32_t n) {                      \
     name(w.w.first.data(), w.to.second.data(), w.to.dest.data(),        \
          n / 2 __VA_OPT__(,) __VA_ARGS__);                              \
   }}
#define KORVA_MERGE_CALL(name, from)                                     \
  {#name, false, [](Workspace& w, std::int32_t n) {                      \
     name(w.from.first.data(), w.from.second.data(), w.w.dest.data(),    \
          n / 2, 1);                                                     \
   }}
// clang-format on

}  // namespace

const std::vector<ExportCall>& conversion_calls() {
  static const std::vector<ExportCall> calls = {
      KORVA_CONVERSION_CALL(Int16ToFloat_S_2, w, f),
      KORVA_CONVERSION_CALL(Int16ToDouble_D_2, w, d),
      KORVA_CONVERSION_CALL(Int32ToFloat_S_2, i, f),
      KORVA_CONVERSION_CALL(Int32ToDouble_D_2, i, d),
      KORVA_CONVERSION_CALL(FloatToInt16_S_2, f, w),
      KORVA_CONVERSION_CALL(FloatToInt32_S_2, f, i),
      KORVA_CONVERSION_CALL(SingleToDouble_D_2, f, d),
      KORVA_CONVERSION_CALL(DoubleToInt16_D_2, d, w),
      KORVA_CONVERSION_CALL(DoubleToInt32_D_2, d, i),
      KORVA_CONVERSION_CALL(DoubleToSingle_D_2, d, f),
      KORVA_SPLIT_CALL(SplitVector, d),
      KORVA_SPLIT_CALL(sSplitVector, f),
      KORVA_SPLIT_CALL(wSplitVector, w, 1),
      KORVA_SPLIT_CALL(i32SplitVector, i),
      KORVA_MERGE_CALL(MergeVector, w),
      KORVA_MERGE_CALL(sMergeVector, f),
  };
  return calls;
}

}  // namespace korva::test
