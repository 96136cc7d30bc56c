#include "SleefLoops.h"

#include <immintrin.h>
#include <sleef.h>

namespace korva::bench {
namespace {

#if KORVA_SLEEF_WIDTH == 16
#define KORVA_SLEEF(function) Sleef_##function##f16_u10
using Vector = __m512;
Vector load(const float* p) { return _mm512_loadu_ps(p); }
void store(float* p, Vector v) { _mm512_storeu_ps(p, v); }
#elif KORVA_SLEEF_WIDTH == 8
#define KORVA_SLEEF(function) Sleef_##function##f8_u10
using Vector = __m256;
Vector load(const float* p) { return _mm256_loadu_ps(p); }
void store(float* p, Vector v) { _mm256_storeu_ps(p, v); }
#else
#error "KORVA_SLEEF_WIDTH is 8 or 16"
#endif

constexpr std::int32_t kLanes = KORVA_SLEEF_WIDTH;

// Whole vectors, then the tail through one padded vector.
template <auto F>
void apply(float* v, std::int32_t n) {
  std::int32_t i = 0;
  for (; i + kLanes <= n; i += kLanes) store(v + i, F(load(v + i)));
  if (i < n) {
    float tail[kLanes] = {};
    for (std::int32_t k = 0; i + k < n; ++k) tail[k] = v[i + k];
    store(tail, F(load(tail)));
    for (std::int32_t k = 0; i + k < n; ++k) v[i + k] = tail[k];
  }
}

#define KORVA_STRING(x) #x
#define KORVA_NAME(x) KORVA_STRING(x)

}  // namespace

#if KORVA_SLEEF_WIDTH == 16
const SleefLoops kSleefLoops16 = {
#else
const SleefLoops kSleefLoops8 = {
#endif
    KORVA_NAME(KORVA_SLEEF(sin)), apply<KORVA_SLEEF(sin)>,        KORVA_NAME(KORVA_SLEEF(cos)),
    apply<KORVA_SLEEF(cos)>,      KORVA_NAME(KORVA_SLEEF(log10)), apply<KORVA_SLEEF(log10)>,
};

}  // namespace korva::bench
