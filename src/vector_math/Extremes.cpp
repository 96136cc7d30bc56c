// The searches for extremes: compiled loops under the caller's control word.
#include <limits>

#include "korva.h"
#include "vector_math/VectorMath.h"

using korva::kFloat32Replacement;
using korva::kFloat64Replacement;
using korva::kInt16Lower;
using korva::kInt16Upper;
using korva::kInt32Lower;
using korva::kInt32Upper;
using korva::x87::Sync;
using namespace korva::vector_math;

namespace {
// The searches hand this policy to their comparisons as well as to their stores.
constexpr Sync kLoop = Sync::PerElement;
// The smallest positive values, so that a zero or negative vector gives index 0.
constexpr float kSmallestFloat32 = std::numeric_limits<float>::denorm_min();
constexpr double kSmallestFloat64 = std::numeric_limits<double>::denorm_min();
}  // namespace

// The search starts from 0, so {-5, -3} and an empty vector both return 0.
int16_t KORVA_CALL MaxValue_16(const int16_t* Vector, int32_t Count) {
  return max_value<kLoop>(Vector, Count);
}
int32_t KORVA_CALL MaxValue_32(const int32_t* Vector, int32_t Count) {
  return max_value<kLoop>(Vector, Count);
}
// A NaN never compares greater, so it is passed over and cannot become the result.
float KORVA_CALL MaxValue_S(const float* Vector, int32_t Count) {
  return max_value<kLoop>(Vector, Count);
}
double KORVA_CALL MaxValue_D(const double* Vector, int32_t Count) {
  return max_value<kLoop>(Vector, Count);
}

// An element of -32768 counts as 32767, which keeps the result within int16_t.
int16_t KORVA_CALL MaxValueAbs_Int16(const int16_t* Vector, int32_t Count) {
  return max_magnitude<kLoop, int16_t>(Vector, Count);
}
int32_t KORVA_CALL MaxValueAbs_Int32(const int32_t* Vector, int32_t Count) {
  return max_magnitude<kLoop, int32_t>(Vector, Count);
}
float KORVA_CALL MaxValueAbs_S(const float* Vector, int32_t Count) {
  return max_magnitude<kLoop, float>(Vector, Count);
}
// Each new best is rounded to float32 before the next comparison. After 0.1 is held as about
// 0.1000000015, a later 0.100000001 no longer beats it.
float KORVA_CALL MaxValueAbs_D(const double* Vector, int32_t Count) {
  return max_magnitude_held_as_float32<kLoop>(Vector, Count);
}

int32_t KORVA_CALL MaxIndex_16(const int16_t* Vector, int32_t Count) {
  return max_index<kLoop>(Vector, Count, kInt16Lower);
}
int32_t KORVA_CALL MaxIndex_32(const int32_t* Vector, int32_t Count) {
  return max_index<kLoop>(Vector, Count, kInt32Lower);
}
// The result is zero-based and the first of equal maxima wins: {-2, 5, 5} gives 1. An index of 0
// can also mean that nothing was above zero.
int32_t KORVA_CALL MaxIndex_S(const float* Vector, int32_t Count) {
  return max_index<kLoop>(Vector, Count, kSmallestFloat32);
}
int32_t KORVA_CALL MaxIndex_D(const double* Vector, int32_t Count) {
  return max_index<kLoop>(Vector, Count, kSmallestFloat64);
}

// An empty vector returns the starting bound, converted to float.
float KORVA_CALL MinValueAbs_Int16(const int16_t* Vector, int32_t Count) {
  return min_magnitude<kLoop>(Vector, Count, kInt16Upper);
}
// The search compares exact integers and only the result is rounded, so a smallest magnitude of
// 16777217 comes back as 16777216.
float KORVA_CALL MinValueAbs_Int32(const int32_t* Vector, int32_t Count) {
  return min_magnitude<kLoop>(Vector, Count, kInt32Upper);
}
// Unordered counts as less here, so a NaN is taken and the element after it then replaces it: {1,
// NaN, 5} returns 5.
float KORVA_CALL MinValueAbs_S(const float* Vector, int32_t Count) {
  return min_magnitude<kLoop>(Vector, Count, kFloat32Replacement);
}
float KORVA_CALL MinValueAbs_D(const double* Vector, int32_t Count) {
  return min_magnitude<kLoop>(Vector, Count, kFloat64Replacement);
}
