#include "frame/FastPath.h"

#include <xmmintrin.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace korva::fast {

bool sse2_available() {
#if defined(__x86_64__)
  return true;
#else
  // The system's answer covers both the processor and its saving of the XMM
  // registers on a thread switch.
  static const bool available = IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE);
  return available;
#endif
}

namespace {
constexpr std::uint32_t kAllSseExceptionsMasked = 0x1F80;
}

SseScope::SseScope(std::uint16_t x87_control_word) : saved_(_mm_getcsr()) {
  const std::uint32_t rounding = (x87_control_word >> 10) & 3u;
  _mm_setcsr(kAllSseExceptionsMasked | rounding << 13);
}

SseScope::~SseScope() { _mm_setcsr(saved_); }

}  // namespace korva::fast
