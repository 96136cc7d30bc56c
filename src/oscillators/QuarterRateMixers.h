// Mixers with a quadrature oscillator at a quarter of the sample rate: its cosine runs 1, 0,
// -1, 0 and its sine 0, 1, 0, -1, so every product is the sample, its negation or zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::oscillators {

// int16 samples, negated as int32: an int16 output wraps (-(-32768) stays -32768), a float
// output holds the exact value (+32768.0, and +0.0 for a zero sample).
template <class Out>
struct WidenedInt16 {
  using Source = int16;
  using Output = Out;
  static void put(Out& dest, int32 value) {
    if constexpr (std::is_same_v<Out, int16>) {
      dest = static_cast<int16>(value);
    } else {
      x87::store<x87::Sync::PerElement>(dest, x87::load(value));
    }
  }
  static void copy(Out& dest, const int16& x) { put(dest, x); }
  static void negate(Out& dest, const int16& x) { put(dest, -int32{x}); }
  static void zero(Out& dest) { dest = Out{}; }
};

// float32 samples moved as bits: copied, or negated by flipping the sign (-0.0 and +0.0 swap,
// NaNs keep their payload), never through the unit.
struct Float32Bits {
  using Source = float32;
  using Output = float32;
  static void put(float32& dest, std::uint32_t bits) { std::memcpy(&dest, &bits, sizeof dest); }
  static std::uint32_t bits_of(const float32& x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
  }
  static void copy(float32& dest, const float32& x) { put(dest, bits_of(x)); }
  static void negate(float32& dest, const float32& x) { put(dest, bits_of(x) ^ 0x80000000u); }
  static void zero(float32& dest) { put(dest, 0); }
};

// Whole groups of four samples from oscillator phase 0; the source advances `stride` elements
// per sample (2 for the first channel of interleaved pairs).
template <class Sample>
void mix_quarter_rate(const typename Sample::Source* src, std::ptrdiff_t stride,
                      typename Sample::Output* cos_product, typename Sample::Output* sin_product,
                      std::uint32_t groups) {
  for (std::uint32_t g = 0; g < groups; ++g) {
    Sample::copy(cos_product[0], src[0]);
    Sample::zero(sin_product[0]);
    Sample::zero(cos_product[1]);
    Sample::copy(sin_product[1], src[stride]);
    Sample::negate(cos_product[2], src[2 * stride]);
    Sample::zero(sin_product[2]);
    Sample::zero(cos_product[3]);
    Sample::negate(sin_product[3], src[3 * stride]);
    src += 4 * stride;
    cos_product += 4;
    sin_product += 4;
  }
}

// The group counts of the exports. A count that reads as 2^31 or more as unsigned is a
// negative int32 passed by mistake and runs no group.
inline std::uint32_t groups_of_pair_count(int32 count) {  // floor(count / 8) + 1
  return count < 0 ? 0 : static_cast<std::uint32_t>(count) / 8 + 1;
}
inline std::uint32_t groups_of_sample_count(int32 count) {  // floor(count / 4)
  return count < 0 ? 0 : static_cast<std::uint32_t>(count) / 4;
}
inline std::uint32_t groups_of_group_count(int32 count) {
  return count < 0 ? 0 : static_cast<std::uint32_t>(count);
}
inline std::uint32_t groups_of_16_bit_count(int32 count_slot) {  // the slot's low half only
  return static_cast<std::uint16_t>(count_slot) / 4u;
}

}  // namespace korva::oscillators
