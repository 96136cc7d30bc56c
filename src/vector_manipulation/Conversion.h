// Sample-format conversion: element by element from a source into a separate
// destination, with fixed replacement values where the destination cannot hold
// a value. Which values need a replacement is read from the source's bits, so
// the decision raises nothing and does not depend on the caller's masks; the
// conversions themselves are x87 stores under the caller's control word, with
// the rounding each one names in place of the caller's.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::vector_manipulation {

template <class F>
using FloatBits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;

template <class F>
inline constexpr FloatBits<F> kSignBit = FloatBits<F>{1} << (8 * sizeof(F) - 1);

// The pattern without its sign. Magnitudes order like these integers, with
// every NaN above infinity.
template <class F>
inline FloatBits<F> magnitude_bits(const F& x) {
  FloatBits<F> b;
  std::memcpy(&b, &x, sizeof b);
  return b & ~kSignBit<F>;
}
template <class F>
inline bool is_negative(const F& x) {
  FloatBits<F> b;
  std::memcpy(&b, &x, sizeof b);
  return b & kSignBit<F>;
}
template <class F>
inline constexpr FloatBits<F> kInfinityBits =
    std::bit_cast<FloatBits<F>>(std::numeric_limits<F>::infinity());

template <class F>
inline bool is_nan(const F& x) {
  return magnitude_bits(x) > kInfinityBits<F>;
}
template <class F>
inline bool is_finite(const F& x) {
  return magnitude_bits(x) < kInfinityBits<F>;
}
// |x| ≥ limit, infinities included, NaNs not.
template <class F>
inline bool magnitude_at_least(const F& x, F limit) {
  return !is_nan(x) && magnitude_bits(x) >= std::bit_cast<FloatBits<F>>(limit);
}

// Stored, by the sign of the source, in place of a value the type cannot hold.
template <class T>
inline T replacement(bool negative) {
  if constexpr (std::is_same_v<T, int16>) {
    return negative ? kInt16Lower : kInt16Upper;
  } else if constexpr (std::is_same_v<T, int32>) {
    return negative ? kInt32Lower : kInt32Upper;
  } else {
    static_assert(std::is_same_v<T, float32>);
    const std::uint32_t pattern = std::bit_cast<std::uint32_t>(kFloat32Replacement);
    return std::bit_cast<float32>(negative ? pattern | kSignBit<float32> : pattern);
  }
}

template <class I>
inline bool holds(int64 t) {
  return t >= std::numeric_limits<I>::min() && t <= std::numeric_limits<I>::max();
}

// x (a NaN, an infinity or a magnitude of 2^63 or more) has no integer form:
// converting it is an invalid operation under the caller's word, which faults
// here where unmasked. Masked, the integer indefinite has all low bits 0.
template <x87::Sync S, class F>
inline void signal_invalid_conversion(const F& x) {
  int32 indefinite;  // no such x fits an int32, not even -2^63
  x87::store_rounded<S>(indefinite, x87::load(x));
}

// Every source value has an exact form in the destination: integers widen,
// floats pass through the unit (a signalling NaN raises invalid and arrives
// quiet).
struct ExactConversion {
  template <x87::Sync S, class From, class To>
  static void put(const From& x, To& dest) {
    if constexpr (std::is_integral_v<To>) {
      dest = x;
    } else {
      x87::store<S>(dest, x87::load(x));
    }
  }
};

// Rounded to nearest, ties to even, whatever the caller's rounding control.
struct RoundedToNearest {
  template <x87::Sync S, class From, class To>
  static void put(const From& x, To& dest) {
    x87::store_nearest<S>(dest, x87::load(x));
  }
};

// float32 to an integer: truncated toward zero to an int64, replaced outside
// the destination's range. A NaN stores 0, like the low bits of the
// indefinite.
struct TruncatedOrReplaced {
  template <x87::Sync S, class I>
  static void put(const float32& x, I& dest) {
    if (is_nan(x)) {
      signal_invalid_conversion<S>(x);
      dest = 0;
    } else if (magnitude_at_least(x, 0x1p63f)) {
      dest = replacement<I>(is_negative(x));
    } else {
      int64 t;
      x87::store_truncated<S>(t, x87::load(x));
      dest = holds<I>(t) ? static_cast<I>(t) : replacement<I>(is_negative(x));
    }
  }
};

// float64 to an integer: rounded to nearest, ties to even, replaced outside
// the destination's range. A NaN stores the negative replacement.
struct RoundedOrReplaced {
  template <x87::Sync S, class I>
  static void put(const float64& x, I& dest) {
    if (is_nan(x)) {
      signal_invalid_conversion<S>(x);
      dest = replacement<I>(true);
    } else if (magnitude_at_least(x, 0x1p63)) {
      dest = replacement<I>(is_negative(x));
    } else {
      int64 r;  // below 2^63 every float64 rounds to a value an int64 holds
      x87::store_nearest<S>(r, x87::load(x));
      dest = holds<I>(r) ? static_cast<I>(r) : replacement<I>(is_negative(x));
    }
  }
};

// float64 to float32, rounded to nearest, ties to even. A finite value whose
// rounding would overflow (2^128 - 2^103 and up) is replaced; infinities and
// NaNs stay what they are.
struct NarrowedOrReplaced {
  static constexpr float64 kOverflowThreshold = 0x1p128 - 0x1p103;

  template <x87::Sync S>
  static void put(const float64& x, float32& dest) {
    if (is_finite(x) && magnitude_at_least(x, kOverflowThreshold)) {
      dest = replacement<float32>(is_negative(x));
    } else {
      x87::store_nearest<S>(dest, x87::load(x));
    }
  }
};

// float32 to int16: truncated toward zero to an int64, of which the low 16
// bits are kept (no clipping). A NaN, an infinity or a magnitude of 2^63 or
// more (-2^63 too) is an invalid operation; masked, it stores 0.
struct TruncatedWrapped {
  template <x87::Sync S>
  static void put(const float32& x, int16& dest) {
    if (is_nan(x) || magnitude_at_least(x, 0x1p63f)) {
      signal_invalid_conversion<S>(x);
      dest = 0;
    } else {
      int64 t;
      x87::store_truncated<S>(t, x87::load(x));
      dest = static_cast<int16>(t);
    }
  }
};

// dest[i] := src[i] converted, for i in 0 … count − 1.
template <x87::Sync S, class Conversion, class From, class To>
void convert(const From* src, To* dest, int32 count) {
  for (int32 i = 0; i < count; ++i) Conversion::template put<S>(src[i], dest[i]);
}

}  // namespace korva::vector_manipulation
