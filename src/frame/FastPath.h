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
//   SSE result is nonzero and at most 2^-126 in magnitude go to the exact path.
// - The reserved precision setting (01) takes the exact path.
// - NaNs: one NaN operand comes back quieted with its sign and payload on both
//   units, and invalid operations give the same default NaN; for two NaN
//   operands the unit keeps the larger significand where SSE keeps the first,
//   so lanes with a NaN operand go to the exact path.
// - In AVX-512 each operation carries the rounding and suppresses every
//   exception, so the kernel neither reads nor sets the MXCSR (6 to 7 ns a
//   call); FTZ and DAZ still act on such operations, so a caller running
//   either gets the kernel under an MXCSR of its own as in the other widths.
// Compiled float loops (Sub_S, NegateAndMpy_S_1, NegateAndDiv_S_1, Negate_S,
// Add_D, Mpy_D, dbMpy1, dbMpy3), which must also fault where the exact loop
// faults and leave the same x87 flags:
// - Only while the caller's word masks denormal, underflow and inexact (the
//   unit faults even on storing an exact subnormal when underflow is
//   unmasked); invalid, zero-divide and overflow may be unmasked.
// - float32 under any precision but the reserved one; float64 under 53-bit
//   precision in any rounding mode, or 64-bit precision with directed
//   rounding (rounding twice in one direction is rounding once). 24-bit
//   precision rounds a float64 to 24 bits: the exact path.
// - float64 under 64-bit precision, rounding to nearest: the unit rounds the
//   exact result e to 64 bits, then to 53 at the store, which differs from one
//   rounding only where the first lands on a 53-bit midpoint that e is not, so
//   only where e lies within 2^-11 half-ulps of one. The SSE result s and its
//   exact error (s + err = e: TwoSum for sums, a fused multiply-subtract for
//   products) find those lanes: |err| of at least (1 - 2^-11) half an ulp of s
//   and below half an ulp (an exact tie rounds alike on both units) goes to
//   the exact loop alone (a fused first test marks the lanes that may be, and
//   the precise test also sends marked lanes with |s| below 2^-900), and so do
//   whole blocks where an error term lost bits to underflow (the underflow
//   flag: an inexact error term is tiny) or where a sum's error term overflows
//   (the overflow flag). That includes the one midpoint above the largest
//   value, where the unit overflows and SSE does not. Such an element is
//   inexact itself, as the exact loop's would be. The error terms are exact,
//   so a nonzero one means an inexact result. A sum of operands whose
//   exponents lie at most 10 apart spans at most 64 bits, exact in the unit:
//   only blocks with operands farther apart need the sums' error terms. These
//   tests run in AVX2 and AVX-512 only: SSE2 has no fused multiply-add
//   (products need splitting into halves) and compares exponents in 32-bit
//   lanes, and there the tests took two to four times as long as the exact
//   loop, which runs instead (so the 32-bit DLL under such a word).
// - Blocks of elements run in SSE with every exception masked and DAZ off. A
//   block is stored only when no result is a NaN, an infinity or the largest
//   value (what could fault), and for a negation also none subnormal or the
//   smallest normal (its subnormal operand gives a subnormal result and no
//   flag). Products under the midpoint tests store up to their first NaN or
//   infinity instead, which those tests mark and send to the exact loop;
//   rounding to nearest, a largest value overflows in the unit only near the
//   midpoint above it, which they mark too. What else the operands raise shows
//   in the MXCSR flags: denormal for a subnormal operand, underflow for a tiny
//   inexact result (a zero product or quotient of nonzero operands too). Both
//   units detect tininess after rounding, and the unit's rounding of a tiny
//   result (at the precision, then on the store) can differ from SSE's one
//   only where SSE's is inexact; a tiny exact result is the same value,
//   raising nothing on either. Reading the flags waits for every operation in
//   flight, so they are read at doubling intervals of blocks (carried from one
//   call to the next, as they change no outcome); any flag but inexact sends
//   the blocks since the last read back to the exact loop, what they overwrote
//   put back first (a copy is kept where the destination is a source), and the
//   exact loop stores their elements again and raises their flags. They cannot
//   fault: their results passed, so the unit raises no unmasked exception on
//   them (denormal and underflow are masked). For the stored blocks no operand
//   was a NaN or subnormal, an infinite operand gave a zero (raising nothing
//   on either unit), no result was tiny and inexact, so the unit's rounding
//   gives the SSE result, and the unit raises inexact exactly when the stored
//   value differs from the exact one, which is when SSE does: the error terms
//   or the MXCSR inexact flag tell. Negations are never inexact. Before the
//   exact loop runs, and at the end, stored blocks that were inexact raise the
//   x87 inexact flag.
// - A block that fails goes through the exact loop under the caller's MXCSR,
//   which stores what the exact loop stores and faults at the same element;
//   if it does not fault, the fast path goes on after it.
// int16 products are integer work, the same on any unit.
//
// Each path is chosen once a call: a compiled loop's from the caller's word,
// a guarded kernel's from the kernel word its guard derived from the module
// word (loaded into the unit only if the exact path runs).
//
// Operands: a source either is the destination or lies wholly apart from it;
// any other overlap makes the exact path a running recurrence and takes it. A
// cursor variable of dbMpy1 or dbMpy3 inside any of the vectors (a store there
// moves the cursor) takes the exact path too. No vector is read or written
// past its last element. A large destination apart from the sources is
// written with streaming stores, fenced before anything else is stored
// (kStreamingBytes in vector_math/ArithmeticBlocks.h). A smaller one is
// written as the results come, before their step is judged, where the word
// they are judged under masks every exception (always for a guarded kernel)
// and no midpoint test runs: a step that fails then faults nowhere, and the
// exact path stores all of it again from the unchanged sources.
//
// Widths: SSE2 everywhere (the 32-bit DLL where the processor has it); on
// x86-64 AVX2 with FMA, and AVX-512 (F, BW, DQ, VL), where the processor has
// them and the system saves their registers (OSXSAVE, XCR0). The environment
// variable KORVA_FAST_PATHS caps the width for the process: "off" (exact paths
// only), "sse2", "avx2"; anything else leaves it at the widest.
#pragma once

