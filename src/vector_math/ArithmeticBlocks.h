// The arithmetic fast-path kernels over a lane type (frame/SimdLanes.h).
// Only the per-instruction-set translation units include this; everything
// here is a template over the lane type, so each set's code stays its own.
#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/FastPath.h"
#include "vector_math/ArithmeticKernels.h"

namespace korva::vector_math::simd {

inline constexpr std::uint32_t kSseInexact = 0x20;
// Vectors the int16 products run at a time.
inline constexpr int32 kBlockVectors = 4;

// How a kernel stores its whole vectors (run_stores picks one):
// - Cached: into the caches, once the step has passed its checks;
// - Ahead: into them as each result is made, before the step is judged (a
//   destination apart from the sources where no exception can fault: the
//   exact path stores a step that fails again, from the unchanged sources).
//   Where the vectors come from the second-level cache, stores made as the
//   results come keep its traffic even: in plain loops, stores held back to
//   the end of four vectors took 2 to 6 % longer;
// - Saving: into them, keeping a copy of what each step overwrites (a
//   compiled loop in place, which may have to put it back);
// - Streaming: around them (a large destination apart from the sources).
enum class Stores { Cached, Ahead, Saving, Streaming };

// A destination of this many bytes and more, apart from the sources, is
// written around the caches: the caches keep the sources, and the stores
// need not read the destination's lines first. Measured here, at this size
// the reads those stores spare outweigh what a following read of the
// results pays for finding them in memory; at half of it the two about
// cancel, and the call itself ran faster or much slower with the host's
// memory traffic (smaller results stay in the caches for the next step to
// read). In place, the lines are read anyway and the stores keep them.
inline constexpr std::uint64_t kStreamingBytes = std::uint64_t{8} << 20;

template <class L, Operation kOp>
inline typename L::V apply(typename L::V x, typename L::V y) {
  if constexpr (kOp == Operation::Add) {
    return L::add(x, y);
  } else if constexpr (kOp == Operation::Multiply) {
    return L::mul(x, y);
  } else if constexpr (kOp == Operation::SubtractFrom) {
    return L::sub(y, x);
  } else if constexpr (kOp == Operation::NegatedQuotient) {
    return L::div(L::negate(y), x);
  } else if constexpr (kOp == Operation::NegatedProduct) {
    return L::mul(L::negate(y), x);
  } else {
    return L::negate(y);
  }
}

// The exact error of the float64 sum or product s of x and y: TwoSum; for
// products a fused multiply-subtract.
template <class L, Operation kOp>
inline typename L::V error_of(typename L::V x, typename L::V y, typename L::V s) {
  if constexpr (kOp == Operation::Add) {
    const auto y_part = L::sub(s, x);
    return L::add(L::sub(x, L::sub(s, y_part)), L::sub(y, y_part));
  } else {
    return L::fused_multiply_subtract(x, y, s);
  }
}

// What a step of float64 lanes under 64-bit precision to nearest tallies to
// find results the unit rounds twice to another value; float32 lanes have
// none. A sum needs more than the unit's 64 bits only where its operands'
// exponents lie more than 10 apart (it spans at most their distance plus 54
// bits): elsewhere it is exact there and rounded once on the store. A product
// is judged by its error term, which also tells whether it was inexact. For
// sums the MXCSR's inexact flag tells: their error terms, and the tests on
// them, raise it only where the sum is inexact.
template <class L, Operation kOp>
struct Midpoints {
  struct Tally {};
  static Tally none() { return {}; }
};
template <class L>
requires requires { typename L::MidpointTally; }
struct Midpoints<L, Operation::Add> {
  using Tally = typename L::SumTally;
  static Tally none() { return L::sums_none(); }
  static Tally tally(Tally t, typename L::V x, typename L::V y, typename L::V) {
    return L::sum_tally(t, x, y);
  }
  // Where some are far apart, their error terms judge the step, as a
  // product's do. Only theirs: elsewhere an error term of half an ulp is an
  // exact tie, which the fused test marks but both units round alike, and
  // sums of operands a binade or two apart end on one half the time.
  template <int32 K>
  static bool any_near(Tally t, const typename L::V* x, const typename L::V* y,
                       const typename L::V* s) {
    if (!L::any_far_apart(t)) return false;
    typename L::MidpointTally near = L::midpoints_none();
    for (int32 k = 0; k < K; ++k) {
      typename L::V err = error_of<L, Operation::Add>(x[k], y[k], s[k]);
      L::pin(err);
      near = L::midpoint_tally(near, s[k], L::only(L::far_apart(x[k], y[k]), err));
    }
    return L::any_near_midpoint(near);
  }
  static bool any_inexact(Tally) { return false; }
};
template <class L>
requires requires { typename L::MidpointTally; }
struct Midpoints<L, Operation::Multiply> {
  using Tally = typename L::MidpointTally;
  static Tally none() { return L::midpoints_none(); }
  static Tally tally(Tally t, typename L::V x, typename L::V y, typename L::V s) {
    typename L::V err = error_of<L, Operation::Multiply>(x, y, s);
    L::pin(err);
    return L::midpoint_tally(t, s, err);
  }
  template <int32>
  static bool any_near(Tally t, const typename L::V*, const typename L::V*, const typename L::V*) {
    return L::any_near_midpoint(t);
  }
  static bool any_inexact(Tally t) { return L::any_inexact(t); }
};

// Lanes that carry their rounding in each instruction and raise no flag
// (which only a guarded kernel may use: a compiled loop reads the flags).
template <class L>
inline constexpr bool rounds_in_instructions = requires {
  requires L::kRoundsInInstructions;
};
// Lanes whose sum tally marks a subnormal operand beside a far larger one.
template <class L>
inline constexpr bool sums_judge_subnormals = requires {
  requires L::kFarApartTakesSubnormals;
};

template <class L, Operation kOp, Checks kChecks>
struct Blocks {
  using T = typename L::T;
  using V = typename L::V;
  using M = typename L::M;
  static constexpr int32 kWidth = L::kWidth;
  static constexpr bool kMidpoints = kChecks == Checks::FlagsRangeAndMidpoints;
  static constexpr bool kLoop = kMidpoints || kChecks == Checks::FlagsAndRange;
  // Vectors a step holds in registers before it stores them.
  // Guarded kernels have no tallies to keep, so room for more.
  static constexpr int32 kStepVectors = kLoop ? 4 : 8;

