// The complex FFT against FFTW's split-array plans (FFTW_MEASURE), and the
// magnitude spectrum against VOLK's magnitude, which takes the same values
// interleaved, and a loop on the split arrays.
#include <fftw3.h>
#include <volk/volk.h>

#include <memory>
#include <vector>

#include "PlainLoops.h"
#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "spectral/MFFT.h"

namespace korva::bench {
namespace {

// The caller's tables for one length.
template <class T>
struct FftTables {
  // One index per point, 2^log2n in all.
  std::vector<std::int32_t> bit_reverse;
  // These hold log2n + 1 values each, not one per point: 13 for a transform of 4096 points.
  std::vector<T> cos, neg_sin;
};

// Builds the tables with the library's own exports, during registration and so outside any timing.
// The export and vector_math's counterpart in spectral then read the very same tables.
template <class T>
std::shared_ptr<FftTables<T>> make_tables(std::int32_t log2n) {
  auto t = std::make_shared<FftTables<T>>();
  t->bit_reverse.resize(std::size_t{1} << log2n);
  t->cos.resize(log2n + 1);
  t->neg_sin.resize(log2n + 1);
  KORVA_PUBLIC(MakeReverseBitsLUT)(t->bit_reverse.data(), log2n);
  // The branch for the other type is discarded at compile time; with a plain if, passing float
  // pointers to the double export would not compile. Both exports take the sine table first,
  // whereas the transforms take the cosine table first.
  if constexpr (std::is_same_v<T, float>) {
    KORVA_PUBLIC(MakeSinCosLUT_S)(t->neg_sin.data(), t->cos.data(), log2n);
  } else {
    KORVA_PUBLIC(MakeSinCosLUT_D)(t->neg_sin.data(), t->cos.data(), log2n);
  }
  // Shared ownership lets the closures of a row keep the tables alive after add_fft_row returns.
  return t;
}

// FFTW's planner for float or double.
struct FftwFloat {
  using Plan = fftwf_plan;
  static Plan plan(std::int32_t n, float* ri, float* ii, float* ro, float* io) {
    // Length n with input and output strides of 1. The rank of 0 in the next call means a single
    // transform, not a batch. The split interface has no sign argument and plans the forward
    // transform.
    fftwf_iodim dim{n, 1, 1};
    return fftwf_plan_guru_split_dft(1, &dim, 0, nullptr, ri, ii, ro, io, FFTW_MEASURE);
  }
  // Runs on the arrays given at planning time, so a plan serves only the row whose buffers it was
  // made with.
  static void execute(Plan p) { fftwf_execute(p); }
};
struct FftwDouble {
  using Plan = fftw_plan;
  static Plan plan(std::int32_t n, double* ri, double* ii, double* ro, double* io) {
    fftw_iodim dim{n, 1, 1};
    return fftw_plan_guru_split_dft(1, &dim, 0, nullptr, ri, ii, ro, io, FFTW_MEASURE);
  }
  static void execute(Plan p) { fftw_execute(p); }
};

// One row of FFT_S_2 or FFT_D_2: source in buffers 0 and 1, destination in 2
// and 3. FFTW plans on first use (planning overwrites the buffers), before
// the inputs are filled.
template <class Fftw, class T, class Public>
void add_fft_row(const char* name, Public f, std::int32_t log2n, T* src_re, T* src_im, T* dst_re,
                 T* dst_im) {
  const std::int32_t n = std::int32_t{1} << log2n;
  const auto tables = make_tables<T>(log2n);
  // Starts as a null plan. The closures share the holder, not the plan itself, because the plan
  // does not exist yet when they are created.
  const auto plan = std::make_shared<typename Fftw::Plan>();
  const Call prepare = [=] {
    // Every benchmark of the row calls prepare first, so whichever comes first in the random order
    // makes the plan, and the later ones reuse it.
    if (!*plan) *plan = Fftw::plan(n, src_re, src_im, dst_re, dst_im);
    fill_uniform(src_re, n, -1, 1, 21);
    fill_uniform(src_im, n, -1, 1, 22);
  };
  add_row({name,
           n,
           prepare,
           [=] {
             f(src_re, src_im, dst_re, dst_im, n, log2n, tables->bit_reverse.data(),
               tables->cos.data(), tables->neg_sin.data());
           },
           [=] {
             spectral::complex_fft(src_re, src_im, dst_re, dst_im, n, log2n,
                                   tables->bit_reverse.data(), tables->cos.data(),
                                   tables->neg_sin.data());
           },
           {{"FFTW split, FFTW_MEASURE", [=] { Fftw::execute(*plan); }}}});
}

}  // namespace

void add_fourier_rows() {
  // FFT_S_2 transforms up to 16384 points.
  for (const std::int32_t log2n : {12, 14}) {
    Workspace& w = workspace(std::int32_t{1} << log2n);
    if (auto f = KORVA_PUBLIC(FFT_S_2)) {
      add_fft_row<FftwFloat>("FFT_S_2", f, log2n, w.f0.get(), w.f1.get(), w.f2.get(), w.f3.get());
    }
  }
  // The double transform is also measured at 2^20 = 1048576 points, beyond the float export's
  // limit.
  for (const std::int32_t log2n : {12, 20}) {
    Workspace& w = workspace(std::int32_t{1} << log2n);
    if (auto f = KORVA_PUBLIC(FFT_D_2)) {
      add_fft_row<FftwDouble>("FFT_D_2", f, log2n, w.d0.get(), w.d1.get(), w.d2.get(), w.d3.get());
    }
  }
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const re = w.f0.get();
    float* const im = w.f1.get();
    float* const out = w.f2.get();
    // Needs room for 2n floats, twice what the split arrays take.
    float* const interleaved = w.f3.get();
    if (auto f = KORVA_PUBLIC(PowerSpectrum_S_2)) {
      add_row({"PowerSpectrum_S_2",
               n,
               [=] {
                 fill_uniform(re, n, -1, 1, 23);
                 fill_uniform(im, n, -1, 1, 24);
                 // Copies the values just drawn, as re[0], im[0], re[1], im[1] and so on, so the
                 // VOLK peer works on the same numbers as the split forms. It must follow both
                 // fills.
                 for (std::int32_t i = 0; i < n; ++i) {
                   interleaved[2 * i] = re[i];
                   interleaved[2 * i + 1] = im[i];
                 }
               },
               [=] { f(re, im, out, n); },
               [=] { spectral::float_magnitudes<x87::Sync::PerElement>(re, im, out, n); },
               {{"volk_32fc_magnitude_32f (interleaved)",
                 [=] {
                   // An lv_32fc_t is a real and an imaginary float side by side, so the count here
                   // is n pairs, not 2n floats.
                   volk_32fc_magnitude_32f(out, reinterpret_cast<const lv_32fc_t*>(interleaved), n);
                 }},
                {"loop", [=] { plain::magnitudes(re, im, out, n); }}}});
    }
  }
}

}  // namespace korva::bench