#include <cstdint>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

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

// The widest SIMD the fast paths use in this process (see above), found once;
// inline, as every fast call asks.
enum class SimdWidth { None, Sse2, Avx2, Avx512 };
SimdWidth widest_usable_simd();
inline SimdWidth simd_width() {
  static const SimdWidth width = widest_usable_simd();
  return width;
}

// Whether SSE2 may run: on x86-64 unless fast paths are off; on 32-bit
// Windows when the processor has it and the system saves its registers.
inline bool sse2_available() { return simd_width() >= SimdWidth::Sse2; }

// Whether a source vector of count >= 1 elements is the destination itself or
// shares no byte with it.
template <class T>
inline bool same_or_apart(const T* source, const T* dest, int32 count) {
  if (count < 1) return false;
  const std::uint64_t s = reinterpret_cast<std::uintptr_t>(source);
  const std::uint64_t d = reinterpret_cast<std::uintptr_t>(dest);
  const std::uint64_t bytes = static_cast<std::uint64_t>(count) * sizeof(T);
  return s == d || s + bytes <= d || d + bytes <= s;
}

// Whether the object at p lies wholly outside the count elements from start.
template <class T, class U>
inline bool outside(const U* p, const T* start, int32 count) {
  const std::uint64_t object = reinterpret_cast<std::uintptr_t>(p);
  const std::uint64_t s = reinterpret_cast<std::uintptr_t>(start);
  return object + sizeof(U) <= s || s + static_cast<std::uint64_t>(count) * sizeof(T) <= object;
}

// Whether a guarded float32 addition or product may run in SSE under this
// kernel word: precision control 00 (24 bits), 10 (53) or 11 (64), not the
// reserved 01; and whether tiny results need the exact path (24 bits).
inline bool guarded_float32_fast(std::uint16_t kernel_word) {
  return ((kernel_word >> 8) & 3) != 1 && sse2_available();
}
inline bool tiny_float32_results_differ(std::uint16_t kernel_word) {
  return ((kernel_word >> 8) & 3) == 0;
}

// The caller's word decides whether a compiled loop over T may take its fast
// path; and a caller whose status word already holds an exception its word
// unmasks gets the exact loop, which raises it at its first x87 instruction.
inline constexpr std::uint16_t kErrorSummary = 0x0080;

inline std::uint16_t x87_status_word() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw));
  return sw;
}

// Whether the status word holds an exception the caller's word cw unmasks.
// Under a word that masks all six there is none, and reading the status word
// costs as much as a short loop: every load of a word (fldcw, fldenv,
// fxrstor) sets the summary bit from the flags it unmasks, and fldcw faults
// first if one is pending.
inline bool unmasked_exception_pending(std::uint16_t cw) {
  return !x87::masks_every_exception(cw) && (x87_status_word() & kErrorSummary) != 0;
}

// How a compiled loop over T may take its fast path under the caller's word
// cw: not at all, with the checks on flags and ranges, or with the midpoint
// test too (float64, 64-bit precision, rounding to nearest; AVX2 and
// AVX-512). A caller whose status word already holds an exception its word
// unmasks gets the exact loop, which raises it at its first x87 instruction.
enum class LoopPath { Exact, Checked, CheckedWithMidpoints };

template <class T>
inline LoopPath compiled_loop_path(std::uint16_t cw) {
  const unsigned precision = (cw >> 8) & 3, rounding = (cw >> 10) & 3;
  if ((cw & x87::kPrecisionUnderflowDenormalMasks) != x87::kPrecisionUnderflowDenormalMasks ||
      precision == 1 || unmasked_exception_pending(cw) || !sse2_available()) {
    return LoopPath::Exact;
  }
  if (sizeof(T) == 4 || precision == 2 || (precision == 3 && rounding != 0)) {
    return LoopPath::Checked;
  }
  return precision == 3 && simd_width() >= SimdWidth::Avx2 ? LoopPath::CheckedWithMidpoints
                                                           : LoopPath::Exact;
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
// Sets the x87 denormal flag, as the exact loop's load of a subnormal
// operand would, with denormal operands masked by the caller.
inline void raise_x87_denormal() {
  static const float32 smallest = 0x1p-149f;
  asm volatile("flds %0\n\tfstp %%st(0)" : : "m"(smallest) : "memory");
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
