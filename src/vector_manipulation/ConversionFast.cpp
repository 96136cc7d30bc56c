// Blocks of four elements in SSE2 for the compiled conversion loops.
//
// When: the caller's control word masks denormal, underflow and inexact (the
// exact loop faults on those where unmasked; invalid, zero-divide and
// overflow may be unmasked), its status word holds no exception the word
// unmasks, and SSE2 may run. The conversions round by their own rule, not the
// caller's, and no x87 store here depends on the precision control, so every
// word of that kind qualifies.
//
// How: a block is converted under an MXCSR of our own (every exception
// masked, FTZ and DAZ off, to nearest) and stored only when each of its lanes
// is one the instruction converts as the exact loop does:
// - float32 to int16 or int32, truncated: every lane but NaNs (an invalid
//   operation on the unit). cvttps2dq truncates |x| < 2^31 exactly and gives
//   INT32_MIN for the rest; those are integers whose replacement follows from
//   the sign (INT32_MIN is also the negative int32 replacement, and -2^31
//   itself).
// - float64 to int16 or int32, to nearest: lanes that round into the int32
//   range, except to -2^31 (cvtpd2dq cannot tell that from a NaN or a value
//   outside the range).
// - float64 to float32: zeros, infinities and magnitudes from 2^-126 up to
//   the replacement threshold, where the result is normal and rounding to
//   nearest on both units agrees. Tiny results (the unit and SSE detect
//   underflow differently), NaNs and replaced values take the exact loop.
// - int32 to float32: every lane.
// - float32 to int16, low bits of the truncation: |x| < 2^31.
// The flags the exact loop would have left for the stored elements are then
// raised on the unit: inexact where a stored value is not the source's value
// (the unit's integer and float stores flag exactly that), denormal where a
// subnormal source was loaded. A block with another lane goes through the
// exact loop under the caller's MXCSR, after those flags, so it stores, flags
// and faults as it would have; then the blocks resume. The elements after the
// last whole block take the exact loop.
//
// Operands: the destination starts where the source does (its elements are
// no wider, so each source element is read before a store reaches it) or
// shares no byte with it; for a merge, the second channel is apart from it.
// Anything else takes the exact loop.
#include "vector_manipulation/ConversionFast.h"

#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "frame/FastPath.h"
#include "frame/X87.h"
#include "vector_manipulation/Conversion.h"
#include "vector_manipulation/SplitMerge.h"

