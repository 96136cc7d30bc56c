// Element-wise products of two spectra, A[i]·B[i], with three placements of
// the result. Each part is evaluated in extended precision from the four
// operand values and rounded once when stored.
#pragma once

#include <cstring>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::filtering {

template <class T>
struct Spectrum {
  const T* re;
  const T* im;
};

// ARe·BRe − AIm·BIm and ARe·BIm + AIm·BRe of element i.
template <class T>
inline x87::Ext product_re(Spectrum<T> a, Spectrum<T> b, int32 i) {
  return x87::load(a.re[i]) * x87::load(b.re[i]) - x87::load(a.im[i]) * x87::load(b.im[i]);
}
template <class T>
inline x87::Ext product_im(Spectrum<T> a, Spectrum<T> b, int32 i) {
  return x87::load(a.re[i]) * x87::load(b.im[i]) + x87::load(a.im[i]) * x87::load(b.re[i]);
}

// Into a third pair, which must not share storage with the operands: the real
// part is stored, then the imaginary part, each computed from the operands.
template <x87::Sync S, class T>
void multiply_spectra(Spectrum<T> a, Spectrum<T> b, T* out_re, T* out_im, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    x87::store<S>(out_re[i], product_re(a, b, i));
    x87::store<S>(out_im[i], product_im(a, b, i));
  }
}

// Into one of the operands (out is a or b, and a may be b): the real part is
// rounded into a temporary first, then the imaginary part is stored, then the
// temporary is moved into place, so all four operand values are read before
// either is overwritten.
template <x87::Sync S, class T>
void multiply_spectra_in_place(Spectrum<T> a, Spectrum<T> b, T* out_re, T* out_im, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    T re;
    x87::store<S>(re, product_re(a, b, i));
    x87::store<S>(out_im[i], product_im(a, b, i));
    std::memcpy(&out_re[i], &re, sizeof re);
  }
}

}  // namespace korva::filtering
