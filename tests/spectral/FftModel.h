// Step-by-step models of the FFT tables and the complex transform, written as
// plain long double code, and an accurate reference transform. The models
// run under the control word the test sets, like the exports; each rounding
// to the element type is a volatile store, so it happens on 32-bit x86 too.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/UnitMath.h"

namespace korva::test::fft_model {

// π with its significand cut after 64 bits.
inline constexpr long double kPiCut = 3.14159265358979323830L;

// Entries 1 … count; entry 0 is left as it is.
template <class T>
void make_tables(std::vector<T>& neg_sin, std::vector<T>& cos, int count) {
  for (int s = 1; s <= count; ++s) {
    const long double angle = kPiCut / (std::ldexp(1.0L, s) / 2.0L);
    cos[s] = unit::rounded<T>(unit::cos(angle));
    neg_sin[s] = unit::rounded<T>(-unit::sin(angle));
  }
}

inline std::vector<std::int32_t> reverse_table(int bits) {
  std::vector<std::int32_t> table(std::size_t{1} << bits);
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::int32_t r = 0;
    for (int b = 0; b < bits; ++b) r |= static_cast<std::int32_t>((i >> b) & 1) << (bits - 1 - b);
    table[i] = r;
  }
  return table;
}

// The transform as the steps describe it, with valid arguments only.
template <class T, class Index>
void transform(const T* src_re, const T* src_im, T* re, T* im, int n, int log2n, const Index* rev,
               const T* cos, const T* neg_sin) {
  for (int i = 0; i < n; ++i) {
    std::memcpy(&re[rev[i]], &src_re[i], sizeof(T));
    std::memcpy(&im[rev[i]], &src_im[i], sizeof(T));
  }
  for (int s = 1; s <= log2n; ++s) {
    const int span = 1 << s;
    const int half = span / 2;
    T w_re = 1;
    T w_im = 0;
    for (int p = 0; p < half; ++p) {
      for (int i = p; i <= n - 1; i += span) {
        const long double x_re = re[i + half];
        const long double x_im = im[i + half];
        const T t_re = unit::rounded<T>(x_re * w_re - x_im * w_im);
        const T t_im = unit::rounded<T>(x_re * w_im + x_im * w_re);
        re[i + half] = unit::rounded<T>(static_cast<long double>(re[i]) - t_re);
        im[i + half] = unit::rounded<T>(static_cast<long double>(im[i]) - t_im);
        re[i] = unit::rounded<T>(static_cast<long double>(re[i]) + t_re);
        im[i] = unit::rounded<T>(static_cast<long double>(im[i]) + t_im);
      }
      const long double q_re = cos[s];
      const long double q_im = neg_sin[s];
      const T next_re = unit::rounded<T>(w_re * q_re - w_im * q_im);
      const T next_im = unit::rounded<T>(w_re * q_im + w_im * q_re);
      w_re = next_re;
      w_im = next_im;
    }
  }
}

struct Complex {
  long double re = 0;
  long double im = 0;
};

// The DFT by a recursive radix-2 FFT in long double, twiddle factors from
// libm's sinl and cosl: accurate to far below float64 resolution.
void reference_fft(const Complex* in, Complex* out, std::size_t n, std::size_t stride,
                   const std::vector<Complex>& twiddles, std::size_t twiddle_stride);

// The spectrum of n points; direction −1 is the forward transform.
template <class T>
std::vector<Complex> reference_spectrum(const T* re, const T* im, std::size_t n,
                                        long double direction = -1) {
  std::vector<Complex> in(n), out(n), twiddles(n / 2 + 1);
  for (std::size_t i = 0; i < n; ++i) in[i] = {re[i], im[i]};
  const long double pi = 3.141592653589793238462643383279502884L;
  for (std::size_t k = 0; k < twiddles.size(); ++k) {
    const long double angle = 2 * pi * static_cast<long double>(k) / static_cast<long double>(n);
    twiddles[k] = {std::cos(angle), direction * std::sin(angle)};
  }
  reference_fft(in.data(), out.data(), n, 1, twiddles, 1);
  return out;
}

}  // namespace korva::test::fft_model