  // A compiled loop judges a step by its results before storing it: none a
  // NaN (an invalid operation or a NaN operand), an infinity (division by
  // zero, overflow, an infinite operand) or the largest value (overflow under
  // directed rounding), which could fault where the exact loop stores
  // nothing. Tiny results need no test before the store: where the unit's
  // rounding (at the precision, then on the store) can differ from SSE's
  // one, SSE's result is tiny and inexact and raises underflow, and a
  // subnormal operand raises denormal (both units detect tininess after
  // rounding), so the MXCSR flags send such a step back (run_steps) and
  // the exact loop stores it again; neither exception can fault there. A
  // negation raises no flag, so its results are also none subnormal or the
  // smallest normal. The midpoint tests need no lower limit either: an error
  // term that lost bits to underflow raises that flag, and the precise test
  // sends lanes below 2^-900 to the exact path (SimdAvx2.h).
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  static constexpr Bits bits_of(T v) { return __builtin_bit_cast(Bits, v); }
  static constexpr std::uint64_t kMax = bits_of(std::numeric_limits<T>::max());
  static constexpr std::uint64_t kResultLow =
      kOp == Operation::Negate ? bits_of(std::numeric_limits<T>::min()) : 0;
  // Products under the midpoint tests need no upper limit: a NaN or infinite
  // result makes the fused test mark its lane and the precise one send it to
  // the exact path, and a largest value overflows in the unit only near the
  // midpoint above it, which the tests mark.
  static constexpr std::uint64_t kResultHigh = kMidpoints && kOp == Operation::Multiply ? 0 : kMax;

