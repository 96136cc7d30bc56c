// FIR filters on float32 samples: output j correlates the taps with the inputs
// j … j + taps − 1, the caller keeping the history in front of each block.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::filtering {

// output[j] := Σ_t input[j + t] × taps[t], every product rounded to float32
// into work[t], then summed into a float32 accumulator rounded after every
// addition. No taps give +0.0 and leave work alone.
template <x87::Sync S>
void fir(const float32* input, const float32* taps, float32* output, float32* work, int32 tap_count,
         int32 count) {
  for (int32 j = 0; j < count; ++j) {
    const float32* const window = input + j;
    for (int32 t = 0; t < tap_count; ++t) {
      x87::store<S>(work[t], x87::load(window[t]) * x87::load(taps[t]));
    }
    float32 sum;
    x87::store<S>(sum, x87::load(0.0f));
    for (int32 t = 0; t < tap_count; ++t) x87::store<S>(sum, x87::load(sum) + x87::load(work[t]));
    std::memcpy(&output[j], &sum, sizeof sum);
  }
}

// One channel (0: I, 1: Q) of an interleaved I/Q filter:
// output[2j + c] += input[2j + c + 2t] × taps[2t] for the
// even-index taps in order, each step one extended multiply-add rounded to
// float32 into the output element. Lengths count float32 elements and are
// halved as unsigned; a length of 2^31 or more is a negative count passed by
// mistake and does nothing.
template <x87::Sync S>
void fir_iq_channel(std::size_t channel, const float32* input, const float32* taps, float32* output,
                    std::uint32_t tap_length, std::uint32_t iq_length) {
  constexpr std::uint32_t kNegative = 0x80000000u;
  if ((tap_length | iq_length) & kNegative) return;
  const std::uint32_t tap_pairs = tap_length >> 1;
  const std::uint32_t samples = iq_length >> 1;
  for (std::uint32_t j = 0; j < samples; ++j) {
    const std::size_t at_j = 2 * std::size_t{j} + channel;
    float32& out = output[at_j];
    const float32* const window = input + at_j;
    for (std::uint32_t t = 0; t < tap_pairs; ++t) {
      const std::size_t at = 2 * std::size_t{t};
      x87::store<S>(out, x87::load(out) + x87::load(window[at]) * x87::load(taps[at]));
    }
  }
}

}  // namespace korva::filtering
