// The SIMD kernels of the arithmetic fast paths, one set per instruction set
// (ArithmeticSse2.cpp, ArithmeticAvx2.cpp, ArithmeticAvx512.cpp), as the
// dispatch in ArithmeticFast.cpp sees them. frame/FastPath.h says when each
// may run.
#pragma once

#include <cstdint>

#include "frame/TypeDefs.h"

namespace korva::vector_math::simd {

// op(x, y) with x the first operand (a[i] or the scalar) and y = b[i].
enum class Operation { Add, Multiply, SubtractFrom, NegatedQuotient, NegatedProduct, Negate };

// What a kernel checks before it stores a block:
// - NanOperands: guarded float32 kernels under 53- or 64-bit precision;
// - NanOperandsAndTinyResults: the same under 24-bit precision;
// - FlagsAndRange: compiled loops (the MXCSR flags and the results' range);
// - FlagsRangeAndMidpoints: float64 loops under 64-bit precision to nearest.
enum class Checks { NanOperands, NanOperandsAndTinyResults, FlagsAndRange, FlagsRangeAndMidpoints };

// dest[i] := op(first[i], second[i]), or op(*first, second[i]) for a scalar.
// cannot_fault: the word the kernel's results are judged under masks every
// exception (a guarded kernel's, or a compiled loop's caller's).
template <class T>
struct Operands {
  const T* first;
  bool scalar_first;
  const T* second;
  T* dest;
  bool cannot_fault = false;
};

// How far a kernel went: it stored elements from its start up to `next`;
// the `exact` elements from there go through the exact path, after which the
// kernel may go on. `inexact`: a stored result was inexact. `read_interval`:
// the steps between reads of the flags a compiled loop's kernel starts with
// (each read waits for the work in flight), kept from one start to the next.
struct Progress {
  int32 next;
  int32 exact;
  bool inexact;
  int32 read_interval = 1;
};

// A kernel runs one operation under one set of checks from element `from` to
// `count` under `mxcsr` (every exception masked, FTZ and DAZ off, the x87
// rounding), sets its progress (reading its read_interval first), and gives
// the caller's MXCSR back before it returns; a guarded kernel whose
// instructions carry that rounding and raise no flag leaves the MXCSR alone.
// (A returned struct would pass through memory in halves the caller then
// reads whole, which stalls the store forwarding.)
template <class T>
using Kernel = void (*)(const Operands<T>&, int32 from, int32 count, std::uint32_t mxcsr,
                        Progress& progress);

// A set's kernels over T by checks and operation, null where it has none
// (the exact path runs): the dispatch picks one and calls it, and no kernel
// chooses among operations inside.
template <class T>
struct Kernels {
  static constexpr int kChecks = 4, kOperations = 6;
  Kernel<T> of[kChecks][kOperations];
  Kernel<T> at(Checks checks, Operation op) const {
    return of[static_cast<int>(checks)][static_cast<int>(op)];
  }
};

struct KernelSet {
  Kernels<float32> float32s;
  Kernels<float64> float64s;  // Add and Multiply
  // The operands in registers: through a struct in memory a short call
  // took a fifth longer (7.5 ns in place of 9 at 32 elements).
  void (*int16_products)(const int16* first, bool scalar_first, const int16* second, int16* dest,
                         int32 count);
};

const KernelSet& sse2_kernels();
#if defined(__x86_64__)
const KernelSet& avx2_kernels();
const KernelSet& avx512_kernels();
#endif

}  // namespace korva::vector_math::simd