  // Elements stored from the step's start, then how many go to the exact
  // path; passed: the step's results passed, and only its element near a
  // midpoint goes there.
  struct Step {
    int32 stored;
    int32 exact;
    bool inexact;
    bool passed = false;
  };

  // The result of the vector at element `at` (or of the first n lanes of
  // one), with its operands, pinned between the MXCSR accesses. Where both
  // come from vectors, the pinned first one keeps the operation there, and
  // the second may come straight from memory, a load fewer. Beside the
  // scalar (pinned once a call, in run_steps, before the loop and its flag
  // reads) the vector operand is pinned too, so that no operation moves
  // across a read.
  template <bool kPartial, bool kScalar>
  static V result(const Operands<T> o, V scalar, int32 at, int32 n, V& x, V& y) {
    y = kPartial ? L::load_first(o.second + at, n) : L::load(o.second + at);
    x = y;
    if constexpr (kOp != Operation::Negate) {
      x = kScalar ? scalar : kPartial ? L::load_first(o.first + at, n) : L::load(o.first + at);
    }
    if constexpr (!kScalar) L::pin(x);
    if constexpr (kScalar) L::pin(y);
    V r = apply<L, kOp>(x, y);
    L::pin(r);
    return r;
  }

  // A NaN operand makes its result a NaN: the lanes with a NaN result, found
  // by comparing the results in pairs (one comparison for two vectors), hold
  // those with a NaN operand, and invalid operations, which take the exact
  // path too.
  template <int32 K>
  static M nan_results(const V* r) {
    if constexpr (K == 1) {
      return L::unordered(r[0], r[0]);
    } else {
      static_assert(K % 2 == 0);
      M nans = L::unordered(r[0], r[1]);
      for (int32 k = 2; k < K; k += 2) nans = L::either(nans, L::unordered(r[k], r[k + 1]));
      return nans;
    }
  }

  // Copies what a step overwrites (where saved is not null).
  static void save(const T* dest, int32 elements, T* saved) {
    if (!saved) return;
    if (elements == kStepVectors * kWidth) {
      for (int32 k = 0; k < kStepVectors; ++k) {
        L::store(saved + k * kWidth, L::load(dest + k * kWidth));
      }
    } else {
      std::memcpy(saved, dest, sizeof(T) * static_cast<unsigned>(elements));
    }
  }

  // K whole vectors from element i, or (kPartial) the first n lanes of one.
  // Before storing, a step copies what it overwrites to `saved` (where not
  // null), so that the exact path can start again from it. Always inlined:
  // out of line, GCC may keep its results on the stack.
  template <int32 K, bool kPartial, bool kScalar, Stores kStores>
  [[gnu::always_inline]] static Step step(const Operands<T> o, V scalar, int32 i, int32 n,
                                          T* saved) {
    const M lanes = kPartial ? L::lanes_below(n) : L::none();
    const int32 elements = kPartial ? n : K * kWidth;
    constexpr bool kStoresAhead = kStores == Stores::Ahead && !kPartial;
    V r[K];
    [[maybe_unused]] V xs[K], ys[K];  // the operands, for a second look at midpoints
    M bad = L::none();
    typename L::Tally results = L::tally_none();
    using Tallies = Midpoints<L, kOp>;
    [[maybe_unused]] typename Tallies::Tally midpoints = Tallies::none();
    for (int32 k = 0; k < K; ++k) {
      V x, y;
      const V rk = result<kPartial, kScalar>(o, scalar, i + k * kWidth, n, x, y);
      if constexpr (kLoop) {
        results = L::template tally<kResultLow, kResultHigh>(results, rk);
      } else if constexpr (kChecks == Checks::NanOperandsAndTinyResults) {
        bad = L::either(bad, L::either(L::unordered(x, y), L::tiny(rk)));
      }
      if constexpr (kMidpoints && !kPartial) {
        midpoints = Tallies::tally(midpoints, x, y, rk);
        xs[k] = x;
        ys[k] = y;
      }
      r[k] = rk;
      if constexpr (kStoresAhead) L::store(o.dest + i + k * kWidth, rk);
    }
    if constexpr (kLoop) {
      if (L::template outside<kResultLow, kResultHigh>(results)) return {0, elements, false};
    } else if constexpr (kChecks == Checks::NanOperandsAndTinyResults) {
      if (L::any(kPartial ? L::both(bad, lanes) : bad)) return {0, elements, false};
    } else if (L::any(nan_results<K>(r))) {
      return nan_step<K, kPartial, kScalar, kStores>(o, scalar, i, elements);
    }
    if constexpr (kMidpoints) {
      if (kPartial || Tallies::template any_near<K>(midpoints, xs, ys, r)) {
        return midpoint_step<K, kPartial, kScalar>(o, scalar, i, n, saved);
      }
    }
    save(o.dest + i, elements, saved);
    if constexpr (!kStoresAhead) store_results<kPartial, kStores>(o, i, n, r, K);
    if constexpr (kMidpoints) return {elements, 0, Tallies::any_inexact(midpoints)};
    return {elements, 0, false};
  }

