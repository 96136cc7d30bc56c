// The real FFT steps and the completion of negative frequencies.
//
// A real signal of N samples is transformed as the N/2-point complex transform
// Z of z[n] = x[2n] + j·x[2n+1]; the finishing step unpacks Z into the N-point
// spectrum in place: it splits Z into E (transform of the even samples, bins
// 0 … N/2−1) and O (odd samples, bins N/2 … N−1), then runs one butterfly
// stage of span N over them.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/FpuGuard.h"
#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::spectral {

// Moves and sign flips of stored values go through integer registers: bit for
// bit, whatever the value (a signalling NaN stays signalling and raises
// nothing).
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T>
inline void copy_bits(T& dest, const T& source) {
  BitsOf<T> b;
  std::memcpy(&b, &source, sizeof b);
  std::memcpy(&dest, &b, sizeof b);
}
template <class T>
inline void copy_negated(T& dest, const T& source) {
  BitsOf<T> b;
  std::memcpy(&b, &source, sizeof b);
  b ^= BitsOf<T>{1} << (8 * sizeof b - 1);
  std::memcpy(&dest, &b, sizeof b);
}
template <class T>
inline void set_positive_zero(T& dest) {
  const BitsOf<T> zero = 0;
  std::memcpy(&dest, &zero, sizeof zero);
}

inline x87::Ext half(x87::Ext x) { return x / x87::load(int32{2}); }

// The imaginary part of an odd-part bin from Re[i] and Re[m]. The two forms
// differ in the sign of a zero result and under directed rounding.
struct MinuendFromMirror {  // (Re[m] − Re[i]) / 2
  x87::Ext operator()(x87::Ext re_i, x87::Ext re_m) const { return half(re_m - re_i); }
};
struct NegatedDifference {  // −(Re[i] − Re[m]) / 2
  x87::Ext operator()(x87::Ext re_i, x87::Ext re_m) const { return half(-(re_i - re_m)); }
};

// Even/odd decomposition of Z in place, bins 1 … N/4−1 and their mirrors; bins
// 0, N/4, N/2 and 3N/4 are left alone. Nothing happens for N < 8.
template <x87::Sync S, class T, class OddImaginary>
void split_even_odd(T* re, T* im, int32 n, OddImaginary odd_imaginary) {
  using x87::load;
  const int32 n2 = n / 2;
  const int32 n4 = n / 4;
  for (int32 i = 1; i < n4; ++i) {
    const int32 m = n2 - i;
    const int32 p = n2 + i;
    const int32 q = n - i;
    x87::store<S>(re[p], half(load(im[i]) + load(im[m])));
    copy_bits(re[q], re[p]);
    x87::store<S>(im[p], odd_imaginary(load(re[i]), load(re[m])));
    copy_negated(im[q], im[p]);
    x87::store<S>(re[i], half(load(re[i]) + load(re[m])));
    copy_bits(re[m], re[i]);
    x87::store<S>(im[i], half(load(im[i]) - load(im[m])));
    copy_negated(im[m], im[i]);
  }
}

// The four bins the decomposition leaves: E[0] and E[N/4] are real, O[0] and
// O[N/4] are the imaginary parts of Z there.
template <class T>
void place_edge_bins(T* re, T* im, int32 n) {
  if (n < 2) return;
  const int32 n2 = n / 2;
  const int32 n4 = n / 4;
  const auto n34 = static_cast<int32>(int64{3} * n / 4);
  copy_bits(re[n34], im[n4]);
  copy_bits(re[n2], im[0]);
  set_positive_zero(im[n34]);
  set_positive_zero(im[n2]);
  set_positive_zero(im[n4]);
  set_positive_zero(im[0]);
}

struct Rotation {
  x87::Ext re, im;
};

// The single-precision kernel keeps step, twiddle factor and products in
// registers: the unit's π under the kernel's rounding, one sine-cosine.
struct ExtendedTwiddle {
  static Rotation step(int32 n2) {
    const x87::SinCos sc = x87::sincos(x87::pi() / x87::load(n2));
    return {sc.cos, -sc.sin};
  }
  static x87::Ext kept(x87::Ext x) { return x; }
};

