// Element-wise arithmetic: the loop shapes and element operations behind the
// scalar and vector arithmetic exports. One template serves every element
// type; the store policy decides between a compiled loop (waits for the FPU
// after each element) and a guarded kernel (does not).
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::vector_math {

// Floating elements enter the x87 unit exactly; integers stay integers.
// Operands are taken by reference: on 32-bit x86 a float copied by value may
// travel through the x87 unit, which would raise for a signalling NaN and
// quiet it before its element is reached.
template <class T>
inline auto operand(const T& x) {
  if constexpr (std::is_floating_point_v<T>) {
    return x87::load(x);
  } else {
    return x;
  }
}

template <x87::Sync S, class T, class V>
inline void put(T& dest, V value) {
  if constexpr (std::is_same_v<V, x87::Ext>) {
    x87::store<S>(dest, value);
  } else {
    dest = value;
  }
}

// The operations, named by the formula they compute on (x, y) with x the
// first operand of the export. x87 operand order matters only for which NaN an
// operation on two NaNs keeps, so each follows its formula.
struct Multiply {  // x × y; int16 keeps the low 16 bits of the product
  x87::Ext operator()(x87::Ext x, x87::Ext y) const { return x * y; }
  int16 operator()(int16 x, int16 y) const {
    return static_cast<int16>(static_cast<std::uint16_t>(x * y));
  }
};
struct Add {  // x + y
  x87::Ext operator()(x87::Ext x, x87::Ext y) const { return x + y; }
};
struct AddTo {  // y + x
  x87::Ext operator()(x87::Ext x, x87::Ext y) const { return y + x; }
};
struct SubtractFrom {  // y − x
  x87::Ext operator()(x87::Ext x, x87::Ext y) const { return y - x; }
};
struct NegatedQuotient {  // (−y) / x: the negation first, one rounding at the store
  x87::Ext operator()(x87::Ext x, x87::Ext y) const { return -y / x; }
};
struct NegatedProduct {  // (−y) × x
  x87::Ext operator()(x87::Ext x, x87::Ext y) const { return -y * x; }
};
struct Negate {
  x87::Ext operator()(x87::Ext y) const { return -y; }
};

// Binds a scalar (the export's argument) as the first operand, taken into the
// unit with each element.
template <class T, class Op>
inline auto with_first(const T& scalar, Op op) {
  return [&scalar, op](auto y) { return op(operand(scalar), y); };
}

// vector[i] := op(vector[i]).
template <x87::Sync S, class T, class Op>
void transform(T* vector, int32 count, Op op) {
  for (int32 i = 0; i < count; ++i) put<S>(vector[i], op(operand(vector[i])));
}

// dest[i] := op(a[i], b[i]). Both operands of element i are read before
// dest[i] is written, so dest may be a or b.
template <x87::Sync S, class T, class Op>
void combine(const T* a, const T* b, T* dest, int32 count, Op op) {
  for (int32 i = 0; i < count; ++i) put<S>(dest[i], op(operand(a[i]), operand(b[i])));
}

// The element at *cursor := scale × itself; then the cursor variable advances
// one element. The variable is read anew for every element.
template <x87::Sync S>
void multiply_at_cursor(const float64& scale, float64** cursor, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    float64* const p = *cursor;
    x87::store<S>(*p, operand(scale) * operand(*p));
    *cursor = p + 1;
  }
}

// *dest := *a × *b through three cursor variables, advanced in the order
// dest, a, b. Each variable ends one element further on per element even when
// the caller passes the same variable twice, so nothing past the elements the
// count covers is touched.
template <x87::Sync S>
void multiply_at_cursors(float64** cursor_a, float64** cursor_b, float64** cursor_dest,
                         int32 count) {
  for (int32 i = 0; i < count; ++i) {
    float64* const a = *cursor_a;
    float64* const b = *cursor_b;
    float64* const dest = *cursor_dest;
    x87::store<S>(*dest, operand(*a) * operand(*b));
    *cursor_dest = dest + 1;
    *cursor_a = a + 1;
    *cursor_b = b + 1;
  }
}

// The store policies of the two kinds of export body: a compiled loop waits
// for the FPU after every element, a guarded kernel does not.
inline constexpr x87::Sync kCompiledLoop = x87::Sync::PerElement;
inline constexpr x87::Sync kGuardedKernel = x87::Sync::None;

}  // namespace korva::vector_math