namespace korva::vector_manipulation {
namespace {

constexpr x87::Sync kLoop = x87::Sync::PerElement;
constexpr int32 kBlock = 4;

bool loop_fast() {
  const std::uint16_t cw = x87::control_word();
  return (cw & x87::kPrecisionUnderflowDenormalMasks) == x87::kPrecisionUnderflowDenormalMasks &&
         !fast::unmasked_exception_pending(cw) && fast::sse2_available();
}

// src holds count elements of from_size bytes, dest count of to_size.
bool apart(const void* src, std::size_t from_size, const void* dest, std::size_t to_size,
           int32 count) {
  const auto s = reinterpret_cast<std::uintptr_t>(src);
  const auto d = reinterpret_cast<std::uintptr_t>(dest);
  const auto n = static_cast<std::uintptr_t>(count);
  return s + n * from_size <= d || d + n * to_size <= s;
}
bool in_place_or_apart(const void* src, std::size_t from_size, const void* dest,
                       std::size_t to_size, int32 count) {
  return to_size <= from_size && (src == dest || apart(src, from_size, dest, to_size, count));
}

// Sets the x87 denormal flag, as loading a subnormal source does, with
// denormal masked by the caller.
inline void raise_x87_denormal() {
  static const float32 smallest = std::bit_cast<float32>(std::uint32_t{1});
  asm volatile("flds %0\n\tfstp %%st(0)" : : "m"(smallest) : "memory");
}

// Lanes of the blocks stored so far that the exact loop would have flagged.
struct Flagged {
  __m128i inexact;
  __m128i denormal;
};

KORVA_SSE2 inline bool any(__m128i mask) { return _mm_movemask_epi8(mask) != 0; }

KORVA_SSE2 inline __m128i magnitudes(__m128 x) {
  return _mm_and_si128(_mm_castps_si128(x), _mm_set1_epi32(0x7FFFFFFF));
}
KORVA_SSE2 inline __m128i subnormal_floats(__m128i magnitude) {
  return _mm_and_si128(_mm_cmpgt_epi32(magnitude, _mm_setzero_si128()),
                       _mm_cmplt_epi32(magnitude, _mm_set1_epi32(0x00800000)));
}
KORVA_SSE2 inline __m128d magnitudes(__m128d x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
KORVA_SSE2 inline __m128i subnormal_doubles(__m128d magnitude) {
  const __m128d tiny = _mm_and_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(0x1p-1022)),
                                  _mm_cmpneq_pd(magnitude, _mm_setzero_pd()));
  return _mm_castpd_si128(tiny);
}
// Two float64 lanes each from a and b as four int32, in order.
KORVA_SSE2 inline __m128i rounded(__m128d a, __m128d b) {
  return _mm_unpacklo_epi64(_mm_cvtpd_epi32(a), _mm_cvtpd_epi32(b));
}

// Stores int32 lanes, or their replacement where int16 cannot hold them.
KORVA_SSE2 inline void store_replaced(int32* dest, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), v);
}
KORVA_SSE2 inline void store_replaced(int16* dest, __m128i v) {
  const __m128i below = _mm_cmplt_epi32(v, _mm_set1_epi32(std::numeric_limits<int16>::min()));
  const __m128i lifted =
      _mm_or_si128(_mm_andnot_si128(below, v), _mm_and_si128(below, _mm_set1_epi32(kInt16Lower)));
  static_assert(kInt16Upper == std::numeric_limits<int16>::max());  // what packing saturates to
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), _mm_packs_epi32(lifted, lifted));
}

// One block of a conversion: stores it and marks its flagged lanes, or
// returns false with nothing stored or marked.
template <class Conversion, class From, class To>
struct Block;

template <class To>
struct Block<TruncatedOrReplaced, float32, To> {
  KORVA_SSE2 static bool put(const float32* src, To* dest, Flagged& flagged) {
    const __m128 x = _mm_loadu_ps(src);
    const __m128i magnitude = magnitudes(x);
    if (any(_mm_cmpgt_epi32(magnitude, _mm_set1_epi32(kInfinityBits<float32>)))) return false;
    const __m128i t = _mm_cvttps_epi32(x);
    const __m128i outside = _mm_cmpeq_epi32(t, _mm_set1_epi32(kInt32Lower));
    const __m128i positive = _mm_cmpgt_epi32(_mm_castps_si128(x), _mm_set1_epi32(-1));
    const __m128i rounded_off = _mm_castps_si128(_mm_cmpneq_ps(_mm_cvtepi32_ps(t), x));
    flagged.inexact = _mm_or_si128(flagged.inexact, _mm_andnot_si128(outside, rounded_off));
    flagged.denormal = _mm_or_si128(flagged.denormal, subnormal_floats(magnitude));
    store_replaced(dest, _mm_xor_si128(t, _mm_and_si128(outside, positive)));  // to INT32_MAX
    return true;
  }
};

template <class To>
struct Block<RoundedOrReplaced, float64, To> {
  KORVA_SSE2 static bool put(const float64* src, To* dest, Flagged& flagged) {
    const __m128d x0 = _mm_loadu_pd(src), x1 = _mm_loadu_pd(src + 2);
    const __m128i r = rounded(x0, x1);
    if (any(_mm_cmpeq_epi32(r, _mm_set1_epi32(kInt32Lower)))) return false;
    const __m128d off0 = _mm_cmpneq_pd(_mm_cvtepi32_pd(r), x0);
    const __m128d off1 = _mm_cmpneq_pd(_mm_cvtepi32_pd(_mm_srli_si128(r, 8)), x1);
    flagged.inexact = _mm_or_si128(flagged.inexact, _mm_castpd_si128(_mm_or_pd(off0, off1)));
    flagged.denormal = _mm_or_si128(
        flagged.denormal,
        _mm_or_si128(subnormal_doubles(magnitudes(x0)), subnormal_doubles(magnitudes(x1))));
    store_replaced(dest, r);
    return true;
  }
};

