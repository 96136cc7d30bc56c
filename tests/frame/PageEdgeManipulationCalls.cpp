// Fill, copy, shift, interleave, split, merge and conversion at the page edge.
#include "frame/PageEdgeCalls.h"

namespace korva::test {
namespace {

// Vec[0 ... Count - 1] when 0 <= Shift < Count, nothing otherwise.
template <std::int32_t shift>
std::int64_t shifted(std::int64_t n) {
  return shift >= 0 && shift < n ? n : 0;
}

EdgeCall shift_right(const char* name, void(KORVA_CALL* fn)(float*, std::int32_t, std::int32_t)) {
  return {name, [fn](EdgeArena& a, std::int32_t n) {
            // A shift of 3 inside the vector, a shift of the whole count, and
            // bad shifts with the count as it is.
            fn(a.vec<float>(shifted<3>(n)), 3, n);
            fn(a.vec<float>(0), n, n);
            for (std::int32_t shift : {-1, INT32_MIN}) fn(a.vec<float>(0), shift, n);
          }};
}

// The block form moves only when Count - Shift is a positive multiple of 16.
void run_shift_right_fpu(EdgeArena& a, std::int32_t n) {
  const auto moved = [](std::int64_t shift, std::int64_t count) {
    return shift >= 0 && count > shift && (count - shift) % 16 == 0 ? count : 0;
  };
  ShiftRight_S_1_FPU(a.vec<float>(moved(3, n)), 3, n);
  if (n > 0 && n < INT32_MAX - 16) {
    ShiftRight_S_1_FPU(a.vec<float>(n + 16), n, n + 16);
  }
  for (std::int32_t shift : {-1, -16, INT32_MIN}) ShiftRight_S_1_FPU(a.vec<float>(0), shift, n);
}

// Src is the address of the last source element.
void run_copy_rev(EdgeArena& a, std::int32_t n) {
  const std::int64_t size = each(n);
  float* src = a.vec<float>(size);
  CopyRev_S(size ? src + size - 1 : src, a.vec<float>(size), n);
}

// Copy_16 counts bytes, so the vectors hold exactly Count bytes: an odd count
// ends in the low byte of an element, and the element may be unaligned.
void run_copy_bytes(EdgeArena& a, std::int32_t n) {
  const auto src = reinterpret_cast<const std::int16_t*>(a.vec<unsigned char>(each(n)));
  Copy_16(src, reinterpret_cast<std::int16_t*>(a.place<unsigned char>(each(n))), n);
}

// One channel unless Stereo is 1: the second source or destination unused.
template <class Fn>
EdgeCall split(const char* name, Fn fn) {
  return {name, [fn](EdgeArena& a, std::int32_t n) {
            for (std::int32_t stereo : {1, 0, 2}) {
              const std::int64_t second = stereo == 1 ? each(n) : 0;
              fn(a.vec<std::int16_t>(pairs(n)), a.vec<std::int16_t>(each(n)),
                 a.vec<std::int16_t>(second), n, stereo);
            }
          }};
}
template <class T, class Fn>
EdgeCall merge(const char* name, Fn fn, bool mono_writes_odd) {
  return {name, [fn, mono_writes_odd](EdgeArena& a, std::int32_t n) {
            for (std::int32_t stereo : {1, 0, -1}) {
              const bool both = stereo == 1;
              const std::int64_t dest = both || mono_writes_odd || n <= 0 ? pairs(n) : pairs(n) - 1;
              fn(a.vec<T>(each(n)), a.vec<T>(both ? each(n) : 0), a.vec<std::int16_t>(dest), n,
                 stereo);
            }
          }};
}

}  // namespace

std::vector<EdgeCall> manipulation_edge_calls() {
  const std::vector<Footprint> one = {each};
  const std::vector<Footprint> two = {each, each};
  const std::vector<Footprint> split_two = {pairs, each, each};
  const std::vector<Footprint> join_two = {each, each, pairs};
  return {
      KORVA_EDGE_PLAIN(ShiftVectorRight_Int16_1, {one_more}),
      KORVA_EDGE_PLAIN(ShiftVectorRight_Int32_1, {one_more}),
      KORVA_EDGE_PLAIN(ShiftVectorRight_S_1, {one_more}),
      KORVA_EDGE_PLAIN(ShiftVectorRight_D_1, {one_more}),
      shift_right("ShiftRight_S_1", ShiftRight_S_1),
      {"ShiftRight_S_1_FPU", run_shift_right_fpu},
      {"Copy_16", run_copy_bytes},
      KORVA_EDGE_PLAIN(Copy_S, {blocks<16, 16>, blocks<16, 16>}),
      KORVA_EDGE_PLAIN(Copy_S_2, {blocks<16, 16>, blocks<16, 16>, blocks<16, 16>, blocks<16, 16>}),
      {"CopyRev_S", run_copy_rev},
      KORVA_EDGE_PLAIN(Zero_16_2, two),
      KORVA_EDGE_PLAIN(Zero_S_1, {blocks<16, 16>}),
      KORVA_EDGE_PLAIN(Zero_S_2, {blocks<16, 16>, blocks<16, 16>}),
      KORVA_EDGE_PLAIN(Zero_D_2, two),
      {"SetMemory_Int16",
       [](EdgeArena& a, std::int32_t n) { SetMemory_Int16(a.vec<std::int16_t>(each(n)), n, -3); }},
      {"SetMemory_Int32",
       [](EdgeArena& a, std::int32_t n) { SetMemory_Int32(a.vec<std::int32_t>(each(n)), n, -3); }},
      {"SetMemory_S",
       [](EdgeArena& a, std::int32_t n) { SetMemory_S(a.vec<float>(each(n)), n, 0.25f); }},
      {"SetMemory_D",
       [](EdgeArena& a, std::int32_t n) { SetMemory_D(a.vec<double>(each(n)), n, 0.25); }},
      KORVA_EDGE_PLAIN(VectorRamp_S_1, one),
      KORVA_EDGE_PLAIN(DeInterlace_16_2, split_two),
      KORVA_EDGE_PLAIN(DeInterlace_32_2, split_two),
      KORVA_EDGE_PLAIN(DeInterlace_D_2, split_two),
      KORVA_EDGE_PLAIN(Interlace_16_2, join_two),
      KORVA_EDGE_PLAIN(Interlace_32_2, join_two),
      KORVA_EDGE_PLAIN(Interlace_D_2, join_two),
      // Count values of Src, in blocks of eight: four of each channel a block.
      KORVA_EDGE_PLAIN(DeInterlace_S_2, {blocks<8, 8>, blocks<8, 4>, blocks<8, 4>}),
      KORVA_EDGE_PLAIN(Interlace_S_2, {blocks<8, 8>, blocks<8, 8>, blocks<8, 16>}),
      KORVA_EDGE_PLAIN(SplitVector, split_two),
      KORVA_EDGE_PLAIN(sSplitVector, split_two),
      KORVA_EDGE_PLAIN(i32SplitVector, split_two),
      split("wSplitVector", wSplitVector),
      merge<std::int16_t>("MergeVector", MergeVector, true),
      merge<float>("sMergeVector", sMergeVector, false),
      KORVA_EDGE_PLAIN(Int16ToFloat_S_2, two),
      KORVA_EDGE_PLAIN(Int16ToDouble_D_2, two),
      KORVA_EDGE_PLAIN(Int32ToDouble_D_2, two),
      KORVA_EDGE_PLAIN(Int32ToFloat_S_2, two),
      KORVA_EDGE_PLAIN(FloatToInt16_S_2, two),
      KORVA_EDGE_PLAIN(FloatToInt32_S_2, two),
      KORVA_EDGE_PLAIN(SingleToDouble_D_2, two),
      KORVA_EDGE_PLAIN(DoubleToInt16_D_2, two),
      KORVA_EDGE_PLAIN(DoubleToInt32_D_2, two),
      KORVA_EDGE_PLAIN(DoubleToSingle_D_2, two),
  };
}

}  // namespace korva::test