  // The first `vectors` of a step's results, from element i (kPartial: the
  // first n lanes of one).
  template <bool kPartial, Stores kStores>
  [[gnu::always_inline]] static void store_results(const Operands<T> o, int32 i, int32 n,
                                                   const V* r, int32 vectors) {
    for (int32 k = 0; k < vectors; ++k) {
      if constexpr (kPartial) {
        L::store_first(o.dest + i, r[k], n);
      } else if constexpr (kStores == Stores::Streaming) {
        L::stream(o.dest + i + k * kWidth, r[k]);
      } else {
        L::store(o.dest + i + k * kWidth, r[k]);
      }
    }
  }

  // A guarded step of whole vectors with a NaN result: the vectors before
  // the pair that holds it stand, and only that pair goes to the exact path
  // (not the whole step: NaNs here and there in a long vector cost a quarter
  // as much exact work). A partial step goes there whole. The results are
  // made again from the sources, which no guarded step overwrites before
  // its checks: passed in, they would stay on the stack in every step.
  // Should they come out with no NaN (a caller's thread writing the sources
  // meanwhile), the step stands as made again: nothing is read past it.
  template <int32 K, bool kPartial, bool kScalar, Stores kStores>
  [[gnu::noinline]] static Step nan_step(const Operands<T> o, V scalar, int32 i, int32 elements) {
    int32 k = 0;
    if constexpr (K > 1 && !kPartial) {
      for (; k < K; k += 2) {
        V x, y, r[2];
        r[0] = result<false, kScalar>(o, scalar, i + k * kWidth, kWidth, x, y);
        r[1] = result<false, kScalar>(o, scalar, i + (k + 1) * kWidth, kWidth, x, y);
        if (L::any(L::unordered(r[0], r[1]))) return {k * kWidth, 2 * kWidth, false};
        if constexpr (kStores != Stores::Ahead) {
          store_results<false, kStores>(o, i + k * kWidth, 0, r, 2);
        }
      }
    }
    return {k * kWidth, elements - k * kWidth, false};
  }

