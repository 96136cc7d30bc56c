// The DDS oscillator and its module-wide state, the computed oscillator, mixers, decimation and
// averaging.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/TypeDefs.h"
#include "frame/X87.h"
#include "oscillators/ComputedOscillator.h"
#include "oscillators/Decimation.h"
#include "oscillators/QuarterRateMixers.h"

namespace korva::oscillators {

inline constexpr std::size_t kDdsTableSize = 65536;

struct DdsTables {
  float32 sine[kDdsTableSize];
  float32 cosine[kDdsTableSize];
};

// The table oscillator's state: one for the whole module, set by InitDDS and advanced by
// MakeFreq. Load-time values: block length 2048, no mask, no divisor, tables of zeros (held
// apart, so they stay out of the module's initialised data).
struct DdsState {
  std::uint8_t initialised = 0;  // set by every InitDDS; MakeFreq goes by the divisor instead
  int32 phase = 0;
  float64 table_step = 0x1.922147658a371p-14;  // 2π/65535
  int32 phase_mask = 0;
  int32 index_divisor = 0;
  std::uint16_t last_index = 2047;
  DdsTables& tables;
};

extern DdsState dds_state;

// 2π as a fixed extended constant: unlike the unit's π, the rounding control leaves it alone.
inline constexpr long double kTwoPi = 6.28318530717958647703L;

// 2^exponent, exact, scaled by the unit: it overflows to infinity or underflows to zero under
// the control word in force.
inline x87::Ext power_of_two(const int32& exponent) {
  x87::Ext r = x87::load(exponent);
  asm("fld1\n\t"
      "fscale\n\t"
      "fstp %%st(1)"
      : "+t"(r.v));
  return r;
}

// The low 32 bits of 2^exponent truncated to a 64-bit integer. From 2^63 up the truncation is
// an invalid operation; masked, it stores the integer indefinite, whose low half is 0.
inline std::uint32_t low_bits_of_power(int32 exponent) {
  int64 truncated = 0;
  x87::store_truncated<x87::Sync::PerElement>(truncated, power_of_two(exponent));
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(truncated));
}

// Sets the parameters and fills the first 2^table_bits entries (at most 65536) of both tables
// from a running float64 angle, under the caller's control word. The accumulator is kept.
// The arguments are 16-bit values in 32-bit slots.
inline void init_dds(DdsState& s, std::uint32_t accumulator_slot, std::uint32_t table_slot,
                     std::uint32_t block_length_slot) {
  constexpr auto kLoop = x87::Sync::PerElement;
  const int32 accumulator_bits = static_cast<std::uint16_t>(accumulator_slot);
  const int32 table_bits = static_cast<std::uint16_t>(table_slot);
  s.phase_mask = static_cast<int32>(low_bits_of_power(accumulator_bits) - 1u);
  s.index_divisor = static_cast<int32>(low_bits_of_power(accumulator_bits - table_bits));
  // One entry spans the cycle when table_bits is 0; there is no step to divide out then.
  if (table_bits != 0) {
    x87::store<kLoop>(s.table_step,
                      x87::load(kTwoPi) / (power_of_two(table_bits) - x87::load(int32{1})));
  }
  s.last_index = static_cast<std::uint16_t>(block_length_slot - 1u);
  // Counted in 16 bits: 2^16 and more wrap to 0, which is a full pass of 65536.
  const std::size_t entries = table_bits < 16 ? std::size_t{1} << table_bits : kDdsTableSize;
  float64 angle = 0.0;
  for (std::size_t k = 0; k < entries; ++k) {
    x87::store<kLoop>(s.tables.sine[k], x87::sin(x87::load(angle)));
    x87::store<kLoop>(s.tables.cosine[k], x87::cos(x87::load(angle)));
    x87::store<kLoop>(angle, x87::load(angle) + x87::load(s.table_step));
  }
  s.initialised = 1;
}

// One block of last_index + 1 table samples. The accumulator advances before each lookup and
// keeps the last sample's phase; the index is the low 16 bits of the signed quotient. With no
// divisor (none set yet, fewer accumulator than table bits, or a power without low 32 bits)
// every sample takes entry 0.
inline void make_freq(DdsState& s, int32 phase_increment, float32* sine_out, float32* cosine_out) {
  const auto mask = static_cast<std::uint32_t>(s.phase_mask);
  // A power of two's low half: never -1, so the division cannot overflow.
  const int32 divisor = s.index_divisor;
  const std::size_t samples = std::size_t{s.last_index} + 1;
  const DdsTables& tables = s.tables;
  auto phase = static_cast<std::uint32_t>(s.phase);
  for (std::size_t i = 0; i < samples; ++i) {
    phase = (phase + static_cast<std::uint32_t>(phase_increment)) & mask;
    const std::uint16_t index =
        divisor == 0 ? 0 : static_cast<std::uint16_t>(static_cast<int32>(phase) / divisor);
    std::memcpy(&sine_out[i], &tables.sine[index], sizeof(float32));
    std::memcpy(&cosine_out[i], &tables.cosine[index], sizeof(float32));
  }
  s.phase = static_cast<int32>(phase);
}

}  // namespace korva::oscillators
