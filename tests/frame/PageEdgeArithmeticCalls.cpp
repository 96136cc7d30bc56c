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
      KORVA_EDGE_PLAIN(Negate_S, one),
      KORVA_EDGE_PLAIN(NegateAndDiv_S_1, one),
      KORVA_EDGE_PLAIN(NegateAndMpy_S_1, one),
      KORVA_EDGE_PLAIN(Mpy_16_1, one),
      KORVA_EDGE_PLAIN(Mpy_16_2, two),
      KORVA_EDGE_PLAIN(Mpy_16_3, three),
      KORVA_EDGE_PLAIN(Mpy_S_1, one),
      KORVA_EDGE_PLAIN(Mpy_S_2, two),
      KORVA_EDGE_PLAIN(Mpy_S_3, three),
      KORVA_EDGE_PLAIN(Mpy_D_1, one),
      KORVA_EDGE_PLAIN(Mpy_D_2, two),
      KORVA_EDGE_PLAIN(Mpy_D_3, three),
      KORVA_EDGE_PLAIN(Add_S_1, one),
      KORVA_EDGE_PLAIN(Add_S_2, two),
      KORVA_EDGE_PLAIN(Add_S_3, three),
      KORVA_EDGE_PLAIN(Add_D_1, one),
      KORVA_EDGE_PLAIN(Add_D_2, two),
      KORVA_EDGE_PLAIN(Add_D_3, three),
      KORVA_EDGE_PLAIN(Sub_S_1, one),
      KORVA_EDGE_PLAIN(Sub_S_2, two),
      KORVA_EDGE_PLAIN(Sub_S_3, three),
      {"dbMpy1", run_cursors<1>},
      {"dbMpy3", run_cursors<3>},
      KORVA_EDGE_PLAIN(Abs_Int16_1, one),
      KORVA_EDGE_PLAIN(Abs_Int32_1, one),
      KORVA_EDGE_PLAIN(Abs_S_1, one),
      KORVA_EDGE_PLAIN(Abs_D_1, one),
      KORVA_EDGE_PLAIN(Abs_Int16_2, two),
      KORVA_EDGE_PLAIN(Abs_Int32_2, two),
      KORVA_EDGE_PLAIN(Abs_S_2, two),
      KORVA_EDGE_PLAIN(Abs_D_2, two),
      KORVA_EDGE_PLAIN(Log10_S_1, one),
      KORVA_EDGE_PLAIN(Log10_D_1, one),
      KORVA_EDGE_PLAIN(Log10_S_1_PAS, one),
      KORVA_EDGE_PLAIN(Log10_D_1_Pas, one),
      // Unsigned counts: the bad counts are 2^31 or more, which do nothing.
      KORVA_EDGE_PLAIN(Log10_S_2, two),
      KORVA_EDGE_PLAIN(Log10_D_2, two),
      KORVA_EDGE_PLAIN(SIN_S_1, one),
      KORVA_EDGE_PLAIN(COS_S_1, one),
      KORVA_EDGE_PLAIN(SinCos_S_1, two),
      KORVA_EDGE_PLAIN(Sqrt_S_1, one),
      KORVA_EDGE_PLAIN(Sqrt_D_1, one),
      KORVA_EDGE_PLAIN(Sqrt_S_2, two),
      KORVA_EDGE_PLAIN(Sqrt_D_2, two),
      KORVA_EDGE_PLAIN(Sqr_S_1, one),
      KORVA_EDGE_PLAIN(Sqr_D_1, one),
      KORVA_EDGE_PLAIN(Sqr_S_2, two),
      KORVA_EDGE_PLAIN(Sqr_D_2, two),
      KORVA_EDGE_PLAIN(Sum_Int16_1, one),
      KORVA_EDGE_PLAIN(Sum_Int32_1, one),
      KORVA_EDGE_PLAIN(Sum_S_1_PAS, one),
      KORVA_EDGE_PLAIN(Sum_D_1, one),
      KORVA_EDGE_PLAIN(Sum_S_1, one),
      KORVA_EDGE_PLAIN(Sum_SD_1, one),
      KORVA_EDGE_PLAIN(SumSqrs_S_1, one),
      KORVA_EDGE_PLAIN(MAC_S_2, two),
      range_sum("dSumVector", dSumVector),
      range_sum("iSumVector", iSumVector),
      range_sum_into<float>("sVectorSum", sVectorSum,
                            [](std::int32_t n) { return range(n, false); }),
      range_sum_into<float>("sSumVector", sSumVector, even_range),
      range_sum_into<double>("dSumVector2", dSumVector2, even_range),
      range_sum_into<double>("dSumVector2a", dSumVector2a,
                             [](std::int32_t n) { return n > 0 ? even_range(n) : 1; }),
      KORVA_EDGE_PLAIN(MaxValue_16, one),
      KORVA_EDGE_PLAIN(MaxValue_32, one),
      KORVA_EDGE_PLAIN(MaxValue_S, one),
      KORVA_EDGE_PLAIN(MaxValue_D, one),
      KORVA_EDGE_PLAIN(MaxValueAbs_Int16, one),
      KORVA_EDGE_PLAIN(MaxValueAbs_Int32, one),
      KORVA_EDGE_PLAIN(MaxValueAbs_S, one),
      KORVA_EDGE_PLAIN(MaxValueAbs_D, one),
      KORVA_EDGE_PLAIN(MaxIndex_16, one),
      KORVA_EDGE_PLAIN(MaxIndex_32, one),
      KORVA_EDGE_PLAIN(MaxIndex_S, one),
      KORVA_EDGE_PLAIN(MaxIndex_D, one),
      KORVA_EDGE_PLAIN(MinValueAbs_Int16, one),
      KORVA_EDGE_PLAIN(MinValueAbs_Int32, one),
      KORVA_EDGE_PLAIN(MinValueAbs_S, one),
      KORVA_EDGE_PLAIN(MinValueAbs_D, one),
      KORVA_EDGE_PLAIN(LowThresh_Int16_1, one),
      KORVA_EDGE_PLAIN(LowThresh_Int32_1, one),
      KORVA_EDGE_PLAIN(LowThresh_S_1, one),
      KORVA_EDGE_PLAIN(LowThresh_D_1, one),
      KORVA_EDGE_PLAIN(LowThreshFract_Int16_1, one),
      KORVA_EDGE_PLAIN(LowThreshFract_Int32_1, one),
      KORVA_EDGE_PLAIN(LowThreshFract_S_1, one),
      KORVA_EDGE_PLAIN(LowThreshFract_D_1, one),
      KORVA_EDGE_PLAIN(HiThresh_Int16_1, one),
      KORVA_EDGE_PLAIN(HiThresh_Int32_1, one),
      KORVA_EDGE_PLAIN(HiThresh_S_1, one),
      KORVA_EDGE_PLAIN(HiThresh_D_1, one),
  };
}

}  // namespace korva::test