// The double-precision loop rounds step, twiddle factor and products to
// float64, like the complex transform's twiddle factor, and takes π as the
// extended value just below it.
template <x87::Sync S>
struct Float64Twiddle {
  static Rotation step(int32 n2) {
    const x87::Ext theta = x87::load(3.14159265358979323830L) / x87::load(n2);
    return {kept(x87::cos(theta)), kept(-x87::sin(theta))};
  }
  static x87::Ext kept(x87::Ext x) {
    float64 rounded;
    x87::store<S>(rounded, x);
    return x87::load(rounded);
  }
};

// The butterfly stage of span N over E and O: X[k] = E[k] + u·O[k],
// X[k+N/2] = E[k] − u·O[k], with u advanced by e^(−j·2π/N) after each k.
template <x87::Sync S, class T, class Twiddle>
void last_butterfly_stage(T* re, T* im, int32 n) {
  using x87::load;
  if (n < 2) return;  // no stage, and no π/0
  const int32 n2 = n / 2;
  const Rotation r = Twiddle::step(n2);
  x87::Ext u_re = load(int32{1});
  x87::Ext u_im = load(int32{0});
  for (int32 k = 0; k < n2; ++k) {
    const x87::Ext o_re = load(re[k + n2]);
    const x87::Ext o_im = load(im[k + n2]);
    const x87::Ext t_re = Twiddle::kept(o_re * u_re - o_im * u_im);
    const x87::Ext t_im = Twiddle::kept(o_re * u_im + o_im * u_re);
    x87::store<S>(re[k + n2], load(re[k]) - t_re);
    x87::store<S>(im[k + n2], load(im[k]) - t_im);
    x87::store<S>(re[k], load(re[k]) + t_re);
    x87::store<S>(im[k], load(im[k]) + t_im);
    const x87::Ext next_re = Twiddle::kept(u_re * r.re - u_im * r.im);
    u_im = Twiddle::kept(u_re * r.im + u_im * r.re);
    u_re = next_re;
  }
}

// FFT_Real_S_1: the decomposition under the caller's settings, the last stage
// as a guarded kernel. The guard is entered for any N, like every guarded
// export; below N = 2 nothing is written.
inline void finish_real_fft(float32* re, float32* im, int32 n) {
  split_even_odd<x87::Sync::PerElement>(re, im, n, MinuendFromMirror{});
  place_edge_bins(re, im, n);
  guarded([&] { last_butterfly_stage<x87::Sync::None, float32, ExtendedTwiddle>(re, im, n); });
}

// FFT_Real_D_1: all of it a compiled loop.
inline void finish_real_fft(float64* re, float64* im, int32 n) {
  constexpr x87::Sync kLoop = x87::Sync::PerElement;
  split_even_odd<kLoop>(re, im, n, NegatedDifference{});
  place_edge_bins(re, im, n);
  last_butterfly_stage<kLoop, float64, Float64Twiddle<kLoop>>(re, im, n);
}

// The decomposition alone, both element types.
template <class T>
void decompose_real_fft(T* re, T* im, int32 n) {
  split_even_odd<x87::Sync::PerElement>(re, im, n, NegatedDifference{});
}

// X[N−k] := conjugate of X[k] for k = 1 … N/2−1, N = 2^log2n; bins 0 and N/2
// are not touched. Nothing is written for log2n outside 0 … max_log2n.
template <int32 max_log2n, class T>
void mirror_negative_frequencies(T* re, T* im, int32 log2n) {
  static_assert(max_log2n <= 30, "N must fit an int32");
  if (log2n < 0 || log2n > max_log2n) return;
  const int32 n = int32{1} << log2n;
  for (int32 i = n / 2 + 1; i < n; ++i) {
    copy_bits(re[i], re[n - i]);
    copy_negated(im[i], im[n - i]);
  }
}

}  // namespace korva::spectral
