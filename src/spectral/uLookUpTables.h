// FFT lookup tables: the table builders and the built-in 2048-point tables.
//
// A transform of 2^L points takes a bit-reversal permutation of 2^L entries
// and, for each stage s = 1 … L, one rotation step cos(2π/2^s) − j·sin(2π/2^s).
// Step tables are indexed from 1; entry 0 is never written or read.
#pragma once

#include <array>
#include <cstdint>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::spectral {

// The largest Bits whose table an int32 count still covers with room to
// spare; above it the table would not fit a 32-bit address space.
inline constexpr int32 kMaxReverseBits = 30;

// v with its lowest `bits` bits in reverse order (0 for bits ≤ 0).
constexpr std::uint32_t reverse_bits(std::uint32_t v, int32 bits) {
  std::uint32_t r = 0;
  for (int32 b = 0; b < bits; ++b) {
    r = (r << 1) | (v & 1);
    v >>= 1;
  }
  return r;
}

// Entries 0 … 2^bits − 1. Any bits ≤ 0 writes the single entry 0; a table
// above kMaxReverseBits cannot exist, so nothing is written for it.
inline void make_reverse_bits_lut(int32* lut, int32 bits) {
  if (bits > kMaxReverseBits) return;
  const std::uint32_t last = bits > 0 ? (std::uint32_t{1} << bits) - 1 : 0;
  for (std::uint32_t i = 0; i <= last; ++i) lut[i] = static_cast<int32>(reverse_bits(i, bits));
}

// π cut (not rounded) to the 64-bit significand: the extended value just
// below π, whatever the rounding control says.
inline constexpr long double kPiCut = 3.14159265358979323830L;

// Entries 1 … count of both tables, each an x87 cosine or negated sine of
// π / (2^s / 2), rounded to T when stored. 2^s is kept by doubling, which is
// exact (and overflows, as raising 2.0 to s would, only past the extended
// range).
template <class T>
void make_sin_cos_lut(T* neg_sin, T* cos, int32 count) {
  x87::Ext power = x87::load(1.0L);
  for (int32 s = 1; s <= count; ++s) {
    const x87::Ext two = x87::load(2.0L);
    power = power * two;
    const x87::Ext angle = x87::load(kPiCut) / (power / two);
    x87::store<x87::Sync::PerElement>(cos[s], x87::cos(angle));
    x87::store<x87::Sync::PerElement>(neg_sin[s], -x87::sin(angle));
  }
}

// The built-in 2048-point tables. Entry k is the step of the stage of span
// 2^k; entry 0 is filled too. The values are cos and −sin of 2π/2^k with π
// taken as 3.14159265358979, written to 15 significant digits; where the
// exact value is 0 they hold that π's residue. The float32 tables are the
// float64 ones rounded to nearest.
inline constexpr int kBuiltInSteps = 16;
inline constexpr int kBuiltInLength = 2048;
inline constexpr int kBuiltInLog2Length = 11;

// clang-format off
inline constexpr std::array<float64, kBuiltInSteps> Cos2048_D = {
    1.0,
    -1.0,
    1.61554255216634e-15,
    0.707106781186548,
    0.923879532511287,
    0.980785280403231,
    0.995184726672197,
    0.998795456205172,
    0.999698818696204,
    0.999924701839145,
    0.999981175282601,
    0.999995293809576,
    0.999998823451702,
    0.999999705862882,
    0.999999926465718,
    0.999999981616429,
};
inline constexpr std::array<float64, kBuiltInSteps> NegSin2048_D = {
    6.46217020866535e-15,
    -3.23108510433268e-15,
    -1.0,
    -0.707106781186547,
    -0.382683432365089,
    -0.195090322016128,
    -0.0980171403295605,
    -0.049067674327418,
    -0.0245412285229123,
    -0.0122715382857199,
    -0.00613588464915447,
    -0.00306795676296597,
    -0.00153398018628476,
    -0.000766990318742704,
    -0.000383495187571395,
    -0.000191747597310703,
};
// clang-format on

// Rounded to nearest by the compiler, at build time.
constexpr std::array<float32, kBuiltInSteps> to_float32(
    const std::array<float64, kBuiltInSteps>& table) {
  std::array<float32, kBuiltInSteps> narrow{};
  for (int k = 0; k < kBuiltInSteps; ++k) narrow[k] = static_cast<float32>(table[k]);
  return narrow;
}
inline constexpr std::array<float32, kBuiltInSteps> Cos2048_S = to_float32(Cos2048_D);
inline constexpr std::array<float32, kBuiltInSteps> NegSin2048_S = to_float32(NegSin2048_D);

inline constexpr std::array<std::uint16_t, kBuiltInLength> BitReverse2048 = [] {
  std::array<std::uint16_t, kBuiltInLength> table{};
  for (int i = 0; i < kBuiltInLength; ++i) {
    table[i] = static_cast<std::uint16_t>(reverse_bits(i, kBuiltInLog2Length));
  }
  return table;
}();

}  // namespace korva::spectral
