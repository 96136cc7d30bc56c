// Filter design, products of spectra, FIR filters and Hilbert transformers at
// the page edge. The filters take the count once as the number of outputs with
// a few taps, and once as the tap count with a few outputs.
#include "frame/PageEdgeCalls.h"

namespace korva::test {
namespace {

constexpr std::int32_t kFewTaps = 7;
constexpr std::int32_t kFewOutputs = 3;

// Taps -M ... M, M = (TapCount - 1) div 2; 0 to 2 give the centre tap alone.
void run_band_pass(EdgeArena& a, std::int32_t n) {
  const std::int64_t taps = n < 0 ? 0 : n <= 2 ? 1 : (n - 1) / 2 * 2 + 1;
  for (std::int32_t quadrature : {0, 1, 0x10000}) {
    CalcBPFilterCoeffs(n, a.place<double>(taps), 2.0, 1.0, quadrature);
  }
}

// Order + 1 taps, window values and float32 taps; the count is Order + 1.
void run_band_stop(EdgeArena& a, std::int32_t n) {
  const std::int32_t order = n > 0 ? n - 1 : n;
  const std::int64_t taps = order >= 0 ? std::int64_t{order} + 1 : 0;
  CalcBSFilterCoeffs(order, a.place<double>(taps), a.place<float>(taps), a.vec<double>(taps), 2.0,
                     1.0, 0);
}

// Lengths 2 ... 65536 of the four types; other lengths and types write nothing.
void run_window(EdgeArena& a, std::int32_t n) {
  const std::int64_t values = n >= 2 && n <= 65536 ? n : 0;
  for (std::int32_t type : {0, 1, 2, 3}) CalcWindowCoeffs_D(n, a.place<double>(values), type);
  for (std::int32_t type : {4, -1, INT32_MIN}) CalcWindowCoeffs_D(n, a.place<double>(0), type);
  if (n == 1) {
    CalcWindowCoeffs_D(65536, a.place<double>(65536), 3);
    CalcWindowCoeffs_D(65537, a.place<double>(0), 3);
  }
}

// Count outputs from Count + TapCount - 1 inputs; TapCount <= 0 still clears
// the outputs and reads nothing.
void run_fir_shape(EdgeArena& a, std::int32_t taps, std::int32_t count) {
  const std::int64_t outputs = each(count);
  const std::int64_t used_taps = outputs ? each(taps) : 0;
  const std::int64_t inputs = used_taps ? outputs + used_taps - 1 : 0;
  FIR_S_2(a.vec<float>(inputs), a.vec<float>(used_taps), a.place<float>(outputs),
          a.place<float>(used_taps), taps, count);
}
void run_fir(EdgeArena& a, std::int32_t n) {
  run_fir_shape(a, kFewTaps, n);
  run_fir_shape(a, n, kFewOutputs);
}

// m = TapLength div 2 taps and n = IQLength div 2 samples, both unsigned; the
// input holds n + m - 1 I/Q pairs, the taps m pairs (only the even ones read),
// the output n pairs. Lengths of 2^31 or more do nothing.
template <void(KORVA_CALL* fir)(const float*, const float*, float*, std::uint32_t, std::uint32_t)>
void run_iq_shape(EdgeArena& a, std::int32_t tap_length, std::int32_t iq_length) {
  const std::int64_t m = tap_length >= 0 ? tap_length / 2 : 0;
  const std::int64_t n = iq_length >= 0 ? iq_length / 2 : 0;
  const bool works = m > 0 && n > 0;
  fir(a.vec<float>(works ? 2 * (n + m - 1) : 0), a.vec<float>(works ? 2 * m : 0),
      a.vec<float>(works ? 2 * n : 0), static_cast<std::uint32_t>(tap_length),
      static_cast<std::uint32_t>(iq_length));
}
template <void(KORVA_CALL* fir)(const float*, const float*, float*, std::uint32_t, std::uint32_t)>
void run_iq(EdgeArena& a, std::int32_t n) {
  run_iq_shape<fir>(a, 2 * kFewTaps, n);
  run_iq_shape<fir>(a, n, 2 * kFewOutputs);
}

// h = TapCount div 2; the sum reads the odd taps below 2h - 2 and the inputs
// up to j + 2h - 3; a TapCount of 2^31 or more does nothing. The footprints are the described
// vectors: Count + TapCount - 1 inputs and TapCount taps, when there is a term to form.
struct HilbertShape {
  std::int64_t taps, inputs, outputs, work;
};
HilbertShape hilbert_shape(std::int32_t tap_count, std::int32_t count) {
  const std::int64_t outputs = tap_count >= 0 ? each(count) : 0;
  const std::int64_t h = tap_count >= 0 ? tap_count / 2 : 0;
  const bool terms = outputs > 0 && h >= 2;
  return {terms ? tap_count : 0, terms ? outputs + tap_count - 1 : 0, outputs,
          terms ? 2 * h - 2 : 0};
}

template <class T>
void run_block_hilbert_shape(EdgeArena& a, std::int32_t tap_count, std::int32_t count,
                             void(KORVA_CALL* fn)(const T*, const T*, T*, std::uint32_t,
                                                  std::int32_t)) {
  const HilbertShape s = hilbert_shape(tap_count, count);
  fn(a.vec<T>(s.inputs), a.vec<T>(s.taps), a.place<T>(s.outputs),
     static_cast<std::uint32_t>(tap_count), count);
}
template <class T>
EdgeCall block_hilbert(const char* name,
                       void(KORVA_CALL* fn)(const T*, const T*, T*, std::uint32_t, std::int32_t)) {
  return {name, [fn](EdgeArena& a, std::int32_t n) {
            run_block_hilbert_shape(a, kFewTaps + 1, n, fn);
            run_block_hilbert_shape(a, n, kFewOutputs, fn);
          }};
}

void run_hilbert_work_shape(EdgeArena& a, std::int32_t tap_count, std::int32_t count) {
  const HilbertShape s = hilbert_shape(tap_count, count);
  Hilbert_S_2(a.vec<float>(s.inputs), a.vec<float>(s.taps), a.place<float>(s.work),
              a.place<float>(s.outputs), static_cast<std::uint32_t>(tap_count), count);
}

// Streaming: Buffer holds TapCount + Count values, History TapCount,
// DelayedOut and Output Count; a Count below 1 or a TapCount of 2^31 or
// more does nothing.
template <class T>
void run_stream_shape(EdgeArena& a, std::int32_t tap_count, std::int32_t count,
                      void(KORVA_CALL* fn)(T*, T*, T*, T*, const T*, std::uint32_t, std::int32_t)) {
  // A count of 0 still moves the history through the buffer.
  const bool runs = tap_count >= 0 && count >= 0;
  const std::int64_t outputs = runs ? each(count) : 0;
  const std::int64_t taps = runs ? tap_count : 0;
  fn(a.vec<T>(taps + outputs), a.place<T>(outputs), a.place<T>(outputs), a.vec<T>(taps),
     a.vec<T>(taps), static_cast<std::uint32_t>(tap_count), count);
}
template <class T>
EdgeCall stream_hilbert(const char* name, void(KORVA_CALL* fn)(T*, T*, T*, T*, const T*,
                                                               std::uint32_t, std::int32_t)) {
  return {name, [fn](EdgeArena& a, std::int32_t n) {
            run_stream_shape(a, kFewTaps + 1, n, fn);
            run_stream_shape(a, n, kFewOutputs, fn);
          }};
}

}  // namespace

std::vector<EdgeCall> filtering_edge_calls() {
  const std::vector<Footprint> four = {each, each, each, each};
  const std::vector<Footprint> six = {each, each, each, each, each, each};
  return {
      {"CalcBPFilterCoeffs", run_band_pass},
      {"CalcBSFilterCoeffs", run_band_stop},
      {"CalcWindowCoeffs_D", run_window},
      KORVA_EDGE_PLAIN(Filter_S_Cart_2, six),
      KORVA_EDGE_PLAIN(Convolve_Cart_S_3, six),
      KORVA_EDGE_PLAIN(Convolve_Cart_D_3, six),
      KORVA_EDGE_PLAIN(Filter_S_Cart_1, four),
      KORVA_EDGE_PLAIN(Convolve_Cart_S_2, four),
      KORVA_EDGE_PLAIN(Convolve_Cart_D_2, four),
      {"FIR_S_2", run_fir},
      {"FIRI_S_2", run_iq<FIRI_S_2>},
      {"FIRQ_S_2", run_iq<FIRQ_S_2>},
      block_hilbert<double>("dHilbert", dHilbert),
      block_hilbert<float>("sHilbert", sHilbert),
      {"Hilbert_S_2",
       [](EdgeArena& a, std::int32_t n) {
         run_hilbert_work_shape(a, kFewTaps + 1, n);
         run_hilbert_work_shape(a, n, kFewOutputs);
       }},
      stream_hilbert<float>("HilbertTransform_S_2", HilbertTransform_S_2),
      stream_hilbert<double>("HilbertTransform_D_2", HilbertTransform_D_2),
  };
}

}  // namespace korva::test
