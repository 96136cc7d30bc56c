/*
 * Works through arrays one element at a time, with no state between calls; a length of zero or
 * less touches nothing.
 */
#include "PlainLoops.h"

#include <algorithm>
#include <cmath>

namespace korva::bench::plain {

void negate(float* v, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) v[i] = -v[i];
}

void negate_and_divide(float divisor, float* v, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) v[i] = -v[i] / divisor;
}

void scale(std::int16_t factor, std::int16_t* v, std::int32_t n) {
  // The product is formed in int, where it cannot overflow, and the cast keeps its low 16 bits.
  for (std::int32_t i = 0; i < n; ++i) v[i] = static_cast<std::int16_t>(factor * v[i]);
}

void multiply(const std::int16_t* a, const std::int16_t* b, std::int16_t* dest, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) dest[i] = static_cast<std::int16_t>(a[i] * b[i]);
}

void scale(double factor, double* v, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) v[i] *= factor;
}

void offset(double addend, double* v, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) v[i] += addend;
}

void magnitudes(const float* re, const float* im, float* out, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

void truncate_to_int16(const float* src, std::int16_t* dest, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    // Clipping comes first because converting a float outside the int16 range is undefined. So
    // 40000 gives 32767, and −1.9 gives −1.
    dest[i] = static_cast<std::int16_t>(std::clamp(src[i], -32767.0f, 32767.0f));
  }
}

}  // namespace korva::bench::plain
