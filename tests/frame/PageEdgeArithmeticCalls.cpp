// Arithmetic, element-wise functions, sums, extremes and thresholds at the
// page edge: every vector holds Count elements, the range sums First ... Last.
#include "frame/PageEdgeCalls.h"

namespace korva::test {
namespace {

// dbMpy: each caller pointer variable is one element of its own, aimed at a
// vector of Count elements; a count below 1 leaves the variables unread.
template <int cursors>
void run_cursors(EdgeArena& a, std::int32_t n) {
  double** cursor[3] = {};
  for (int k = 0; k < cursors; ++k) {
    cursor[k] = a.place<double*>(n > 0 ? 1 : 0);
    if (n > 0) *cursor[k] = a.vec<double>(n);
  }
  if constexpr (cursors == 1) {
    dbMpy1(0.5, cursor[0], n);
  } else {
    dbMpy3(cursor[0], cursor[1], cursor[2], n);
  }
}

// The range sums run over Count elements from First, Last = First + Count - 1;
// the bad counts go in as Last itself. Footprints count from First. Vector[First] is read whatever
// Last is by the forms that always take it; the others read nothing when Last < First.
std::int32_t last_for(std::int32_t n) { return n > 0 ? n - 1 : n; }
std::int64_t range(std::int32_t n, bool always_first) {
  const std::int32_t last = last_for(n);
  return last >= 0 ? last + 1 : (always_first ? 1 : 0);
}
// Every second element from First: the last one read is the last even index.
std::int64_t even_range(std::int32_t n) {
  const std::int32_t last = last_for(n);
  return last >= 0 ? last / 2 * 2 + 1 : 0;
}

// The range from First = 0 and from First = 5: the vector passed starts five
// elements before the first one there is, so reading below First faults too.
constexpr std::int32_t kFirsts[] = {0, 5};
template <class T>
const T* before(const T* v, std::int32_t first) {
  return reinterpret_cast<const T*>(reinterpret_cast<std::uintptr_t>(v) - first * sizeof(T));
}
std::int32_t last_from(std::int32_t first, std::int32_t n) { return n > 0 ? first + n - 1 : n; }

template <class T, class R>
EdgeCall range_sum(const char* name, R(KORVA_CALL* sum)(const T*, std::int32_t, std::int32_t)) {
  return {name, [sum](EdgeArena& a, std::int32_t n) {
            for (std::int32_t first : kFirsts) {
              sum(before(a.vec<T>(range(n, true)), first), first, last_from(first, n));
            }
          }};
}
template <class T>
EdgeCall range_sum_into(const char* name,
                        void(KORVA_CALL* sum)(const T*, std::int32_t, std::int32_t, T*),
                        std::int64_t (*footprint)(std::int32_t)) {
  return {name, [sum, footprint](EdgeArena& a, std::int32_t n) {
            for (std::int32_t first : kFirsts) {
              const T* v = a.vec<T>(footprint(n));
              sum(before(v, first), first, last_from(first, n), a.place<T>(1));
            }
          }};
}

}  // namespace

std::vector<EdgeCall> arithmetic_edge_calls() {
  const std::vector<Footprint> one = {each};
  const std::vector<Footprint> two = {each, each};
  const std::vector<Footprint> three = {each, each, each};
  return {
      plain("Negate_S", Negate_S, one),
      plain("NegateAndDiv_S_1", NegateAndDiv_S_1, one),
      plain("NegateAndMpy_S_1", NegateAndMpy_S_1, one),
      plain("Mpy_16_1", Mpy_16_1, one),
      plain("Mpy_16_2", Mpy_16_2, two),
      plain("Mpy_16_3", Mpy_16_3, three),
      plain("Mpy_S_1", Mpy_S_1, one),
      plain("Mpy_S_2", Mpy_S_2, two),
      plain("Mpy_S_3", Mpy_S_3, three),
      plain("Mpy_D_1", Mpy_D_1, one),
      plain("Mpy_D_2", Mpy_D_2, two),
      plain("Mpy_D_3", Mpy_D_3, three),
      plain("Add_S_1", Add_S_1, one),
      plain("Add_S_2", Add_S_2, two),
      plain("Add_S_3", Add_S_3, three),
      plain("Add_D_1", Add_D_1, one),
      plain("Add_D_2", Add_D_2, two),
      plain("Add_D_3", Add_D_3, three),
      plain("Sub_S_1", Sub_S_1, one),
      plain("Sub_S_2", Sub_S_2, two),
      plain("Sub_S_3", Sub_S_3, three),
      {"dbMpy1", run_cursors<1>},
      {"dbMpy3", run_cursors<3>},
      plain("Abs_Int16_1", Abs_Int16_1, one),
      plain("Abs_Int32_1", Abs_Int32_1, one),
      plain("Abs_S_1", Abs_S_1, one),
      plain("Abs_D_1", Abs_D_1, one),
      plain("Abs_Int16_2", Abs_Int16_2, two),
      plain("Abs_Int32_2", Abs_Int32_2, two),
      plain("Abs_S_2", Abs_S_2, two),
      plain("Abs_D_2", Abs_D_2, two),
      plain("Log10_S_1", Log10_S_1, one),
      plain("Log10_D_1", Log10_D_1, one),
      plain("Log10_S_1_PAS", Log10_S_1_PAS, one),
      plain("Log10_D_1_Pas", Log10_D_1_Pas, one),
      // Unsigned counts: the bad counts are 2^31 or more, which do nothing.
      plain("Log10_S_2", Log10_S_2, two),
      plain("Log10_D_2", Log10_D_2, two),
      plain("SIN_S_1", SIN_S_1, one),
      plain("COS_S_1", COS_S_1, one),
      plain("SinCos_S_1", SinCos_S_1, two),
      plain("Sqrt_S_1", Sqrt_S_1, one),
      plain("Sqrt_D_1", Sqrt_D_1, one),
      plain("Sqrt_S_2", Sqrt_S_2, two),
      plain("Sqrt_D_2", Sqrt_D_2, two),
      plain("Sqr_S_1", Sqr_S_1, one),
      plain("Sqr_D_1", Sqr_D_1, one),
      plain("Sqr_S_2", Sqr_S_2, two),
      plain("Sqr_D_2", Sqr_D_2, two),
      plain("Sum_Int16_1", Sum_Int16_1, one),
      plain("Sum_Int32_1", Sum_Int32_1, one),
      plain("Sum_S_1_PAS", Sum_S_1_PAS, one),
      plain("Sum_D_1", Sum_D_1, one),
      plain("Sum_S_1", Sum_S_1, one),
      plain("Sum_SD_1", Sum_SD_1, one),
      plain("SumSqrs_S_1", SumSqrs_S_1, one),
      plain("MAC_S_2", MAC_S_2, two),
      range_sum("dSumVector", dSumVector),
      range_sum("iSumVector", iSumVector),
      range_sum_into<float>("sVectorSum", sVectorSum,
                            [](std::int32_t n) { return range(n, false); }),
      range_sum_into<float>("sSumVector", sSumVector, even_range),
      range_sum_into<double>("dSumVector2", dSumVector2, even_range),
      range_sum_into<double>("dSumVector2a", dSumVector2a,
                             [](std::int32_t n) { return n > 0 ? even_range(n) : 1; }),
      plain("MaxValue_16", MaxValue_16, one),
      plain("MaxValue_32", MaxValue_32, one),
      plain("MaxValue_S", MaxValue_S, one),
      plain("MaxValue_D", MaxValue_D, one),
      plain("MaxValueAbs_Int16", MaxValueAbs_Int16, one),
      plain("MaxValueAbs_Int32", MaxValueAbs_Int32, one),
      plain("MaxValueAbs_S", MaxValueAbs_S, one),
      plain("MaxValueAbs_D", MaxValueAbs_D, one),
      plain("MaxIndex_16", MaxIndex_16, one),
      plain("MaxIndex_32", MaxIndex_32, one),
      plain("MaxIndex_S", MaxIndex_S, one),
      plain("MaxIndex_D", MaxIndex_D, one),
      plain("MinValueAbs_Int16", MinValueAbs_Int16, one),
      plain("MinValueAbs_Int32", MinValueAbs_Int32, one),
      plain("MinValueAbs_S", MinValueAbs_S, one),
      plain("MinValueAbs_D", MinValueAbs_D, one),
      plain("LowThresh_Int16_1", LowThresh_Int16_1, one),
      plain("LowThresh_Int32_1", LowThresh_Int32_1, one),
      plain("LowThresh_S_1", LowThresh_S_1, one),
      plain("LowThresh_D_1", LowThresh_D_1, one),
      plain("LowThreshFract_Int16_1", LowThreshFract_Int16_1, one),
      plain("LowThreshFract_Int32_1", LowThreshFract_Int32_1, one),
      plain("LowThreshFract_S_1", LowThreshFract_S_1, one),
      plain("LowThreshFract_D_1", LowThreshFract_D_1, one),
      plain("HiThresh_Int16_1", HiThresh_Int16_1, one),
      plain("HiThresh_Int32_1", HiThresh_Int32_1, one),
      plain("HiThresh_S_1", HiThresh_S_1, one),
      plain("HiThresh_D_1", HiThresh_D_1, one),
  };
}

}  // namespace korva::test
