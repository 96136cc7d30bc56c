// SLEEF's u10 (1.0-ULP) vector functions over a float32 vector in place,
// built for 8 and for 16 lanes (SleefLoops.cpp, compiled once per width).
#pragma once

#include <cstdint>

namespace korva::bench {

struct SleefLoops {
  using Loop = void (*)(float* v, std::int32_t n);
  const char* sin_name;
  Loop sin;
  const char* cos_name;
  Loop cos;
  const char* log10_name;
  Loop log10;
};

extern const SleefLoops kSleefLoops8;   // AVX2 and FMA
extern const SleefLoops kSleefLoops16;  // AVX-512F

}  // namespace korva::bench