template <>
struct Block<NarrowedOrReplaced, float64, float32> {
  static constexpr float64 kInfinity = std::numeric_limits<float64>::infinity();
  KORVA_SSE2 static __m128d normal_result(__m128d x) {
    const __m128d m = magnitudes(x);
    const __m128d normal =
        _mm_and_pd(_mm_cmpge_pd(m, _mm_set1_pd(0x1p-126)),
                   _mm_cmplt_pd(m, _mm_set1_pd(NarrowedOrReplaced::kOverflowThreshold)));
    const __m128d unchanged =
        _mm_or_pd(_mm_cmpeq_pd(m, _mm_setzero_pd()), _mm_cmpeq_pd(m, _mm_set1_pd(kInfinity)));
    return _mm_or_pd(normal, unchanged);
  }
  KORVA_SSE2 static bool put(const float64* src, float32* dest, Flagged& flagged) {
    const __m128d x0 = _mm_loadu_pd(src), x1 = _mm_loadu_pd(src + 2);
    if ((_mm_movemask_pd(normal_result(x0)) & _mm_movemask_pd(normal_result(x1))) != 3) {
      return false;
    }
    const __m128 f0 = _mm_cvtpd_ps(x0), f1 = _mm_cvtpd_ps(x1);
    const __m128d off =
        _mm_or_pd(_mm_cmpneq_pd(_mm_cvtps_pd(f0), x0), _mm_cmpneq_pd(_mm_cvtps_pd(f1), x1));
    flagged.inexact = _mm_or_si128(flagged.inexact, _mm_castpd_si128(off));
    _mm_storeu_ps(dest, _mm_movelh_ps(f0, f1));
    return true;
  }
};

template <>
struct Block<RoundedToNearest, int32, float32> {
  KORVA_SSE2 static bool put(const int32* src, float32* dest, Flagged& flagged) {
    const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128 f = _mm_cvtepi32_ps(n);
    // f is a whole number: converting back is exact, but for 2^31, which
    // gives INT32_MIN and is inexact too.
    const __m128i same = _mm_cmpeq_epi32(_mm_cvtps_epi32(f), n);
    flagged.inexact = _mm_or_si128(flagged.inexact, _mm_xor_si128(same, _mm_set1_epi32(-1)));
    _mm_storeu_ps(dest, f);
    return true;
  }
};

// Keeps a value's computation inside the MXCSR scope.
KORVA_SSE2 inline void pin(__m128i& v) { asm volatile("" : "+x"(v)); }

// The blocks of form (put(i, flagged) for the block at i, exact(i, n) for n
// elements from i) over count elements.
template <class Form>
KORVA_SSE2 void run_blocks(const Form& form, int32 count) {
  int32 i = 0;
  for (;;) {
    Flagged flagged{_mm_setzero_si128(), _mm_setzero_si128()};
    {
      const fast::SseScope sse(x87::kRoundToNearest);
      while (count - i >= kBlock && form.put(i, flagged)) i += kBlock;
      pin(flagged.inexact);
      pin(flagged.denormal);
    }
    if (any(flagged.inexact)) fast::raise_x87_inexact();
    if (any(flagged.denormal)) raise_x87_denormal();
    if (count - i < kBlock) break;
    form.exact(i, kBlock);
    i += kBlock;
  }
  if (i < count) form.exact(i, count - i);
}

template <class Conversion, class From, class To>
struct ConvertForm {
  const From* src;
  To* dest;
  KORVA_SSE2 bool put(int32 i, Flagged& flagged) const {
    return Block<Conversion, From, To>::put(src + i, dest + i, flagged);
  }
  void exact(int32 i, int32 n) const { convert<kLoop, Conversion>(src + i, dest + i, n); }
};

template <class Conversion, class From, class To>
KORVA_SSE2_ENTRY void convert_blocks(const From* src, To* dest, int32 count) {
  run_blocks(ConvertForm<Conversion, From, To>{src, dest}, count);
}

