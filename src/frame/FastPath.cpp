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

SseScope::SseScope(std::uint16_t x87_control_word) : saved_(_mm_getcsr()) {
  _mm_setcsr(sse_control(x87_control_word));
}

SseScope::~SseScope() { _mm_setcsr(saved_); }

}  // namespace korva::fast
