// The computed oscillator: sine and cosine of a phase that the caller keeps in a float64
// variable, advanced by a fixed increment per sample.
#pragma once

#include "frame/FpuGuard.h"
#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::oscillators {

// Above this the kernels start the phase again from 0, keeping it in the range where the
// combined sine and cosine is computed.
inline constexpr float64 kPhaseResetLimit = 1152921504606846976.0;  // 2^60

// The kernel: the phase held in extended precision for the whole block, one combined sine and
// cosine per sample, the phase written back once. The reset happens under the caller's word,
// before the guard.
template <class T>
void gen_freq_kernel(float64* phase, const float64& phase_increment, T* sine_out, T* cosine_out,
                     int32 count) {
  if (count < 1) return;
  // Not less or equal: greater, or a NaN (which raises invalid under the caller's word).
  const x87::Order order =
      x87::compare<x87::Sync::PerElement>(x87::load(*phase), x87::load(kPhaseResetLimit));
  if (order != x87::Order::Less && order != x87::Order::Equal) *phase = 0.0;
  guarded([&] {
    x87::Ext x = x87::load(*phase);
    for (int32 i = 0; i < count; ++i) {
      const x87::SinCos sc = x87::sincos(x);
      x87::store<x87::Sync::None>(cosine_out[i], sc.cos);
      x87::store<x87::Sync::None>(sine_out[i], sc.sin);
      x = x + x87::load(phase_increment);
    }
    x87::store<x87::Sync::None>(*phase, x);
  });
}

// The compiled twin: sine and cosine computed apart from the caller's float64 phase, which is
// advanced and stored at every sample; no reset.
template <class T>
void gen_freq_loop(float64* phase, const float64& phase_increment, T* sine_out, T* cosine_out,
                   int32 count) {
  constexpr auto kLoop = x87::Sync::PerElement;
  for (int32 i = 0; i < count; ++i) {
    x87::store<kLoop>(sine_out[i], x87::sin(x87::load(*phase)));
    x87::store<kLoop>(cosine_out[i], x87::cos(x87::load(*phase)));
    x87::store<kLoop>(*phase, x87::load(*phase) + x87::load(phase_increment));
  }
}

}  // namespace korva::oscillators
