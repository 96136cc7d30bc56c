// Element-wise functions: absolute value, logarithm, sine and cosine, square root and square.
// The element operations and the loop shapes the exports need beyond those of
// Arithmetic.h: source to destination, and conditional on a comparison with 0.
#pragma once

#include <cstdint>

#include "frame/TypeDefs.h"
#include "frame/X87.h"
#include "vector_math/Arithmetic.h"

namespace korva::vector_math {

// |x|. Integers are widened to 32 bits and negated when negative; the low bits
// are kept, so the most negative value wraps back to itself. Floats go through
// the unit like a negation: a signalling NaN is quieted and raises invalid.
struct Magnitude {
  x87::Ext operator()(x87::Ext x) const { return x87::abs(x); }
  template <class I>
  I operator()(I x) const {
    const auto widened = static_cast<std::uint32_t>(static_cast<int32>(x));
    return static_cast<I>(x < 0 ? 0u - widened : widened);
  }
};
struct Square {
  x87::Ext operator()(x87::Ext x) const { return x * x; }
};
struct SquareRoot {
  x87::Ext operator()(x87::Ext x) const { return x87::sqrt(x); }
};
struct Sine {
  x87::Ext operator()(x87::Ext x) const { return x87::sin(x); }
};
struct Cosine {
  x87::Ext operator()(x87::Ext x) const { return x87::cos(x); }
};
// log10(2) × log2(x) by the unit's scaled logarithm.
struct Log10 {
  x87::Ext operator()(x87::Ext x) const { return x87::scaled_log2(x87::log10_of_2(), x); }
};

// Which elements the logarithms replace, by their comparison with 0: the
// guarded kernels all but ±0 and NaN, the compiled loops only those above 0.
struct NonzeroNumber {
  bool operator()(x87::Order o) const { return o == x87::Order::Less || o == x87::Order::Greater; }
};
struct AboveZero {
  bool operator()(x87::Order o) const { return o == x87::Order::Greater; }
};

// dest[i] := op(src[i]). Element i is read before it is written, so dest may
// be src.
template <x87::Sync S, class T, class Op>
void transform_into(const T* src, T* dest, int32 count, Op op) {
  for (int32 i = 0; i < count; ++i) put<S>(dest[i], op(operand(src[i])));
}

// dest[i] := op(src[i]) where take(src[i] compared with 0) holds; other
// elements of dest are not written. A compiled loop waits after the
// comparison, so a NaN raises at its own element even when nothing is stored.
template <x87::Sync S, class T, class Take, class Op>
void transform_where(const T* src, T* dest, int32 count, Take take, Op op) {
  for (int32 i = 0; i < count; ++i) {
    const x87::Ext x = operand(src[i]);
    if (take(x87::compare_with_zero<S>(x))) x87::store<S>(dest[i], op(x));
  }
}

// cosine_out[i] := cos(vector[i]) and vector[i] := sin(vector[i]), both from
// one evaluation, the cosine stored first: when the two are the same vector
// the sine is what remains.
template <x87::Sync S, class T>
void sine_and_cosine(T* vector, T* cosine_out, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    const x87::SinCos r = x87::sincos(operand(vector[i]));
    x87::store<S>(cosine_out[i], r.cos);
    x87::store<S>(vector[i], r.sin);
  }
}

// The count of the logarithms that read it as unsigned: one of 2^31 or more
// cannot describe a real vector and does nothing.
inline int32 unsigned_count(std::uint32_t count) {
  return count > 0x7FFFFFFFu ? 0 : static_cast<int32>(count);
}

}  // namespace korva::vector_math
