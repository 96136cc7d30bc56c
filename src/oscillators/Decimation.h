// Decimation by an integer factor and averaging of sample blocks and of weighted rows.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/FpuGuard.h"
#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::oscillators {

// dest[j] := src[j × factor] for j < count div factor, copied as bits. A factor below 1 keeps
// nothing.
template <class T>
void decimate(int32 factor, const T* src, T* dest, int32 count) {
  if (factor < 1) return;
  const int32 kept = count / factor;
  for (int32 j = 0; j < kept; ++j) {
    std::memcpy(&dest[j], &src[static_cast<std::ptrdiff_t>(j) * factor], sizeof(T));
  }
}

// Means of blocks of K = src_count div dest_count samples, under the caller's control word.
// K = 2 rounds once per output; any other K keeps the running sum in the output element, so it
// rounds at every addition and at the division (K = 0 divides 0 by 0, an invalid operation).
inline void point_average(const float32* src, float32* dest, int32 src_count, int32 dest_count) {
  constexpr auto kLoop = x87::Sync::PerElement;
  if (dest_count < 1) return;
  const int32 block = src_count / dest_count;
  if (block == 2) {
    for (int32 j = 0; j < dest_count; ++j) {
      x87::store<kLoop>(dest[j],
                        (x87::load(src[2 * j]) + x87::load(src[2 * j + 1])) / x87::load(int32{2}));
    }
    return;
  }
  for (int32 j = 0; j < dest_count; ++j) {
    x87::store<kLoop>(dest[j], x87::load(int32{0}));
    for (int32 k = 0; k < block; ++k) {
      const float32& sample = src[static_cast<std::ptrdiff_t>(j) * block + k];
      x87::store<kLoop>(dest[j], x87::load(dest[j]) + x87::load(sample));
    }
    x87::store<kLoop>(dest[j], x87::load(dest[j]) / x87::load(block));
  }
}

// dest[n] += src[m × length + n] × weights[m] for every row m in turn, each row's sum rounded
// to float32 once, inside the guard. Fewer than one row or column does nothing.
inline void weighted_average(const float32* src, float32* dest, const float32* weights, int32 rows,
                             int32 length) {
  if (rows < 1 || length < 1) return;
  guarded([&] {
    const float32* row = src;
    for (int32 m = 0; m < rows; ++m, row += length) {
      for (int32 n = 0; n < length; ++n) {
        x87::store<x87::Sync::None>(dest[n],
                                    x87::load(row[n]) * x87::load(weights[m]) + x87::load(dest[n]));
      }
    }
  });
}

}  // namespace korva::oscillators
