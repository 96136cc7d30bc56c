// Where a family may take its SIMD fast path in place of its exact x87 path,
// and the SSE state that path runs under. Every check here errs towards the
// exact path: a fast path is taken only in the states listed below, for which
// it stores the same bits as the exact path.
//
// Guarded float32 additions and products (the kernel word masks everything
// and the guard clears the x87 flags at exit, so only the stored bits count):
// - Precision 53 or 64 bits: the sum or product of two float32 values is
//   rounded once to at least 2 * 24 + 2 bits and then to float32 by the store,
//   which is innocuous double rounding; an exact product even fits in 48 bits.
//   Subnormal sums are exact (both operands are multiples of the smallest
//   subnormal). So the SSE float32 operation under the same rounding mode, with
//   FTZ and DAZ off, gives the same value.
// - Precision 24 bits: the unit rounds with its own exponent range and the
//   store rounds again, so a result at or below the smallest normal can
//   differ; above it both are the one rounding of the exact result. Lanes whose
//   SSE result is nonzero and at most 2^-126 in magnitude send their block to
//   the exact path (under every precision, which costs nothing).
// - The reserved precision setting (01) takes the exact path.
// - NaNs: one NaN operand comes back quieted with its sign and payload on both
//   units, and invalid operations give the same default NaN; for two NaN
//   operands the unit keeps the larger significand where SSE keeps the first,
//   so such lanes send their block to the exact path.
// Compiled float loops (Sub_S, NegateAndMpy_S_1, NegateAndDiv_S_1, Negate_S,
// Add_D, Mpy_D), which must also fault where the exact loop faults and leave
// the same x87 flags:
// - Only while the caller's word masks denormal, underflow and inexact (the
//   unit faults even on storing an exact subnormal when underflow is
//   unmasked); invalid, zero-divide and overflow may be unmasked.
// - float32 under any precision but the reserved one; float64 under 53-bit
//   precision in any rounding mode, or 64-bit precision with directed
//   rounding (rounding twice in one direction is rounding once). 64-bit
//   precision to nearest rounds some near-midpoint products and sums
//   differently, and 24-bit precision rounds a float64 to 24 bits: both take
//   the exact path.
// - Chunks of elements run in SSE with every exception masked and DAZ off. A
//   chunk is stored only when SSE raised nothing but inexact (so no operand
//   was subnormal: that raises denormal) and no result is a NaN, an infinity,
//   subnormal or the smallest normal (so no operand was a NaN, and an
//   infinite operand gave a zero, as on the unit, which raises nothing for
//   it either). Then every value lies in the normal range, where the unit's
//   rounding (at the precision, then at the store) gives the SSE result, and
//   the unit raises inexact exactly when the stored value differs from the
//   exact one, which is when SSE does. Stored chunks that were inexact raise
//   the x87 inexact flag.
// - At the first chunk that fails, the caller's MXCSR comes back and the exact
//   loop runs from the chunk's first element to the end, so it stores what
//   the exact loop stores and faults at the same element.
// int16 products are integer work, the same on any unit. The cursor
// multiplications (dbMpy1, dbMpy3) always take the exact path.
//
// Each path is chosen once a call, from the control word in force: inside the
// guard that is the kernel word, read back from the unit.
//
// Operands: a source either is the destination or lies wholly apart from it;
// any other overlap makes the exact path a running recurrence and takes it.
// No vector is read past its last element: the elements after the last whole
// block go through the exact path.
#pragma once

#include <cstdint>

#include "frame/TypeDefs.h"

// SSE2 code on 32-bit Windows: the instructions need the target attribute,
// and the functions the library's own code calls into realign the stack, for
// a host keeps it only 4-byte aligned while the compiler spills SSE values
// to it as aligned 16-byte operands.
#if defined(__x86_64__)
#define KORVA_SSE2
#define KORVA_SSE2_ENTRY
#else
#define KORVA_SSE2 __attribute__((target("sse2")))
#define KORVA_SSE2_ENTRY __attribute__((target("sse2"), force_align_arg_pointer))
#endif

namespace korva::fast {

// Whether SSE2 may run: always on x86-64; on 32-bit Windows when the
// processor has it and the system saves its registers.
bool sse2_available();

// Whether a source vector of count >= 1 elements is the destination itself or
// shares no byte with it.
template <class T>
inline bool same_or_apart(const T* source, const T* dest, int32 count) {
  if (count < 1) return false;
  const auto s = reinterpret_cast<std::uintptr_t>(source);
  const auto d = reinterpret_cast<std::uintptr_t>(dest);
  const std::uintptr_t bytes = static_cast<std::uintptr_t>(count) * sizeof(T);
  return s == d || s + bytes <= d || d + bytes <= s;
}

// Whether a guarded float32 addition or product may run in SSE under this
// kernel word: precision control 00 (24 bits), 10 (53) or 11 (64), not the
// reserved 01.
inline bool guarded_float32_fast(std::uint16_t kernel_word) {
  return ((kernel_word >> 8) & 3) != 1 && sse2_available();
}

// The caller's word decides whether a compiled loop over T may take its fast
// path; and a caller whose status word already holds an exception its word
// unmasks gets the exact loop, which raises it at its first x87 instruction.
inline constexpr std::uint16_t kDenormalUnderflowInexactMasks = 0x0032;
inline constexpr std::uint16_t kErrorSummary = 0x0080;

inline std::uint16_t x87_status_word() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw));
  return sw;
}

template <class T>
inline bool compiled_loop_fast(std::uint16_t cw) {
  const unsigned precision = (cw >> 8) & 3, rounding = (cw >> 10) & 3;
  const bool words_agree =
      sizeof(T) == 4 ? precision != 1 : precision == 2 || (precision == 3 && rounding != 0);
  return (cw & kDenormalUnderflowInexactMasks) == kDenormalUnderflowInexactMasks && words_agree &&
         (x87_status_word() & kErrorSummary) == 0 && sse2_available();
}

// The MXCSR a fast path runs with (below).
inline std::uint32_t sse_control(std::uint16_t x87_control_word) {
  constexpr std::uint32_t kAllSseExceptionsMasked = 0x1F80;
  return kAllSseExceptionsMasked | ((x87_control_word >> 10) & 3u) << 13;
}

// Sets the x87 inexact flag, as the exact loop would for an element it
// rounded: one inexact division (1/3), with inexact masked by the caller.
inline void raise_x87_inexact() {
  static const float32 three = 3.0f;
  asm volatile("fld1\n\tfdivs %0\n\tfstp %%st(0)" : : "m"(three) : "memory");
}

// MXCSR for a fast path: every exception masked, FTZ and DAZ off, the
// rounding of the x87 control word (both encode nearest, down, up, toward
// zero alike). The caller's MXCSR, sticky flags included, is back when the
// scope ends.
class SseScope {
 public:
  KORVA_SSE2 explicit SseScope(std::uint16_t x87_control_word);
  KORVA_SSE2 ~SseScope();
  SseScope(const SseScope&) = delete;
  SseScope& operator=(const SseScope&) = delete;

 private:
  std::uint32_t saved_;
};

}  // namespace korva::fast
