// Searches for extremes, and thresholds. Every one is a compiled loop; the
// store policy is a parameter so that faster forms can be checked against
// these.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"
#include "vector_math/Arithmetic.h"

namespace korva::vector_math {

// Strict comparisons. Floats compare on the unit, signalling: an unordered
// pair (a NaN on either side) is less, never greater, and raises invalid where
// the caller unmasks it. Integers compare signed.
template <x87::Sync S>
struct Greater {
  bool operator()(int32 x, int32 y) const { return x > y; }
  bool operator()(x87::Ext x, x87::Ext y) const {
    return x87::compare<S>(x, y) == x87::Order::Greater;
  }
};
template <x87::Sync S>
struct Less {
  bool operator()(int32 x, int32 y) const { return x < y; }
  bool operator()(x87::Ext x, x87::Ext y) const {
    const x87::Order order = x87::compare<S>(x, y);
    return order == x87::Order::Less || order == x87::Order::Unordered;
  }
};

// The element itself: floats in the unit, integers as they are.
struct Value {
  template <class T>
  auto operator()(const T& x) const {
    return operand(x);
  }
};

// |x|, integers in 32 bits. The most negative integer's magnitude does not
// fit its type and counts as the type's largest value.
struct SaturatedMagnitude {
  template <class T>
  auto operator()(const T& x) const {
    if constexpr (std::is_floating_point_v<T>) {
      return x87::abs(x87::load(x));
    } else {
      const int32 largest = std::numeric_limits<T>::max();
      if (x < -largest) return largest;
      return x < 0 ? -int32{x} : int32{x};
    }
  }
};

// What the best keeps of a key it takes: the key itself, or the key rounded
// to float32 by a store to nearest (which raises overflow under the caller's
// masks for a magnitude beyond the float32 range).
struct Keep {
  template <class Key>
  Key operator()(Key key) const {
    return key;
  }
};
template <x87::Sync S>
struct KeepAsFloat32 {
  x87::Ext operator()(x87::Ext key) const {
    float32 held;
    x87::store_nearest_float32<S>(held, key);
    return x87::load(held);
  }
};

template <class Key>
struct Best {
  Key key;
  int32 index;
};

// Starts from (initial, index 0) and takes element i only when its key beats
// the best so far strictly, so of equal keys the first one stays.
template <class T, class Key, class KeyOf, class Beats, class Hold = Keep>
Best<Key> search(const T* vector, int32 count, Key initial, KeyOf key_of, Beats beats,
                 Hold hold = {}) {
  Best<Key> best{initial, 0};
  for (int32 i = 0; i < count; ++i) {
    const Key key = key_of(vector[i]);
    if (beats(key, best.key)) best = {hold(key), i};
  }
  return best;
}

// A key in the unit: float keys are there already, integers load exactly.
inline x87::Ext extended(x87::Ext x) { return x; }
inline x87::Ext extended(int32 x) { return x87::load(x); }

// An extended value as the float result type, rounded by a store under the
// caller's control word; integers as theirs (a best integer key always fits).
template <class R, x87::Sync S>
R result(x87::Ext x) {
  R r;
  x87::store<S>(r, x);
  return r;
}
template <class R, x87::Sync S>
R result(int32 x) {
  if constexpr (std::is_floating_point_v<R>) {
    return result<R, S>(extended(x));
  } else {
    return static_cast<R>(x);
  }
}

template <x87::Sync S, class T>
T max_value(const T* vector, int32 count) {
  return result<T, S>(search(vector, count, operand(T{0}), Value{}, Greater<S>{}).key);
}

template <x87::Sync S, class R, class T>
R max_magnitude(const T* vector, int32 count) {
  return result<R, S>(search(vector, count, operand(T{0}), SaturatedMagnitude{}, Greater<S>{}).key);
}

// float64 magnitudes are held as float32 and compared with that.
template <x87::Sync S>
float32 max_magnitude_held_as_float32(const float64* vector, int32 count) {
  return result<float32, S>(search(vector, count, operand(float32{0}), SaturatedMagnitude{},
                                   Greater<S>{}, KeepAsFloat32<S>{})
                                .key);
}

// The best magnitude rounded to the float32 nearest it (exact for int16 and
// float32 vectors).
template <x87::Sync S, class T>
float32 min_magnitude(const T* vector, int32 count, const T& initial) {
  float32 r;
  x87::store_nearest_float32<S>(
      r, extended(search(vector, count, operand(initial), SaturatedMagnitude{}, Less<S>{}).key));
  return r;
}

template <x87::Sync S, class T>
int32 max_index(const T* vector, int32 count, const T& initial) {
  return search(vector, count, operand(initial), Value{}, Greater<S>{}).index;
}

// Copies the value's bits, never its value: a float moved through the unit
// would have a signalling NaN quieted (and raise). The compiler moves a float
// argument through the unit even when it is read as an integer, so where the
// bits come from is hidden from it.
template <class T>
void copy_bits(T& dest, const T& value) {
  using Bits [[gnu::may_alias]] =
      std::conditional_t<sizeof(T) == 8, std::uint64_t,
                         std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
  static_assert(sizeof(Bits) == sizeof(T));
  const T* source = &value;
  asm("" : "+r"(source) : "m"(value));
  *reinterpret_cast<Bits*>(&dest) = *reinterpret_cast<const Bits*>(source);
}

// vector[i] := replacement, bit for bit, where beats(vector[i], threshold).
template <class T, class Beats>
void replace_where(T* vector, const T& threshold, const T& replacement, int32 count, Beats beats) {
  for (int32 i = 0; i < count; ++i) {
    if (beats(Value{}(vector[i]), Value{}(threshold))) copy_bits(vector[i], replacement);
  }
}

// vector[i] := fraction × vector[i] where vector[i] < threshold: floats
// rounded to their type; integers truncated toward zero to 64 bits, of which
// the low 16 or 32 are kept (a NaN or out-of-range product is invalid).
template <x87::Sync S, class T, class F>
void scale_below(T* vector, const T& threshold, const F& fraction, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    T& x = vector[i];
    if (!Less<S>{}(Value{}(x), Value{}(threshold))) continue;
    const x87::Ext product = x87::load(fraction) * x87::load(x);
    if constexpr (std::is_floating_point_v<T>) {
      x87::store<S>(x, product);
    } else {
      int64 truncated;
      x87::store_truncated<S>(truncated, product);
      x = static_cast<T>(static_cast<std::make_unsigned_t<T>>(truncated));
    }
  }
}

}  // namespace korva::vector_math