// TruncatedWrapped's blocks: lanes of |x| < 2^31, whose low 16 bits are
// those of cvttps2dq's result; NaNs, infinities and larger magnitudes take
// the exact loop.
KORVA_SSE2 inline bool wraps(__m128 x) {
  return !any(_mm_cmpgt_epi32(magnitudes(x), _mm_set1_epi32(0x4EFFFFFF)));  // below 2^31
}
// The four int16 results in the low half.
KORVA_SSE2 inline __m128i wrapped(__m128 x, Flagged& flagged) {
  const __m128i t = _mm_cvttps_epi32(x);
  flagged.inexact =
      _mm_or_si128(flagged.inexact, _mm_castps_si128(_mm_cmpneq_ps(_mm_cvtepi32_ps(t), x)));
  flagged.denormal = _mm_or_si128(flagged.denormal, subnormal_floats(magnitudes(x)));
  const __m128i low = _mm_srai_epi32(_mm_slli_epi32(t, 16), 16);
  return _mm_packs_epi32(low, low);
}

struct JoinWrappedForm {
  const float32* a;
  const float32* b;
  int16* dest;
  KORVA_SSE2 bool put(int32 i, Flagged& flagged) const {
    int16* const pairs = dest + 2 * static_cast<std::size_t>(i);
    const __m128 x = _mm_loadu_ps(a + i);
    if (!b) {
      if (!wraps(x)) return false;
      const __m128i first = wrapped(x, flagged);
      pairs[0] = static_cast<int16>(_mm_extract_epi16(first, 0));
      pairs[2] = static_cast<int16>(_mm_extract_epi16(first, 1));
      pairs[4] = static_cast<int16>(_mm_extract_epi16(first, 2));
      pairs[6] = static_cast<int16>(_mm_extract_epi16(first, 3));
      return true;
    }
    const __m128 y = _mm_loadu_ps(b + i);
    if (!wraps(x) || !wraps(y)) return false;
    const __m128i first = wrapped(x, flagged);
    const __m128i second = wrapped(y, flagged);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs), _mm_unpacklo_epi16(first, second));
    return true;
  }
  void exact(int32 i, int32 n) const {
    join<kLoop, TruncatedWrapped>(a + i, b ? b + i : nullptr,
                                  dest + 2 * static_cast<std::size_t>(i), n);
  }
};

KORVA_SSE2_ENTRY void join_wrapped_blocks(const float32* a, const float32* b, int16* dest,
                                          int32 count) {
  run_blocks(JoinWrappedForm{a, b, dest}, count);
}

}  // namespace

template <class Conversion, class From, class To>
void convert_loop(const From* src, To* dest, int32 count) {
  if (count >= kBlock && in_place_or_apart(src, sizeof(From), dest, sizeof(To), count) &&
      loop_fast()) {
    convert_blocks<Conversion>(src, dest, count);
  } else {
    convert<kLoop, Conversion>(src, dest, count);
  }
}

template void convert_loop<TruncatedOrReplaced>(const float32*, int16*, int32);
template void convert_loop<TruncatedOrReplaced>(const float32*, int32*, int32);
template void convert_loop<RoundedOrReplaced>(const float64*, int16*, int32);
template void convert_loop<RoundedOrReplaced>(const float64*, int32*, int32);
template void convert_loop<RoundedToNearest>(const int32*, float32*, int32);
template void convert_loop<NarrowedOrReplaced>(const float64*, float32*, int32);

void join_truncated_wrapped(const float32* a, const float32* b, int16* dest, int32 count) {
  constexpr std::size_t kPair = 2 * sizeof(int16);
  // b may not be in place: the first element of each pair lands on half of
  // b's element before that is read.
  if (count >= kBlock && in_place_or_apart(a, sizeof(float32), dest, kPair, count) &&
      (!b || apart(b, sizeof(float32), dest, kPair, count)) && loop_fast()) {
    join_wrapped_blocks(a, b, dest, count);
  } else {
    join<kLoop, TruncatedWrapped>(a, b, dest, count);
  }
}

}  // namespace korva::vector_manipulation
