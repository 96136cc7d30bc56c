// The extreme and threshold exports on a Workspace. Searches read vector 1
// and, for a count of 1 or more, leave their result in element 0 of a
// destination vector of the result's type (their results for smaller counts
// are checked by the family's tests). Thresholds update vector 2 and take
// the scalar as both Threshold and the third argument (the integer products'
// float32 fraction is the float32 scalar): on 32-bit x86 the call passes them
// through the x87 unit, where only the scalars are safe from faulting.
#include <cstring>

#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

// clang-format off
#define KORVA_SEARCH(name, ops, result_ops, ...)                            \
  {#name, false, [](Workspace& w, std::int32_t n) {                         \
     const auto result = name(w.ops.first.data(), n);                       \
     if (n > 0) std::memcpy(&w.result_ops.dest[0], &result, sizeof result); \
   }, ##__VA_ARGS__}
#define KORVA_THRESHOLD(name, ops, third)                                   \
  {#name, false, [](Workspace& w, std::int32_t n) {                         \
     name(w.ops.second.data(), w.ops.scalar, w.third.scalar, n);          \
   }}
// clang-format on

}  // namespace

const std::vector<ExportCall>& extreme_calls() {
  static const std::vector<ExportCall> calls = {
      KORVA_SEARCH(MaxValue_16, w, w),
      KORVA_SEARCH(MaxValue_32, i, i),
      KORVA_SEARCH(MaxValue_S, f, f),
      KORVA_SEARCH(MaxValue_D, d, d),
      KORVA_SEARCH(MaxValueAbs_Int16, w, w),
      KORVA_SEARCH(MaxValueAbs_Int32, i, i),
      KORVA_SEARCH(MaxValueAbs_S, f, f),
      KORVA_SEARCH(MaxValueAbs_D, d, f),
      KORVA_SEARCH(MaxIndex_16, w, i),
      KORVA_SEARCH(MaxIndex_32, i, i),
      KORVA_SEARCH(MaxIndex_S, f, i),
      KORVA_SEARCH(MaxIndex_D, d, i),
      KORVA_SEARCH(MinValueAbs_Int16, w, f),
      KORVA_SEARCH(MinValueAbs_Int32, i, f),
      KORVA_SEARCH(MinValueAbs_S, f, f),
      // Overflows converting its starting value 1.7e308 to float32.
      KORVA_SEARCH(MinValueAbs_D, d, f, ZeroCount::OwnRule),
      KORVA_THRESHOLD(LowThresh_Int16_1, w, w),
      KORVA_THRESHOLD(LowThresh_Int32_1, i, i),
      KORVA_THRESHOLD(LowThresh_S_1, f, f),
      KORVA_THRESHOLD(LowThresh_D_1, d, d),
      KORVA_THRESHOLD(LowThreshFract_Int16_1, w, f),
      KORVA_THRESHOLD(LowThreshFract_Int32_1, i, f),
      KORVA_THRESHOLD(LowThreshFract_S_1, f, f),
      KORVA_THRESHOLD(LowThreshFract_D_1, d, d),
      KORVA_THRESHOLD(HiThresh_Int16_1, w, w),
      KORVA_THRESHOLD(HiThresh_Int32_1, i, i),
      KORVA_THRESHOLD(HiThresh_S_1, f, f),
      KORVA_THRESHOLD(HiThresh_D_1, d, d),
  };
  return calls;
}

}  // namespace korva::test