  // A step with an element near a midpoint (or any partial step): stores the
  // elements before the first such one, which goes to the exact path. Its
  // other checks have passed.
  template <int32 K, bool kPartial, bool kScalar>
  static Step midpoint_step(const Operands<T> o, V scalar, int32 i, int32 n, T* saved) {
    const M lanes = kPartial ? L::lanes_below(n) : L::none();
    const auto only_lanes = [lanes](M m) { return kPartial ? L::both(m, lanes) : m; };
    const int32 elements = kPartial ? n : K * kWidth;
    save(o.dest + i, elements, saved);
    bool inexact_before = false;
    for (int32 k = 0; k < K; ++k) {
      V x, y;
      const V r = result<kPartial, kScalar>(o, scalar, i + k * kWidth, n, x, y);
      V err = error_of<L, kOp>(x, y, r);
      L::pin(err);
      const M near_midpoint = only_lanes(L::near_midpoint(r, err));
      const M inexact = only_lanes(L::nonzero(err));
      if (L::any(near_midpoint)) {
        const int32 j = L::first(near_midpoint);
        if (j > 0) L::store_first(o.dest + i + k * kWidth, r, j);
        inexact_before = inexact_before || L::any(L::both(inexact, L::lanes_below(j)));
        return {k * kWidth + j, 1, inexact_before, true};
      }
      inexact_before = inexact_before || L::any(inexact);
      if constexpr (kPartial) {
        L::store_first(o.dest + i, r, n);
      } else {
        L::store(o.dest + i + k * kWidth, r);
      }
    }
    return {elements, 0, inexact_before};
  }

  // Elements before dest reaches a vector boundary: aligned stores are much
  // cheaper than ones that cross cache lines.
  static int32 to_alignment(const T* dest) {
    const auto address = reinterpret_cast<std::uintptr_t>(dest);
    constexpr std::uintptr_t kBytes = sizeof(V);
    if (address % sizeof(T) != 0) return 0;
    return static_cast<int32>((kBytes - address % kBytes) % kBytes / sizeof(T));
  }

  // A stored step's operands are judged by the MXCSR flags: denormal (a
  // subnormal operand), underflow (a tiny or zero result, or an error term
  // that lost bits), overflow (an error term), invalid and zero-divide. A
  // read waits for the work in flight, so the reads come at doubling
  // intervals of steps, up to kMostStepsUnread. A flag other than inexact,
  // or a step whose results fail, sends the steps stored since the last read
  // to the exact path with it: what they overwrote is put back first (the
  // copies `saved` holds; a destination apart from the sources needs none),
  // and the exact path stores their elements again and raises their flags.
  // They cannot fault: their results passed, so the unit raises no unmasked
  // exception on them. A step that stops at an element near a midpoint reads
  // the flags at once: if they pass, what was stored stands and only that
  // element goes to the exact path. Where no error term tells, the inexact
  // flag tells whether stored results were inexact (negations never are;
  // the lanes a midpoint step computes past its stop all pass, so the exact
  // path takes them without a fault before them).
  //
  // The denormal flag alone says only that some value was subnormal: the
  // operands of the steps since the last read are looked at, and where one
  // is subnormal those steps stand and the x87 denormal flag is raised for
  // them there and then, as the exact loop's loads would have before
  // anything after them runs (the fast loops run only while denormal
  // operands are masked, so raising it faults nowhere). A subnormal operand
  // changes no result here (DAZ is off, a tiny result raises underflow, and
  // a product's error term that lost bits raises it too), but a sum's may
  // need the midpoint test: beside it only where the sum tally marks such
  // pairs. Anything else that raised the flag (a subnormal result or error
  // term read again) sends the steps back as before.
  static constexpr int32 kMostStepsUnread = 32;
  static constexpr std::uint32_t kSseFlagsButInexact = 0x1F;
  static constexpr std::uint32_t kSseDenormal = 0x02;
  static constexpr bool kTakesSubnormalOperands =
      kLoop && kOp != Operation::Negate &&
      (!kMidpoints || kOp == Operation::Multiply || sums_judge_subnormals<L>);

  // Whether an operand of the elements from `from` to `to` is subnormal; in
  // place, `saved` holds what the steps overwrote. Out of line, and the
  // operands apart: passed whole, they kept the steps from holding them in
  // registers, which made clean data 3 to 6 % slower.
  template <bool kScalar>
  [[gnu::noinline, gnu::cold]] static bool any_subnormal_operand(const T* first, const T* second,
                                                                 const T* dest, int32 from,
                                                                 int32 to, const T* saved) {
    const auto any_in = [&](const T* operand) {
      const T* p = saved && operand == dest ? saved : operand + from;
      const int32 n = to - from;
      int32 k = 0;
      for (; n - k >= kWidth; k += kWidth) {
        if (L::any(L::subnormal(L::load(p + k)))) return true;
      }
      return k < n && L::any(L::subnormal(L::load_first(p + k, n - k)));
    };
    return (kScalar ? L::any(L::subnormal(L::broadcast(*first))) : any_in(first)) || any_in(second);
  }

