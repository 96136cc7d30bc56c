// Splitting two-channel data into channels and merging channels into
// two-channel data, converting each element on the way.
#pragma once

#include <cstddef>

#include "frame/TypeDefs.h"
#include "frame/X87.h"
#include "vector_manipulation/Conversion.h"

namespace korva::vector_manipulation {

// a[i] := src[2i] and b[i] := src[2i + 1], for count pairs; with no b only
// the first channel is written, src still read as pairs.
template <x87::Sync S, class Conversion, class From, class To>
void split(const From* src, To* a, To* b, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    const std::size_t pair = 2 * static_cast<std::size_t>(i);
    Conversion::template put<S>(src[pair], a[i]);
    if (b) Conversion::template put<S>(src[pair + 1], b[i]);
  }
}

// dest[2i] := a[i] and dest[2i + 1] := b[i], for count pairs; with no b the
// second element of each pair is left as it was.
template <x87::Sync S, class Conversion, class From, class To>
void join(const From* a, const From* b, To* dest, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    const std::size_t pair = 2 * static_cast<std::size_t>(i);
    Conversion::template put<S>(a[i], dest[pair]);
    if (b) Conversion::template put<S>(b[i], dest[pair + 1]);
  }
}

}  // namespace korva::vector_manipulation
