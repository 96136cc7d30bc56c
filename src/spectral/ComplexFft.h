// The complex FFT: radix-2, decimation in time, out of place, on complex
// vectors held as separate real and imaginary parts. The forward transform
// with the step tables of uLookUpTables.h; a +sin table gives the inverse
// without the 1/N factor.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/TypeDefs.h"
#include "frame/X87.h"
#include "spectral/uLookUpTables.h"

namespace korva::spectral {

// A complex value whose parts are variables of the element type: each part
// is rounded to T when it is assigned, and read back from memory.
template <class T>
struct Rounded {
  T re;
  T im;

  // Both parts are evaluated before either is stored.
  void assign(x87::Ext new_re, x87::Ext new_im) {
    x87::store<x87::Sync::PerElement>(re, new_re);
    x87::store<x87::Sync::PerElement>(im, new_im);
  }
  x87::Ext load_re() const { return x87::load(re); }
  x87::Ext load_im() const { return x87::load(im); }
};

// out := a × b, each part one extended expression rounded to T. b is read
// where it lies: a float copied by value on 32-bit x86 may pass through the
// x87 unit and raise for a signalling NaN before its first use.
template <class T>
void multiply(Rounded<T>& out, x87::Ext a_re, x87::Ext a_im, const T& b_re, const T& b_im) {
  out.assign(a_re * x87::load(b_re) - a_im * x87::load(b_im),
             a_re * x87::load(b_im) + a_im * x87::load(b_re));
}

// dst[lut[i]] := src[i], bit for bit. An entry outside 0 … n − 1 (only a
// caller's broken table holds one) copies nothing.
template <class T, class Index>
void permuting_copy(const T* src, T* dst, int32 n, const Index* lut) {
  for (int32 i = 0; i < n; ++i) {
    const auto m = static_cast<std::uint32_t>(lut[i]);
    if (m < static_cast<std::uint32_t>(n)) std::memcpy(&dst[m], &src[i], sizeof(T));
  }
}

// The transform as the host expects it, rounding for rounding: the twiddle
// factor of position p in a stage is the step multiplied in p times, rounded
// to T each time, and each butterfly rounds t = x[i+H]·w to T before using it.
// Positions are the outer loop, so one twiddle factor serves all groups.
//
// A stage whose half span reaches n has no butterfly, and neither has any
// later one, so the stages stop there; for n = 2^log2n that never happens.
// Each butterfly also needs its partner inside the vectors, which likewise
// always holds for n = 2^log2n. A caller's mismatched n and log2n therefore
// stay inside the n elements.
template <class T, class Index>
void complex_fft(const T* src_re, const T* src_im, T* dst_re, T* dst_im, int32 n, int32 log2n,
                 const Index* bit_reverse, const T* cos_lut, const T* neg_sin_lut) {
  permuting_copy(src_re, dst_re, n, bit_reverse);
  permuting_copy(src_im, dst_im, n, bit_reverse);
  if (n <= 0) return;
  const auto size = static_cast<std::uint32_t>(n);
  constexpr auto S = x87::Sync::PerElement;
  for (int32 s = 1; s <= log2n; ++s) {
    const std::uint32_t half = std::uint32_t{1} << (s - 1);
    if (half >= size) break;
    const std::uint32_t span = 2 * half;
    Rounded<T> w{1, 0};
    for (std::uint32_t p = 0; p < half; ++p) {
      for (std::uint32_t i = p; i < size && half < size - i; i += span) {
        const std::uint32_t k = i + half;
        Rounded<T> t;
        multiply(t, x87::load(dst_re[k]), x87::load(dst_im[k]), w.re, w.im);
        x87::store<S>(dst_re[k], x87::load(dst_re[i]) - t.load_re());
        x87::store<S>(dst_im[k], x87::load(dst_im[i]) - t.load_im());
        x87::store<S>(dst_re[i], x87::load(dst_re[i]) + t.load_re());
        x87::store<S>(dst_im[i], x87::load(dst_im[i]) + t.load_im());
      }
      multiply(w, w.load_re(), w.load_im(), cos_lut[s], neg_sin_lut[s]);
    }
  }
}

// The fixed 2048-point transform: the general one with the built-in tables.
template <class T>
void complex_fft_2048(const T* src_re, const T* src_im, T* dst_re, T* dst_im,
                      const std::array<T, kBuiltInSteps>& cos_lut,
                      const std::array<T, kBuiltInSteps>& neg_sin_lut) {
  complex_fft(src_re, src_im, dst_re, dst_im, kBuiltInLength, kBuiltInLog2Length,
              BitReverse2048.data(), cos_lut.data(), neg_sin_lut.data());
}

}  // namespace korva::spectral