  template <bool kScalar, Stores kStores>
  static Progress run_steps(const Operands<T> o, int32 from, int32 count, int32 interval) {
    constexpr bool kReadsInexact =
        kOp != Operation::Negate && (!kMidpoints || kOp == Operation::Add);
    // What the steps since the last read overwrote.
    constexpr bool kSaves = kStores == Stores::Saving;
    alignas(64) T saved[kSaves ? kMostStepsUnread * kStepVectors * kWidth : 1];
    // The interval a caller carries is a hint from any kernel: never more
    // steps than the copy holds.
    interval = interval < 1 ? 1 : interval > kMostStepsUnread ? kMostStepsUnread : interval;
    Progress progress{count, 0, false, interval};
    int32 i = from;
    int32 head = to_alignment(o.dest + from);
    int32 read_at = from;  // the stored steps before it are judged
    bool inexact_unread = false;
    [[maybe_unused]] bool denormal_raised = false;
    int32 unread = 0;
    // The scalar is the export's own copy: nothing the kernel stores moves it.
    // Pinned, it is opaque: no scalar arithmetic on it can go to the x87 unit
    // (32-bit code) or before the MXCSR is set.
    V scalar = kScalar && kOp != Operation::Negate ? L::broadcast(*o.first) : L::broadcast(T{0});
    L::pin(scalar);
    constexpr int32 kStepElements = kStepVectors * kWidth;
    while (i < count) {
      Step s;
      if (head == 0 && count - i >= kStepElements) {
        // Whole steps until the flags are due: the common case, kept tight.
        for (;;) {
          s = step<kStepVectors, false, kScalar, kStores>(o, scalar, i, kStepElements,
                                                          kSaves ? saved + (i - read_at) : nullptr);
          i += s.stored;
          if constexpr (kLoop) {
            inexact_unread = inexact_unread || s.inexact;
            ++unread;
          }
          if (s.exact > 0 || count - i < kStepElements) break;
          if (kLoop && unread == interval) break;
        }
      } else {
        const int32 left = count - i;
        T* const save_to = kSaves ? saved + (i - read_at) : nullptr;
        s = head > 0
                ? step<1, true, kScalar, kStores>(o, scalar, i, head < left ? head : left, save_to)
            : left >= kWidth ? step<1, false, kScalar, kStores>(o, scalar, i, kWidth, save_to)
                             : step<1, true, kScalar, kStores>(o, scalar, i, left, save_to);
        head = 0;
        i += s.stored;
        if constexpr (kLoop) {
          inexact_unread = inexact_unread || s.inexact;
          ++unread;
        }
      }
      if constexpr (kLoop) {
        bool back_off = s.exact > 0 && !s.passed;
        if (!back_off && (unread == interval || i == count || s.exact > 0)) {
          const std::uint32_t flags = _mm_getcsr();
          back_off = (flags & kSseFlagsButInexact) != 0;
          if (kTakesSubnormalOperands && (flags & kSseFlagsButInexact) == kSseDenormal &&
              any_subnormal_operand<kScalar>(o.first, o.second, o.dest, read_at, i,
                                             kSaves ? saved : nullptr)) {
            // The next read judges its own steps.
            _mm_setcsr(flags & ~kSseDenormal);
            if (!denormal_raised) fast::raise_x87_denormal();
            denormal_raised = true;
            back_off = false;
          }
          if (!back_off) {
            progress.inexact =
                progress.inexact || inexact_unread || (kReadsInexact && (flags & kSseInexact) != 0);
            inexact_unread = false;
            read_at = i;
            unread = 0;
            interval = interval < kMostStepsUnread ? 2 * interval : interval;
            progress.read_interval = interval;
          }
        }
        if (back_off) {
          if (kSaves)
            std::memcpy(o.dest + read_at, saved, sizeof(T) * static_cast<unsigned>(i - read_at));
          progress.next = read_at;
          progress.exact = i - read_at + s.exact;
          progress.read_interval = 1;
          break;
        }
        if (s.exact > 0) {
          progress.next = i;
          progress.exact = s.exact;
          break;
        }
      } else if (s.exact > 0) {
        progress.next = i;
        progress.exact = s.exact;
        break;
      }
    }
    return progress;
  }

