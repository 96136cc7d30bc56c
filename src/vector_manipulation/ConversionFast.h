// The SSE2 fast paths of the compiled conversion loops, beside their exact
// loops in Conversion.h and SplitMerge.h. Each entry takes its blocks only in
// the states listed in ConversionFast.cpp, where they store, flag and fault
// as the exact loop does, and runs the exact loop otherwise.
#pragma once

#include "frame/TypeDefs.h"

namespace korva::vector_manipulation {

// dest[i] := src[i] converted, as convert<Sync::PerElement, Conversion> does.
// Instantiated for TruncatedOrReplaced (float32 to int16 and int32),
// RoundedOrReplaced (float64 to int16 and int32), RoundedToNearest (int32 to
// float32) and NarrowedOrReplaced (float64 to float32).
template <class Conversion, class From, class To>
void convert_loop(const From* src, To* dest, int32 count);

// join<Sync::PerElement, TruncatedWrapped>: a and b (or a alone when b is
// null) into pairs of dest.
void join_truncated_wrapped(const float32* a, const float32* b, int16* dest, int32 count);

}  // namespace korva::vector_manipulation
