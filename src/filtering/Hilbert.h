// FIR Hilbert transformers: the quadrature sum over the odd-index taps
// Taps[1], Taps[3], …, Taps[2h − 3], h = tap count div 2,
//   Out[j] = Σ_t Taps[2t + 1] × In[j + 2t + 1], t = 0 … h − 2 (empty for h < 2),
// in block forms and in streaming forms that keep the history themselves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::filtering {

// Tap counts are unsigned; one of 2^31 or more is a negative count passed by
// mistake, longer than any real vector, and the filters do nothing with it.
inline bool hilbert_tap_count_valid(std::uint32_t tap_count) { return tap_count < 0x80000000u; }

// The number of odd-index taps that enter the sum.
inline std::size_t hilbert_terms(std::uint32_t tap_count) {
  const std::uint32_t h = tap_count >> 1;
  return h < 2 ? 0 : h - 1;
}

// Block form: every product rounded to the element type, then summed in an
// accumulator of the element type rounded after every addition. With a work
// vector the products of each sample are first stored at its odd positions
// 1, 3, …, 2h − 3 and summed from there; without one each is summed as it is
// formed, so no scratch limits the tap count.
template <x87::Sync S, class T>
void hilbert_block(const T* input, const T* taps, T* work, T* output, std::uint32_t tap_count,
                   int32 count) {
  if (!hilbert_tap_count_valid(tap_count)) return;
  const std::size_t terms = hilbert_terms(tap_count);
  for (int32 j = 0; j < count; ++j) {
    const T* const window = input + j;
    const auto product = [&](T& dest, std::size_t t) {
      x87::store<S>(dest, x87::load(taps[2 * t + 1]) * x87::load(window[2 * t + 1]));
    };
    T sum;
    x87::store<S>(sum, x87::load(T{0}));
    if (work) {
      for (std::size_t t = 0; t < terms; ++t) product(work[2 * t + 1], t);
      for (std::size_t t = 0; t < terms; ++t) {
        x87::store<S>(sum, x87::load(sum) + x87::load(work[2 * t + 1]));
      }
    } else {
      T p;
      for (std::size_t t = 0; t < terms; ++t) {
        product(p, t);
        x87::store<S>(sum, x87::load(sum) + x87::load(p));
      }
    }
    std::memcpy(&output[j], &sum, sizeof sum);
  }
}

// Element moves, correct for overlapping areas.
template <class T>
inline void move_elements(T* dest, const T* src, std::size_t n) {
  if (n > 0) std::memmove(dest, src, n * sizeof(T));
}

// Streaming form. buffer holds tap_count values of history followed by count
// new samples; history (tap_count values) carries the stream between calls.
// delayed[j] := buffer[j + h], the in-phase signal delayed continuously from
// one call to the next: its first values come from the saved history, so a
// block shorter than h writes only its own count of them. Each quadrature
// output keeps its running sum in output[j], one extended multiply-add per
// tap rounded to the element type. A count of 0 still moves the history
// into the buffer (and back, unchanged); a negative count does nothing.
template <x87::Sync S, class T>
void hilbert_stream(T* buffer, T* delayed, T* output, T* history, const T* taps,
                    std::uint32_t tap_count, int32 count) {
  if (count < 0 || !hilbert_tap_count_valid(tap_count)) return;
  const std::size_t samples = static_cast<std::size_t>(count);
  const std::size_t taps_n = tap_count;
  const std::size_t h = taps_n / 2;
  move_elements(buffer, history, taps_n);
  move_elements(delayed, history + h, std::min(h, samples));
  if (samples > h) move_elements(delayed + h, buffer + 2 * h, samples - h);
  move_elements(history, buffer + samples, taps_n);

  const std::size_t terms = hilbert_terms(tap_count);
  for (std::size_t j = 0; j < samples; ++j) {
    T& out = output[j];
    x87::store<S>(out, x87::load(T{0}));
    for (std::size_t t = 0; t < terms; ++t) {
      x87::store<S>(out,
                    x87::load(out) + x87::load(taps[2 * t + 1]) * x87::load(buffer[j + 2 * t + 1]));
    }
  }
}

}  // namespace korva::filtering