  // The stores for the elements from `from`: streaming ones only where the
  // whole vectors after the head are aligned; ahead of the judgement only
  // where the destination is apart from the sources and nothing can fault,
  // and not beside the midpoint tests (there they took 6 to 8 % longer).
  // The forms with a scalar all work in place (the in-place stores would
  // serve a destination apart as well).
  template <bool kScalar>
  static Progress run_stores(const Operands<T> o, int32 from, int32 count, int32 interval) {
    const bool in_place = kScalar || o.second == o.dest || o.first == o.dest;
    if (in_place) {
      return kLoop ? run_steps<kScalar, Stores::Saving>(o, from, count, interval)
                   : run_steps<kScalar, Stores::Cached>(o, from, count, interval);
    }
    const std::uint64_t bytes = static_cast<std::uint64_t>(count - from) * sizeof(T);
    if (bytes >= kStreamingBytes && reinterpret_cast<std::uintptr_t>(o.dest) % sizeof(T) == 0) {
      const Progress progress = run_steps<kScalar, Stores::Streaming>(o, from, count, interval);
      // Ordered before anything the caller or the exact path stores next.
      _mm_sfence();
      return progress;
    }
    if constexpr (!kMidpoints) {
      if (o.cannot_fault) return run_steps<kScalar, Stores::Ahead>(o, from, count, interval);
    }
    return run_steps<kScalar, Stores::Cached>(o, from, count, interval);
  }

