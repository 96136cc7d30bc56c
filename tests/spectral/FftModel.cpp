/*
 * Computes a DFT out of place by recursion: the even-indexed inputs go to the lower half of out,
 * the odd-indexed to the upper, and butterflies merge them. n must be a power of two.
 */
#include "spectral/FftModel.h"

namespace korva::test::fft_model {

void reference_fft(const Complex* in, Complex* out, std::size_t n, std::size_t stride,
                   const std::vector<Complex>& twiddles, std::size_t twiddle_stride) {
  if (n == 1) {
    out[0] = in[0];
    return;
  }
  const std::size_t half = n / 2;
  reference_fft(in, out, half, 2 * stride, twiddles, 2 * twiddle_stride);
  reference_fft(in + stride, out + half, half, 2 * stride, twiddles, 2 * twiddle_stride);
  for (std::size_t k = 0; k < half; ++k) {
    const Complex& w = twiddles[k * twiddle_stride];
    const Complex x = out[k + half];
    const Complex t{x.re * w.re - x.im * w.im, x.re * w.im + x.im * w.re};
    // The difference is stored first, while out[k] still holds the even part.
    out[k + half] = {out[k].re - t.re, out[k].im - t.im};
    out[k] = {out[k].re + t.re, out[k].im + t.im};
  }
}

}  // namespace korva::test::fft_model
