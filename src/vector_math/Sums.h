// Sums, sums of squares, dot products and range sums.
// Three accumulators: a 32-bit integer that wraps, a variable of a float type
// rounded after every addition, and an x87 register rounded once at the end.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::vector_math {

// sum := sum + x: modulo 2^32 for an integer sum; for a float sum evaluated
// in extended precision and rounded to the sum's type when stored.
template <x87::Sync S, class R, class T>
inline void add_to(R& sum, const T& x) {
  if constexpr (std::is_integral_v<R>) {
    sum = static_cast<R>(static_cast<std::uint32_t>(sum) +
                         static_cast<std::uint32_t>(static_cast<int32>(x)));
  } else {
    x87::store<S>(sum, x87::load(sum) + x87::load(x));
  }
}

// The indices first, first + step, … up to last inclusive, counted in 64 bits
// so that a last near the int32 limit neither overflows nor wraps around.
template <class F>
inline void for_each_index(int64 first, int64 last, int step, F f) {
  for (int64 i = first; i <= last; i += step) f(i);
}

// 0 plus vector[0 … count − 1] in a running sum of type R.
template <x87::Sync S, class R, class T>
R sum_each_step(const T* vector, int32 count) {
  R sum = 0;
  for (int32 i = 0; i < count; ++i) add_to<S>(sum, vector[i]);
  return sum;
}

// vector[first], then vector[first + 1 … last] added to it. vector[first] is
// read whatever last is; it enters the sum through the unit like any element.
template <x87::Sync S, class T>
T sum_from_first(const T* vector, int32 first, int32 last) {
  T sum = 0;
  if constexpr (std::is_integral_v<T>) {
    sum = vector[first];
  } else {
    x87::store<S>(sum, x87::load(vector[first]));
  }
  for_each_index(int64{first} + 1, last, 1, [&](int64 i) { add_to<S>(sum, vector[i]); });
  return sum;
}

// *sum := 0, then vector[first], vector[first + step], … up to last added to
// it in place, each addition rounded to the type of *sum. Nothing is read when
// last < first.
template <x87::Sync S, class T>
void sum_range_into(const T* vector, int32 first, int32 last, int32 step, T& sum) {
  sum = 0;
  for_each_index(first, last, step, [&](int64 i) { add_to<S>(sum, vector[i]); });
}

// The terms of the extended sums: vector[i], vector[i]², a[i] × b[i]. A
// product of two float32 values is exact in extended precision.
template <class T>
struct Element {
  const T* vector;
  x87::Ext operator()(int32 i) const { return x87::load(vector[i]); }
};
template <class T>
struct SquaredElement {
  const T* vector;
  x87::Ext operator()(int32 i) const { return x87::load(vector[i]) * x87::load(vector[i]); }
};
template <class T>
struct Product {
  const T* a;
  const T* b;
  x87::Ext operator()(int32 i) const { return x87::load(a[i]) * x87::load(b[i]); }
};

// +0 plus term(0) … term(count − 1) in an x87 register, rounded once to the
// type of result.
template <x87::Sync S, class R, class Term>
void sum_extended(R& result, int32 count, Term term) {
  x87::Ext sum = x87::load(int32{0});
  for (int32 i = 0; i < count; ++i) sum = sum + term(i);
  x87::store<S>(result, sum);
}

// *sum := 0; then vector[first] and every second element after it up to last
// in an x87 register, under the caller's control word, rounded once into *sum.
// vector[first] is added even when last < first.
template <x87::Sync S, class T>
void sum_every_second_extended(const T* vector, int32 first, int32 last, T& sum) {
  sum = 0;
  x87::Ext total = x87::load(int32{0}) + x87::load(vector[first]);
  for_each_index(int64{first} + 2, last, 2, [&](int64 i) { total = total + x87::load(vector[i]); });
  x87::store<S>(sum, total);
}

}  // namespace korva::vector_math
