// Plain long-double models of the real FFT steps and the spectrum
// conversions, evaluated by the x87 unit under the control word in force, as
// the expected values of bit-exactness tests. The sources are built with
// -frounding-math so that the compiler folds nothing under its own rounding.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "support/UnitMath.h"

namespace korva::test::model {

inline std::uint16_t rounding_control() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return (cw >> 10) & 3;
}

// π to the register's 64 bits: just below and just above the true value.
inline long double pi_below() {
  volatile long double v = 3.14159265358979323830L;
  return v;
}
inline long double pi_above() {
  volatile long double v = 3.14159265358979323851L;
  return v;
}
// The unit's π as the current rounding control rounds it: the bits beyond
// lie above one half, so nearest and up take the value above.
inline long double unit_pi() {
  const std::uint16_t rc = rounding_control();
  return rc == 0 || rc == 2 ? pi_above() : pi_below();
}

template <class T>
T flipped(T x) {
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  U b;
  std::memcpy(&b, &x, sizeof b);
  b ^= U{1} << (8 * sizeof b - 1);
  std::memcpy(&x, &b, sizeof b);
  return x;
}

enum class OddForm { MinuendFromMirror, NegatedDifference };

// The even/odd decomposition, bins 1 … N/4−1 and their mirrors.
template <class T>
void split(std::vector<T>& re, std::vector<T>& im, int n, OddForm form) {
  using L = long double;
  const int n2 = n / 2, n4 = n / 4;
  for (int i = 1; i < n4; ++i) {
    const int m = n2 - i, p = n2 + i, q = n - i;
    re[p] = unit::rounded<T>((L{im[i]} + L{im[m]}) / 2);
    re[q] = re[p];
    im[p] = form == OddForm::MinuendFromMirror ? unit::rounded<T>((L{re[m]} - L{re[i]}) / 2)
                                               : unit::rounded<T>(-(L{re[i]} - L{re[m]}) / 2);
    im[q] = flipped(im[p]);
    re[i] = unit::rounded<T>((L{re[i]} + L{re[m]}) / 2);
    re[m] = re[i];
    im[i] = unit::rounded<T>((L{im[i]} - L{im[m]}) / 2);
    im[m] = flipped(im[i]);
  }
}

// Copied as bytes: a float copied by value on 32-bit x86 may pass through the
// unit, which quiets a signalling NaN.
template <class T>
void edge_bins(std::vector<T>& re, std::vector<T>& im, int n) {
  const int n2 = n / 2, n4 = n / 4, n34 = 3 * n / 4;
  std::memcpy(&re[n34], &im[n4], sizeof(T));
  std::memcpy(&re[n2], &im[0], sizeof(T));
  im[n34] = im[n2] = im[n4] = im[0] = T{0};
}

// The last stage with step, twiddle factor and products in registers.
inline void extended_stage(std::vector<float>& re, std::vector<float>& im, int n) {
  using L = long double;
  const int n2 = n / 2;
  L s, c;
  unit::sincos(unit_pi() / n2, s, c);
  const L r_re = c, r_im = -s;
  L u_re = 1, u_im = 0;
  for (int k = 0; k < n2; ++k) {
    const L o_re = re[k + n2], o_im = im[k + n2];
    const L t_re = o_re * u_re - o_im * u_im;
    const L t_im = o_re * u_im + o_im * u_re;
    re[k + n2] = unit::rounded<float>(L{re[k]} - t_re);
    im[k + n2] = unit::rounded<float>(L{im[k]} - t_im);
    re[k] = unit::rounded<float>(L{re[k]} + t_re);
    im[k] = unit::rounded<float>(L{im[k]} + t_im);
    const L next_re = u_re * r_re - u_im * r_im;
    u_im = u_re * r_im + u_im * r_re;
    u_re = next_re;
  }
}

// The last stage with step, twiddle factor and products rounded to double.
inline void double_stage(std::vector<double>& re, std::vector<double>& im, int n) {
  using L = long double;
  const int n2 = n / 2;
  const L theta = pi_below() / n2;
  const double r_re = unit::rounded<double>(unit::cos(theta));
  const double r_im = unit::rounded<double>(-unit::sin(theta));
  double u_re = 1, u_im = 0;
  for (int k = 0; k < n2; ++k) {
    const L o_re = re[k + n2], o_im = im[k + n2];
    const double t_re = unit::rounded<double>(o_re * u_re - o_im * u_im);
    const double t_im = unit::rounded<double>(o_re * u_im + o_im * u_re);
    re[k + n2] = unit::rounded<double>(L{re[k]} - t_re);
    im[k + n2] = unit::rounded<double>(L{im[k]} - t_im);
    re[k] = unit::rounded<double>(L{re[k]} + t_re);
    im[k] = unit::rounded<double>(L{im[k]} + t_im);
    const double next_re = unit::rounded<double>(L{u_re} * r_re - L{u_im} * r_im);
    u_im = unit::rounded<double>(L{u_re} * r_im + L{u_im} * r_re);
    u_re = next_re;
  }
}

// The whole finishing step.
inline void finish(std::vector<float>& re, std::vector<float>& im, int n,
                   OddForm form = OddForm::MinuendFromMirror) {
  split(re, im, n, form);
  edge_bins(re, im, n);
  extended_stage(re, im, n);
}
inline void finish(std::vector<double>& re, std::vector<double>& im, int n,
                   OddForm form = OddForm::NegatedDifference) {
  split(re, im, n, form);
  edge_bins(re, im, n);
  double_stage(re, im, n);
}

template <class T>
T magnitude(T re, T im) {
  const long double x = re, y = im;
  return unit::rounded<T>(unit::sqrt(x * x + y * y));
}
template <class T>
T angle(T re, T im) {
  return unit::rounded<T>(unit::atan2(im, re));
}

// trunc(√(s / divisor)) with s the 32-bit sum of squares, which the caller
// keeps within the int32 range.
inline std::int64_t integer_magnitude(std::int64_t re, std::int64_t im, int divisor) {
  const auto s = static_cast<std::int32_t>(re * re + im * im);
  long double v = s;
  if (divisor != 1) v /= divisor;
  return static_cast<std::int64_t>(unit::sqrt(v));
}

}  // namespace korva::test::model