  template <bool kScalar>
  static Progress run(const Operands<T>& operands, int32 from, int32 count, std::uint32_t mxcsr,
                      int32 interval) {
    // A copy the compiler keeps in registers: stores through the vector types
    // may alias anything.
    const Operands<T> o = operands;
    if constexpr (rounds_in_instructions<L>) {
      return run_stores<kScalar>(o, from, count, interval);
    } else {
      const std::uint32_t caller = _mm_getcsr();
      _mm_setcsr(mxcsr);
      const Progress progress = run_stores<kScalar>(o, from, count, interval);
      _mm_setcsr(caller);
      return progress;
    }
  }
};

// The kernel of kOp under kChecks over the lanes L.
template <class L, Checks kChecks, Operation kOp>
void kernel(const Operands<typename L::T>& o, int32 from, int32 count, std::uint32_t mxcsr,
            Progress& progress) {
  using B = Blocks<L, kOp, kChecks>;
  const int32 interval = progress.read_interval;
  progress = o.scalar_first ? B::template run<true>(o, from, count, mxcsr, interval)
                            : B::template run<false>(o, from, count, mxcsr, interval);
}

// A guarded sum or product: over lanes with the rounding of mxcsr in each
// instruction where the lane type has them and neither FTZ nor DAZ is in
// force (the MXCSR is then neither read nor set); else under mxcsr.
template <class L, Checks kChecks, Operation kOp>
void guarded_kernel(const Operands<typename L::T>& o, int32 from, int32 count, std::uint32_t mxcsr,
                    Progress& progress) {
  if constexpr (requires { typename L::template Rounded<0>; }) {
    if (!L::flushes_subnormals()) {
      constexpr int kMxcsrRoundingShift = 13;
      constexpr Kernel<typename L::T> kRounded[] = {
          &kernel<typename L::template Rounded<0>, kChecks, kOp>,
          &kernel<typename L::template Rounded<1>, kChecks, kOp>,
          &kernel<typename L::template Rounded<2>, kChecks, kOp>,
          &kernel<typename L::template Rounded<3>, kChecks, kOp>};
      return kRounded[mxcsr >> kMxcsrRoundingShift & 3](o, from, count, mxcsr, progress);
    }
  }
  kernel<L, kChecks, kOp>(o, from, count, mxcsr, progress);
}

// The float kernels: for float32 the guarded sums and products and the
// compiled loops, for float64 the compiled loops' sums and products (with
// the midpoint tests where the lanes have them).
template <class L>
constexpr Kernels<typename L::T> float_kernels() {
  using enum Operation;
  using enum Checks;
  Kernels<typename L::T> k{};
  const auto set = [&k](Checks checks, Operation op, Kernel<typename L::T> f) {
    k.of[static_cast<int>(checks)][static_cast<int>(op)] = f;
  };
  if constexpr (sizeof(typename L::T) == 4) {
    set(NanOperands, Add, &guarded_kernel<L, NanOperands, Add>);
    set(NanOperands, Multiply, &guarded_kernel<L, NanOperands, Multiply>);
    set(NanOperandsAndTinyResults, Add, &guarded_kernel<L, NanOperandsAndTinyResults, Add>);
    set(NanOperandsAndTinyResults, Multiply,
        &guarded_kernel<L, NanOperandsAndTinyResults, Multiply>);
    set(FlagsAndRange, SubtractFrom, &kernel<L, FlagsAndRange, SubtractFrom>);
    set(FlagsAndRange, NegatedQuotient, &kernel<L, FlagsAndRange, NegatedQuotient>);
    set(FlagsAndRange, NegatedProduct, &kernel<L, FlagsAndRange, NegatedProduct>);
    set(FlagsAndRange, Negate, &kernel<L, FlagsAndRange, Negate>);
  } else {
    set(FlagsAndRange, Add, &kernel<L, FlagsAndRange, Add>);
    set(FlagsAndRange, Multiply, &kernel<L, FlagsAndRange, Multiply>);
    if constexpr (requires { typename L::MidpointTally; }) {
      set(FlagsRangeAndMidpoints, Add, &kernel<L, FlagsRangeAndMidpoints, Add>);
      set(FlagsRangeAndMidpoints, Multiply, &kernel<L, FlagsRangeAndMidpoints, Multiply>);
    }
  }
  return k;
}

// The int16 products keep the low 16 bits: integer work, no checks.
template <class L>
void int16_products(const int16* first_operand, bool scalar_first, const int16* second, int16* dest,
                    int32 count) {
  const Operands<int16> o{first_operand, scalar_first, second, dest};
  constexpr int32 w = L::kWidth;
  const auto first = [&o](int32 at) {
    return o.scalar_first ? L::broadcast(*o.first) : L::load(o.first + at);
  };
  int32 i = 0;
  for (; count - i >= kBlockVectors * w; i += kBlockVectors * w) {
    typename L::V r[kBlockVectors];
    for (int32 k = 0; k < kBlockVectors; ++k) {
      r[k] = L::mul(first(i + k * w), L::load(o.second + i + k * w));
    }
    for (int32 k = 0; k < kBlockVectors; ++k) L::store(o.dest + i + k * w, r[k]);
  }
  for (; count - i >= w; i += w) L::store(o.dest + i, L::mul(first(i), L::load(o.second + i)));
  if (i < count) {
    const int32 n = count - i;
    const auto x = o.scalar_first ? L::broadcast(*o.first) : L::load_first(o.first + i, n);
    L::store_first(o.dest + i, L::mul(x, L::load_first(o.second + i, n)), n);
  }
}

template <template <class> class Lanes>
inline constexpr KernelSet kernel_set{float_kernels<Lanes<float32>>(),
                                      float_kernels<Lanes<float64>>(),
                                      &int16_products<Lanes<int16>>};

}  // namespace korva::vector_math::simd
