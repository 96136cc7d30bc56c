// The sum exports. The float32 sums with an extended accumulator are guarded
// kernels; dSumVector2a keeps one too but runs under the caller's control
// word; the rest are compiled loops.
#include "frame/FpuGuard.h"
#include "korva.h"
#include "vector_math/VectorMath.h"

using korva::guarded;
using namespace korva::vector_math;

namespace {
template <class R, class Term>
R guarded_sum(int32_t count, Term term) {
  R sum;
  guarded([&] { sum_extended<kGuardedKernel>(sum, count, term); });
  return sum;
}
}  // namespace

int32_t KORVA_CALL Sum_Int16_1(const int16_t* Vector, int32_t Count) {
  return sum_each_step<kCompiledLoop, int32_t>(Vector, Count);
}
float KORVA_CALL Sum_Int32_1(const int32_t* Vector, int32_t Count) {
  return sum_each_step<kCompiledLoop, float>(Vector, Count);
}
float KORVA_CALL Sum_S_1_PAS(const float* Vector, int32_t Count) {
  return sum_each_step<kCompiledLoop, float>(Vector, Count);
}
double KORVA_CALL Sum_D_1(const double* Vector, int32_t Count) {
  return sum_each_step<kCompiledLoop, double>(Vector, Count);
}

float KORVA_CALL Sum_S_1(const float* Vector, int32_t Count) {
  return guarded_sum<float>(Count, Element{Vector});
}
double KORVA_CALL Sum_SD_1(const float* Vector, int32_t Count) {
  return guarded_sum<double>(Count, Element{Vector});
}
double KORVA_CALL SumSqrs_S_1(const float* Vector, int32_t Count) {
  return guarded_sum<double>(Count, SquaredElement{Vector});
}
double KORVA_CALL MAC_S_2(const float* A, const float* B, int32_t Count) {
  return guarded_sum<double>(Count, Product{A, B});
}

double KORVA_CALL dSumVector(const double* Vector, int32_t First, int32_t Last) {
  return sum_from_first<kCompiledLoop>(Vector, First, Last);
}
int32_t KORVA_CALL iSumVector(const int32_t* Vector, int32_t First, int32_t Last) {
  return sum_from_first<kCompiledLoop>(Vector, First, Last);
}
void KORVA_CALL sVectorSum(const float* Vector, int32_t First, int32_t Last, float* Sum) {
  sum_range_into<kCompiledLoop>(Vector, First, Last, 1, *Sum);
}
void KORVA_CALL sSumVector(const float* Vector, int32_t First, int32_t Last, float* Sum) {
  sum_range_into<kCompiledLoop>(Vector, First, Last, 2, *Sum);
}
void KORVA_CALL dSumVector2(const double* Vector, int32_t First, int32_t Last, double* Sum) {
  sum_range_into<kCompiledLoop>(Vector, First, Last, 2, *Sum);
}
// Unguarded: it waits after its one store, so an exception the caller's word
// unmasks surfaces inside the call.
void KORVA_CALL dSumVector2a(const double* Vector, int32_t First, int32_t Last, double* Sum) {
  sum_every_second_extended<kCompiledLoop>(Vector, First, Last, *Sum);
}
