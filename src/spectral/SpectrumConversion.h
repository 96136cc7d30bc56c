// Magnitude spectra and polar conversion. All compiled loops: they run under
// the caller's control word and wait for the FPU after every store.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::spectral {

// √(re² + im²), all in extended precision; rounded once, when stored.
inline x87::Ext magnitude(x87::Ext re, x87::Ext im) { return x87::sqrt(re * re + im * im); }

// Both operands of element i are read before anything of it is stored, so the
// outputs may be the inputs (a conversion in place).
template <x87::Sync S, class T>
void cart_to_polar(const T* re, const T* im, T* magnitudes, T* angles, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    const x87::Ext x = x87::load(re[i]);
    const x87::Ext y = x87::load(im[i]);
    x87::store<S>(magnitudes[i], magnitude(x, y));
    x87::store<S>(angles[i], x87::atan2(y, x));
  }
}

// Cosine and sine are evaluated separately. An angle of magnitude 2^63 or
// more is out of their range and comes back unchanged from the unit, so the
// outputs are then angle × magnitude.
template <x87::Sync S, class T>
void polar_to_cart(const T* magnitudes, const T* angles, T* re, T* im, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    const x87::Ext r = x87::load(magnitudes[i]);
    const x87::Ext a = x87::load(angles[i]);
    x87::store<S>(re[i], x87::cos(a) * r);
    x87::store<S>(im[i], x87::sin(a) * r);
  }
}

template <x87::Sync S, class T>
void float_magnitudes(const T* re, const T* im, T* out, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    x87::store<S>(out[i], magnitude(x87::load(re[i]), x87::load(im[i])));
  }
}

// trunc(√(s / divisor)) with s = re² + im². Within the int32 range the sum is
// the 32-bit sum the host expects; beyond it the sum is kept exact (at most
// 2^63) and the result saturates at the type's largest value, so nothing
// wraps, and no negative square root or out-of-range store can fault.
template <int32 divisor, x87::Sync S, class T>
void integer_magnitudes(const T* re, const T* im, T* out, int32 count) {
  const auto square = [](T x) { return static_cast<std::uint64_t>(int64{x} * x); };
  constexpr auto kLargestSum = static_cast<std::uint64_t>(std::numeric_limits<int64>::max());
  for (int32 i = 0; i < count; ++i) {
    const std::uint64_t sum = square(re[i]) + square(im[i]);
    x87::Ext s = x87::load(static_cast<int64>(std::min(sum, kLargestSum)));
    if constexpr (divisor != 1) s = s / x87::load(divisor);
    int64 truncated;
    x87::store_truncated<S>(truncated, x87::sqrt(s));
    out[i] = static_cast<T>(std::min<int64>(truncated, std::numeric_limits<T>::max()));
  }
}

}  // namespace korva::spectral
