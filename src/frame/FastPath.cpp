/*
 * Chooses the SIMD width for the fast paths and sets up the MXCSR they run under. The width is the
 * lesser of what the processor and system support and what the environment permits. SseScope swaps
 * the MXCSR in and out around a fast path.
 */
#include "frame/FastPath.h"

#include <xmmintrin.h>

#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <cpuid.h>
#endif

namespace korva::fast {
namespace {

#if defined(__x86_64__)
// XCR0: which register states the system saves on a thread switch.
std::uint64_t saved_register_states() {
  std::uint32_t low, high;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return std::uint64_t{high} << 32 | low;
}

SimdWidth widest_supported() {
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return SimdWidth::Sse2;
  if (!(c & bit_OSXSAVE) || !(c & bit_AVX) || !(c & bit_FMA)) return SimdWidth::Sse2;
  // xgetbv faults unless OSXSAVE is set, so this read must stay after the check above.
  const std::uint64_t states = saved_register_states();
  constexpr std::uint64_t kSseAndYmm = 0x6, kZmmAndMasks = 0xE0;
  if ((states & kSseAndYmm) != kSseAndYmm) return SimdWidth::Sse2;
  // Leaf 7 overwrites a to d, so the leaf 1 bits in c must be tested before this.
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d) || !(b & bit_AVX2)) return SimdWidth::Sse2;
  constexpr unsigned kAvx512 = bit_AVX512F | bit_AVX512DQ | bit_AVX512BW | bit_AVX512VL;
  if ((b & kAvx512) == kAvx512 && (states & kZmmAndMasks) == kZmmAndMasks) {
    return SimdWidth::Avx512;
  }
  return SimdWidth::Avx2;
}
#else
SimdWidth widest_supported() {
  // The system's answer covers both the processor and its saving of the XMM
  // registers on a thread switch.
  return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) ? SimdWidth::Sse2
                                                                     : SimdWidth::None;
}
#endif

SimdWidth cap_from_environment() {
  const char* cap = std::getenv("KORVA_FAST_PATHS");
  if (cap == nullptr) return SimdWidth::Avx512;
  if (std::strcmp(cap, "off") == 0) return SimdWidth::None;
  if (std::strcmp(cap, "sse2") == 0) return SimdWidth::Sse2;
  if (std::strcmp(cap, "avx2") == 0) return SimdWidth::Avx2;
  return SimdWidth::Avx512;
}

}  // namespace

SimdWidth widest_usable_simd() {
  const SimdWidth supported = widest_supported(), cap = cap_from_environment();
  // The enumerators rise with width, so a cap of Sse2 on an Avx512 machine gives Sse2.
  return cap < supported ? cap : supported;
}

SseScope::SseScope(std::uint16_t x87_control_word) : saved_(_mm_getcsr()) {
  _mm_setcsr(sse_control(x87_control_word));
}

// Flags raised inside the scope are lost here, so they must be read before it ends.
SseScope::~SseScope() { _mm_setcsr(saved_); }

}  // namespace korva::fast
