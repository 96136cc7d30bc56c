// Element types, sample limits and replacement values shared by every family.
#pragma once

#include <bit>
#include <cstdint>

namespace korva {

using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using float32 = float;
using float64 = double;

static_assert(sizeof(float32) == 4 && sizeof(float64) == 8, "IEEE binary32 and binary64 expected");

// Sample limits. The int16 lower limit is one step inside the type's range so
// that clipped audio stays symmetric.
inline constexpr int16 kInt16Upper = 32767;
inline constexpr int16 kInt16Lower = -32767;
inline constexpr int32 kInt32Upper = 2147483647;
inline constexpr int32 kInt32Lower = -2147483647 - 1;

// Stored in place of a value that a float type cannot hold: 3.4e38 and 1.7e308
// as rounded to their types, both a little below the type's largest value.
inline constexpr float32 kFloat32Replacement = std::bit_cast<float32>(0x7F7FC99Eu);
inline constexpr float64 kFloat64Replacement = std::bit_cast<float64>(0x7FEE42D130773B76ull);
static_assert(kFloat32Replacement == 3.4e38f);
static_assert(kFloat64Replacement == 1.7e308);

}  // namespace korva
