// Filling, copying and shifting vectors. Elements move as integers of their
// size, never through the x87 unit, so every bit pattern arrives unchanged:
// NaN payloads, signalling NaNs and -0.0 included. Only the ramp computes.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/TypeDefs.h"
#include "frame/X87.h"

namespace korva::vector_manipulation {

// The unsigned integer of an element's size.
template <class T>
using WordOf = std::conditional_t<
    sizeof(T) == 1, std::uint8_t,
    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// dest := src as an integer of the element's size. On 32-bit x86 a float
// copied by value could travel through the x87 unit, which quiets a
// signalling NaN; through an integer it cannot.
template <class T>
inline void move_bits(T& dest, const T& src) {
  static_assert(sizeof(T) == sizeof(WordOf<T>));
  WordOf<T> word;
  std::memcpy(&word, &src, sizeof word);
  std::memcpy(&dest, &word, sizeof word);
}

// dest[i] := src[i].
template <class T>
void copy_forward(const T* src, T* dest, int32 count) {
  for (int32 i = 0; i < count; ++i) move_bits(dest[i], src[i]);
}

// dest[i] := the element at last - i: the source is read backwards from its
// last element.
template <class T>
void copy_backward_from(const T* last, T* dest, int32 count) {
  for (int32 i = 0; i < count; ++i) move_bits(dest[i], *(last - i));
}

// vector[k + 1] := vector[k] for k = count - 1 down to 0, so vector holds
// count + 1 elements and vector[0] keeps its value.
template <class T>
void shift_up_one(T* vector, int32 count) {
  for (int32 k = count; k > 0; --k) move_bits(vector[k], vector[k - 1]);
}

// vector[i] := vector[i - shift] for i = count - 1 down to shift. A negative
// shift would read past count - 1 and write below vector[0]: it does nothing.
template <class T>
void shift_up(T* vector, int32 shift, int32 count) {
  if (shift < 0) return;
  for (int32 i = count; i > shift; --i) move_bits(vector[i - 1], vector[i - 1 - shift]);
}

// Every element := value, bit for bit.
template <class T>
void fill(T* dest, int32 count, const T& value) {
  for (int32 i = 0; i < count; ++i) move_bits(dest[i], value);
}

// Every element := the all-zero pattern (+0.0 for floats).
template <class T>
void zero(T* dest, int32 count) {
  fill(dest, count, T{});
}

// The block kernels move 64 bytes, sixteen float32 values, at a time as eight
// 64-bit words. Whole blocks only: a remainder is left alone, and a count
// with no whole block touches no memory.
inline constexpr int32 kBlockElements = 16;

// All sixteen source values are read before any is written, so a block may
// overlap its own source.
inline void move_block(const float32* src, float32* dest) {
  std::uint64_t words[kBlockElements / 2];
  std::memcpy(words, src, sizeof words);
  std::memcpy(dest, words, sizeof words);
}

// The two block kernels that run outside the FPU guard clear the pending
// exception flags on entry and on exit and leave the control word alone.
template <class Body>
inline void with_flags_cleared(Body&& body) {
  x87::clear_exceptions();
  body();
  x87::clear_exceptions();
}

// The first 16 * floor(count / 16) elements of src into dest.
inline void copy_blocks(const float32* src, float32* dest, int32 count) {
  with_flags_cleared([&] {
    for (int32 b = 0; b < count / kBlockElements; ++b) {
      move_block(src + b * kBlockElements, dest + b * kBlockElements);
    }
  });
}

// The first 16 * floor(count / 16) elements := +0.0.
inline void zero_blocks(float32* dest, int32 count) {
  with_flags_cleared([&] {
    for (int32 b = 0; b < count / kBlockElements; ++b) {
      zero(dest + b * kBlockElements, kBlockElements);
    }
  });
}

// shift_up in blocks of sixteen, from the top down: each block is read whole
// before it is written, and the blocks below it read only elements it has not
// written, so the result equals shift_up's for any shift >= 0. count - shift
// must be a positive multiple of 16; otherwise nothing is touched.
inline void shift_up_in_blocks(float32* vector, int32 shift, int32 count) {
  if (shift < 0 || count <= shift) return;
  const int32 moved = count - shift;
  if (moved % kBlockElements != 0) return;
  for (int32 b = 0; b < moved / kBlockElements; ++b) {
    float32* const dest = vector + count - kBlockElements * (b + 1);
    move_block(dest - shift, dest);
  }
}

// dest[0] := start, bit for bit; then each element is the previous stored
// element plus step, rounded to the nearest float32 when stored, so rounding
// errors accumulate along the ramp. step := (stop - start) / count in
// extended precision, rounded to float32: the ramp ends one step short of
// stop. With count < 1 nothing is computed or written. The precision and
// rounding of the control word in force apply to the step and to every sum
// before its store.
template <x87::Sync S>
void ramp(const float32& start, const float32& stop, float32* dest, int32 count) {
  if (count < 1) return;
  float32 step;
  x87::store<S>(step, (x87::load(stop) - x87::load(start)) / x87::load(count));
  move_bits(dest[0], start);
  for (int32 i = 1; i < count; ++i) {
    x87::store_nearest_float32<S>(dest[i], x87::load(dest[i - 1]) + x87::load(step));
  }
}

}  // namespace korva::vector_manipulation
