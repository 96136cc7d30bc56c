// Plain loops as a host would write them where VOLK has no kernel, compiled
// by the compiler's vectoriser for this machine (see CMakeLists.txt). Their
// floating-point results are those of the machine's own SIMD arithmetic.
#pragma once

#include <cstdint>

namespace korva::bench::plain {

void negate(float* v, std::int32_t n);
void negate_and_divide(float divisor, float* v, std::int32_t n);
void scale(std::int16_t factor, std::int16_t* v, std::int32_t n);
// dest[i] := low 16 bits of a[i] × b[i]; dest may be a or b.
void multiply(const std::int16_t* a, const std::int16_t* b, std::int16_t* dest, std::int32_t n);
void scale(double factor, double* v, std::int32_t n);
void offset(double addend, double* v, std::int32_t n);
// out[i] := √(re[i]² + im[i]²) on split arrays.
void magnitudes(const float* re, const float* im, float* out, std::int32_t n);
// Truncation toward zero, clipped to −32767 … 32767.
void truncate_to_int16(const float* src, std::int16_t* dest, std::int32_t n);

}  // namespace korva::bench::plain
