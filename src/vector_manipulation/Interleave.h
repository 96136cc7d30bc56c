// Interleaving and de-interleaving pairs: element 2i of an interleaved vector
// is the first channel of pair i, element 2i + 1 the second.
#pragma once

#include "frame/TypeDefs.h"
#include "frame/X87.h"
#include "vector_manipulation/FillCopyShift.h"

namespace korva::vector_manipulation {

// a[i] := src[2i] and b[i] := src[2i + 1] for each of `pairs` pairs, bit for bit.
template <class T>
void split_pairs(const T* src, T* a, T* b, int32 pairs) {
  for (int32 i = 0; i < pairs; ++i, src += 2) {
    move_bits(a[i], src[0]);
    move_bits(b[i], src[1]);
  }
}

// dest[2i] := a[i] and dest[2i + 1] := b[i] for each of `pairs` pairs, bit for bit.
template <class T>
void join_pairs(const T* a, const T* b, T* dest, int32 pairs) {
  for (int32 i = 0; i < pairs; ++i, dest += 2) {
    move_bits(dest[0], a[i]);
    move_bits(dest[1], b[i]);
  }
}

// The float32 kernels move blocks of eight values through the eight x87
// registers, all loads of a block before its stores. A value loaded and
// stored back is unchanged, except that a signalling NaN arrives quiet. Whole
// blocks only: a remainder is left alone, and a count with no whole block
// touches no memory.
inline constexpr int32 kRegisterBlock = 8;

// The first 8 * floor(values / 8) values of src, counted as values (twice
// the pairs), into a and b: four pairs a block.
inline void split_values_in_blocks(const float32* src, float32* a, float32* b, int32 values) {
  constexpr int32 kPairs = kRegisterBlock / 2;
  for (int32 block = 0; block < values / kRegisterBlock; ++block) {
    const float32* const pairs = src + block * kRegisterBlock;
    x87::Ext v[kRegisterBlock];
    for (int32 k = 0; k < kRegisterBlock; ++k) v[k] = x87::load(pairs[k]);
    for (int32 k = 0; k < kPairs; ++k) {
      x87::store<x87::Sync::None>(a[block * kPairs + k], v[2 * k]);
      x87::store<x87::Sync::None>(b[block * kPairs + k], v[2 * k + 1]);
    }
  }
}

// Eight values of one channel into every other element of dest.
inline void spread_block(const float32* channel, float32* dest) {
  x87::Ext v[kRegisterBlock];
  for (int32 k = 0; k < kRegisterBlock; ++k) v[k] = x87::load(channel[k]);
  for (int32 k = 0; k < kRegisterBlock; ++k) x87::store<x87::Sync::None>(dest[2 * k], v[k]);
}

// The first 8 * floor(pairs / 8) pairs of a and b into dest: a block of
// eight from a, then the eight from b.
inline void join_pairs_in_blocks(const float32* a, const float32* b, float32* dest, int32 pairs) {
  for (int32 block = 0; block < pairs / kRegisterBlock; ++block) {
    spread_block(a, dest);
    spread_block(b, dest + 1);
    a += kRegisterBlock;
    b += kRegisterBlock;
    dest += 2 * kRegisterBlock;
  }
}

}  // namespace korva::vector_manipulation
