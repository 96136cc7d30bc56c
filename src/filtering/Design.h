// Filter and window design: the ideal band-pass, the windowed band-stop and
// the four classic windows. Compiled loops: every value is stored with the
// wait of the store policy, so an unmasked exception stops at the tap that
// raised it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::filtering {

// π as the extended value just below it, and its multiples formed the same way
// (exact bit patterns, whatever the rounding control says).
inline constexpr long double kPi = 0xC90FDAA22168C234p-62L;
inline constexpr long double kTwoPi = 0xC90FDAA22168C234p-61L;
inline constexpr long double kFourPi = 0xC90FDAA22168C234p-60L;
inline constexpr long double kSixPi = 0x96CBE3F9990E91A7p-59L;

inline constexpr float32 kZero = 0.0f;
inline constexpr float32 kHalf = 0.5f;
inline constexpr float32 kOne = 1.0f;
inline constexpr float32 kMinusOne = -1.0f;

template <class T>
inline x87::Ext ext(const T& x) {
  return x87::load(x);
}

// The ideal band-pass from lower to upper: taps for k = −M … M into
// coeffs[0 … 2M], M = (tap_count − 1) div 2. The in-phase form is
// (sin kU − sin kL)·(1/(kπ)), the quadrature form the same with cosines and a
// zero centre.
template <x87::Sync S>
void band_pass(int32 tap_count, float64* coeffs, const float64& upper, const float64& lower,
               bool quadrature) {
  // In 64 bits, so the smallest count cannot overflow.
  const int64 half_wide = (int64{tap_count} - 1) / 2;
  if (half_wide < 0) return;
  const int32 half = static_cast<int32>(half_wide);
  for (int32 k = -half; k <= half; ++k) {
    float64& tap = coeffs[k + half];
    if (k == 0) {
      x87::store<S>(tap, quadrature ? ext(kZero) : (ext(upper) - ext(lower)) / ext(kPi));
      continue;
    }
    const x87::Ext offset = ext(k);
    const x87::Ext reciprocal = ext(kOne) / (offset * ext(kPi));
    const x87::Ext difference = quadrature
                                    ? x87::cos(offset * ext(upper)) - x87::cos(offset * ext(lower))
                                    : x87::sin(offset * ext(upper)) - x87::sin(offset * ext(lower));
    x87::store<S>(tap, difference * reciprocal);
  }
}

// Whether storing v as a float32 overflows under the rounding control in
// force: the magnitude rounds, in that direction, to 2^128 or more. Tested on
// the bits, so nothing is raised and NaNs and infinities (which convert
// exactly) never count.
inline bool float32_store_overflows(const float64& v) {
  constexpr std::uint64_t kMagnitude = 0x7FFFFFFFFFFFFFFFu;
  constexpr std::uint64_t kInfinity = 0x7FF0000000000000u;
  constexpr std::uint64_t kLargest = 0x47EFFFFFE0000000u;   // the largest float32
  constexpr std::uint64_t kHalfStep = 0x47EFFFFFF0000000u;  // it plus half its last step
  constexpr std::uint64_t kTwoTo128 = 0x47F0000000000000u;
  const std::uint64_t image = std::bit_cast<std::uint64_t>(v);
  const std::uint64_t magnitude = image & kMagnitude;
  if (magnitude >= kInfinity) return false;
  const bool negative = (image >> 63) != 0;
  switch ((x87::control_word() >> 10) & 3) {
    case 0:  // to nearest
      return magnitude >= kHalfStep;
    case 1:  // down: away from zero for negative values
      return negative ? magnitude > kLargest : magnitude >= kTwoTo128;
    case 2:  // up
      return negative ? magnitude >= kTwoTo128 : magnitude > kLargest;
    default:  // toward zero
      return magnitude >= kTwoTo128;
  }
}

// dest := v rounded to float32, or ±3.4e38 where that conversion overflows.
template <x87::Sync S>
void store_saturated(float32& dest, const float64& v) {
  if (float32_store_overflows(v)) {
    const std::uint32_t sign =
        static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v) >> 32) & 0x80000000u;
    const std::uint32_t image = std::bit_cast<std::uint32_t>(kFloat32Replacement) | sign;
    std::memcpy(&dest, &image, sizeof dest);
  } else {
    x87::store<S>(dest, ext(v));
  }
}

// Whether s is ±0, by an ordered comparison as compiled code makes it: a NaN
// compares unordered (so not zero) and signals an invalid operation.
template <x87::Sync S>
bool is_zero(const float64& s) {
  return x87::compare_with_zero<S>(ext(s)) == x87::Order::Equal;
}

// The windowed band-stop from lower to upper: a low-pass to lower and a
// high-pass from upper, each normalised by its sum, added. Taps i = 0 … order
// with offsets k = i − order div 2.
//
// The low-pass half is never held in memory: each of its taps is a function
// of i alone, recomputed bit for bit wherever it is needed. The passes over it
// come in the order the whole vector would have been built in (every tap, then
// the sum, then every scaled tap, before the high-pass touches coeffs), so an
// unmasked exception surfaces at the same point with the same outputs written.
// Values are handed on through memory, never as function results, which would
// travel through the x87 unit on 32-bit x86.
template <x87::Sync S>
class BandStop {
 public:
  BandStop(const float64* window, const float64& upper, const float64& lower, int32 order)
      : window_(window), upper_(upper), lower_(lower), order_(order), centre_(order / 2) {}

  void run(float64* coeffs, float32* coeffs_single) {
    float64 tap;
    for (int64 i = 0; i <= order_; ++i) low_pass(tap, i);
    low_scaled_ = gain(low_gain_, kOne, [this](float64& t, int64 i) { low_pass(t, i); });
    if (low_scaled_) {
      for (int64 i = 0; i <= order_; ++i) scaled_low_pass(tap, i);
    }

    for (int64 i = 0; i <= order_; ++i) high_pass(coeffs[i], i);
    float64 high_gain;
    if (gain(high_gain, kMinusOne, [coeffs](float64& t, int64 i) { copy(t, coeffs[i]); })) {
      for (int64 i = 0; i <= order_; ++i) x87::store<S>(coeffs[i], ext(coeffs[i]) * ext(high_gain));
    }
    // Spectral inversion: the negated low-pass becomes a high-pass.
    x87::store<S>(coeffs[centre_], ext(coeffs[centre_]) + ext(kOne));

    for (int64 i = 0; i <= order_; ++i) {
      scaled_low_pass(tap, i);
      x87::store<S>(coeffs[i], ext(coeffs[i]) + ext(tap));
      store_saturated<S>(coeffs_single[i], coeffs[i]);
    }
  }

 private:
  static void copy(float64& dest, const float64& src) { std::memcpy(&dest, &src, sizeof dest); }

  int32 offset(int64 i) const { return static_cast<int32>(i - centre_); }

  // (sin(k·lower) × window) / k; lower × window at the centre.
  void low_pass(float64& tap, int64 i) const {
    const int32 k = offset(i);
    if (k == 0) {
      x87::store<S>(tap, ext(lower_) * ext(window_[i]));
    } else {
      x87::store<S>(tap, x87::sin(ext(k) * ext(lower_)) * ext(window_[i]) / ext(k));
    }
  }
  void scaled_low_pass(float64& tap, int64 i) const {
    low_pass(tap, i);
    if (low_scaled_) x87::store<S>(tap, ext(tap) * ext(low_gain_));
  }
  // (sin(k·upper) / k) × window; upper × window at the centre.
  void high_pass(float64& tap, int64 i) const {
    const int32 k = offset(i);
    if (k == 0) {
      x87::store<S>(tap, ext(upper_) * ext(window_[i]));
    } else {
      x87::store<S>(tap, x87::sin(ext(k) * ext(upper_)) / ext(k) * ext(window_[i]));
    }
  }
  // g := numerator / s rounded to float64, s the sum of the taps in index
  // order with each partial sum rounded to float64. False, g unset, when s is
  // zero: that normalisation is skipped.
  template <class Tap>
  bool gain(float64& g, const float32& numerator, Tap tap) const {
    float64 sum, t;
    x87::store<S>(sum, ext(kZero));
    for (int64 i = 0; i <= order_; ++i) {
      tap(t, i);
      x87::store<S>(sum, ext(sum) + ext(t));
    }
    if (is_zero<S>(sum)) return false;
    x87::store<S>(g, ext(numerator) / ext(sum));
    return true;
  }

  const float64* window_;
  const float64& upper_;
  const float64& lower_;
  const int32 order_;
  const int32 centre_;
  float64 low_gain_;
  bool low_scaled_ = false;
};

template <x87::Sync S>
void band_stop(int32 order, float64* coeffs, float32* coeffs_single, const float64* window,
               const float64& upper, const float64& lower) {
  if (order < 0) return;
  BandStop<S>(window, upper, lower, order).run(coeffs, coeffs_single);
}

// The four windows, w = a0 − a1·cos x + a2·cos 2x − a3·cos 3x with the
// terms a window has, evaluated left to right.
struct WindowShape {
  long double a[4];
  int terms;
};
inline constexpr WindowShape kWindowShapes[] = {
    {{0.5L, 0.5L}, 2},                              // Hann
    {{0.54L, 0.46L}, 2},                            // Hamming
    {{0.42L, 0.5L, 0.08L}, 3},                      // Blackman
    {{0.35875L, 0.48829L, 0.14128L, 0.01168L}, 4},  // Blackman-Harris
};
inline constexpr int32 kLongestWindow = 65536;  // the loop counts values in 16 bits

// dest[0 … length − 1] with x = 2π·i / (length − 1), 2x and 3x formed as
// 4π·i / (length − 1) and 6π·i / (length − 1). A single value would be 0/0,
// and no length beyond the 16-bit count or below 1 makes a window: all of
// them write nothing, as does an unknown type.
template <x87::Sync S>
void window(int32 length, float64* dest, int32 type) {
  if (length < 2 || length > kLongestWindow || type < 0 || type > 3) return;
  const WindowShape& shape = kWindowShapes[type];
  const long double* const multiples[] = {&kTwoPi, &kFourPi, &kSixPi};
  const int32 intervals = length - 1;
  for (int32 i = 0; i < length; ++i) {
    x87::Ext w = ext(shape.a[0]);
    for (int term = 1; term < shape.terms; ++term) {
      const x87::Ext angle = ext(i) * ext(*multiples[term - 1]) / ext(intervals);
      const x87::Ext part = ext(shape.a[term]) * x87::cos(angle);
      w = term % 2 ? w - part : w + part;
    }
    x87::store<S>(dest[i], w);
  }
}

}  // namespace korva::filtering
