// Arithmetic, element-wise functions, sums, extremes and thresholds.
#include "CallShapes.h"
#include "Harness.h"
#include "frame/FpuGuard.h"
#include "korva.h"
#include "vector_math/Arithmetic.h"

namespace korva::fuzz {
namespace {

// Describes to the fuzz harness how to call the library's arithmetic, element-wise, summing,
// searching and threshold functions. Rows draw scalars and a count from the Call, ask it for
// matching vectors and run the export; functions that return a value pass it through result, while
// those that write to memory mostly return 0. The arithmetic rows built by the FAST macros have a
// second function, which draws the same arguments and applies the plain operation through the
// exact_ helpers. Those helpers go through run_as, which decides from the store policy whether the
// loop runs inside the FPU guard.
constexpr std::int32_t kTypical = 40;

// clang-format off
// A reduction of one or two vectors to its result.
#define KORVA_FUZZ_REDUCE(name, T, kind)                                      \
  {#name, kind, [](Call& c) -> std::uint64_t {                               \
     const std::int32_t n = c.count(kTypical);                                  \
     return result(name(c.in<T>(n), n));                                        \
   }}
// Threshold and replacement (or fraction) scalars.
#define KORVA_FUZZ_THRESHOLD(name, T, R)                                         \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const T threshold = c.scalar<T>();                                         \
     const R replacement = c.scalar<R>();                                       \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(n), threshold, replacement, n);                              \
     return 0;                                                                  \
   }}
// Range sums over Vector[First .. Last]: the vector covers the elements the
// range reads, at its indices. `reach` gives the last index read.
#define KORVA_FUZZ_RANGE(name, T, reach, ...)                                    \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t first = c.in_range(-8, 48);                             \
     const std::int32_t last = c.in_range(-8, 48);                              \
     const std::int64_t top = reach(first, last);                               \
     const T* v = c.in<T>(top - first + 1) - first;                             \
     __VA_ARGS__                                                                \
   }}
// clang-format on

// The exact paths of the arithmetic exports, which have faster ones: the
// loops the exports ran before those, under the same store policy and, for a
// guarded kernel, inside the guard.
namespace vm = korva::vector_math;
using korva::x87::Sync;

// Runs the loop under the same conditions as the export it stands for. Sync::None selects the
// guard and any other policy runs directly, so S fixes both the store policy and the x87
// environment.
template <Sync S, class Body>
void run_as(Body body) {
  if constexpr (S == Sync::None) {
    // The guard is entered whatever the count is. That matters for the arithmetic kernels, which
    // by korva.h still clear the exception flags and set the module control word when the count is
    // below 1.
    korva::guarded(body);
  } else {
    // No guard here: compiled exports work under the caller's control word, so masks, precision
    // and rounding must stay as the caller set them.
    body();
  }
}
// Serves the exports with one vector and no scalar. The outcome is left in v, so the returned 0
// only fills the place of a function result.
template <Sync S, class T, class Op>
std::uint64_t exact_in_place(T* v, std::int32_t n) {
  run_as<S>([&] { vm::transform<S>(v, n, Op{}); });
  return 0;
}
// Turns a two-operand operation into a one-operand one by fixing s as its first operand.
template <Sync S, class T, class Op>
std::uint64_t exact_scalar(const T& s, T* v, std::int32_t n) {
  // The operand order matters for operations that don't commute. Sub_S_1 is Vector[i] - Scalar, so
  // SubtractFrom must take the scalar first and subtract it from the second: s = 3 and an element
  // of 10 give 7.
  run_as<S>([&] { vm::transform<S>(v, n, vm::with_first(s, Op{})); });
  return 0;
}
// The form for B[i] := Op(A[i], B[i]). It is told apart from the next overload only by its number
// of arguments, as the template arguments are written alike.
template <Sync S, class T, class Op>
std::uint64_t exact_combine(const T* a, T* b, std::int32_t n) {
  // b is passed twice, as second operand and as destination, so each element must be read before
  // it is overwritten.
  run_as<S>([&] { vm::combine<S>(a, b, b, n, Op{}); });
  return 0;
}
// The form with a destination of its own: a and b are only read, and the first operand still comes
// from a, so a subtraction gives b[i] - a[i].
template <Sync S, class T, class Op>
std::uint64_t exact_combine(const T* a, const T* b, T* dest, std::int32_t n) {
  run_as<S>([&] { vm::combine<S>(a, b, dest, n, Op{}); });
  return 0;
}

// Rows of exports with a fast path: the export and its exact path, drawn
// alike (the same argument expressions, so in the same order).
// clang-format off
#define KORVA_FUZZ_FAST_1(name, T, kind, S, Op)                                 \
  {#name, kind, [](Call& c) -> std::uint64_t {                                  \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(n), n);                                                      \
     return 0;                                                                  \
   }, [](Call& c) -> std::uint64_t {                                            \
     const std::int32_t n = c.count(kTypical);                                  \
     return exact_in_place<S, T, Op>(c.out<T>(n), n);                           \
   }}
// The scalar is drawn before the count in both functions. If one is changed, the other must
// follow, or the export and the exact loop would get different values from the same input.
#define KORVA_FUZZ_FAST_SCALAR_1(name, T, kind, S, Op)                          \
  {#name, kind, [](Call& c) -> std::uint64_t {                                  \
     const T s = c.scalar<T>();                                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(s, c.out<T>(n), n);                                                   \
     return 0;                                                                  \
   }, [](Call& c) -> std::uint64_t {                                            \
     const T s = c.scalar<T>();                                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     return exact_scalar<S, T, Op>(s, c.out<T>(n), n);                          \
   }}
// The second vector is requested as output although its old contents are also an operand, because
// the export replaces it in place.
#define KORVA_FUZZ_FAST_2(name, T, kind, S, Op)                                 \
  {#name, kind, [](Call& c) -> std::uint64_t {                                  \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<T>(n), c.out<T>(n), n);                                          \
     return 0;                                                                  \
   }, [](Call& c) -> std::uint64_t {                                            \
     const std::int32_t n = c.count(kTypical);                                  \
     return exact_combine<S, T, Op>(c.in<T>(n), c.out<T>(n), n);                \
   }}
// Both operands are requested as input and only the third vector as output, so this row doesn't
// exercise the aliasing that korva.h permits between Dest and the operands.
#define KORVA_FUZZ_FAST_3(name, T, kind, S, Op)                                 \
  {#name, kind, [](Call& c) -> std::uint64_t {                                  \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<T>(n), c.in<T>(n), c.out<T>(n), n);                              \
     return 0;                                                                  \
   }, [](Call& c) -> std::uint64_t {                                            \
     const std::int32_t n = c.count(kTypical);                                  \
     return exact_combine<S, T, Op>(c.in<T>(n), c.in<T>(n), c.out<T>(n), n);    \
   }}
// clang-format on
constexpr Sync kLoop = Sync::PerElement;
// Goes with kGuarded in the table, as kLoop goes with kCompiled. A row that mixed them would run
// the exact loop under a different control word from its export.
constexpr Sync kKernel = Sync::None;

// The last index each kind of range sum reads (below first: none).
std::int64_t from_first(std::int32_t first, std::int32_t last) {
  // The first element counts even for a reversed range, because dSumVector, iSumVector and
  // dSumVector2a read it regardless. First 5 and last 2 give 5, hence a vector of one element.
  return last > first ? last : first;
}
// A reversed range isn't adjusted: first 5 and last 2 make the macro's element count 2 - 5 + 1 =
// -2, meaning nothing is to be read, as sVectorSum then only stores 0.
std::int64_t whole_range(std::int32_t, std::int32_t last) { return last; }
std::int64_t every_second(std::int32_t first, std::int32_t last) {
  // Rounds the distance down to an even number. First 3 and last 8 give 3 + 5 / 2 * 2 = 7, for
  // reads at 3, 5 and 7 from a vector of five elements, so a read at 8 would be past its end. A
  // reversed range gives first - 1 and thus a count of 0.
  return last < first ? first - 1 : first + (std::int64_t{last} - first) / 2 * 2;
}

// In the FAST rows the kind and the policy must agree: kCompiled with kLoop, kGuarded with
// kKernel. The operation named last must compute what the export documents, with the scalar or the
// A vector as first operand. Rows made by the other macros here have no second function.
const Export kExports[] = {
    KORVA_FUZZ_FAST_1(Negate_S, float, kCompiled, kLoop, vm::Negate),
    KORVA_FUZZ_FAST_SCALAR_1(NegateAndDiv_S_1, float, kCompiled, kLoop, vm::NegatedQuotient),
    KORVA_FUZZ_FAST_SCALAR_1(NegateAndMpy_S_1, float, kCompiled, kLoop, vm::NegatedProduct),
    KORVA_FUZZ_FAST_SCALAR_1(Mpy_16_1, std::int16_t, kCompiled, kLoop, vm::Multiply),
    KORVA_FUZZ_FAST_2(Mpy_16_2, std::int16_t, kCompiled, kLoop, vm::Multiply),
    KORVA_FUZZ_FAST_3(Mpy_16_3, std::int16_t, kCompiled, kLoop, vm::Multiply),
    KORVA_FUZZ_FAST_SCALAR_1(Mpy_S_1, float, kGuarded, kKernel, vm::Multiply),
    KORVA_FUZZ_FAST_2(Mpy_S_2, float, kGuarded, kKernel, vm::Multiply),
    KORVA_FUZZ_FAST_3(Mpy_S_3, float, kGuarded, kKernel, vm::Multiply),
    KORVA_FUZZ_FAST_SCALAR_1(Mpy_D_1, double, kCompiled, kLoop, vm::Multiply),
    KORVA_FUZZ_FAST_2(Mpy_D_2, double, kCompiled, kLoop, vm::Multiply),
    KORVA_FUZZ_FAST_3(Mpy_D_3, double, kCompiled, kLoop, vm::Multiply),
    KORVA_FUZZ_FAST_SCALAR_1(Add_S_1, float, kGuarded, kKernel, vm::Add),
    KORVA_FUZZ_FAST_2(Add_S_2, float, kGuarded, kKernel, vm::AddTo),
    KORVA_FUZZ_FAST_3(Add_S_3, float, kGuarded, kKernel, vm::Add),
    KORVA_FUZZ_FAST_SCALAR_1(Add_D_1, double, kCompiled, kLoop, vm::Add),
    KORVA_FUZZ_FAST_2(Add_D_2, double, kCompiled, kLoop, vm::AddTo),
    KORVA_FUZZ_FAST_3(Add_D_3, double, kCompiled, kLoop, vm::Add),
    KORVA_FUZZ_FAST_SCALAR_1(Sub_S_1, float, kCompiled, kLoop, vm::SubtractFrom),
    KORVA_FUZZ_FAST_2(Sub_S_2, float, kCompiled, kLoop, vm::SubtractFrom),
    KORVA_FUZZ_FAST_3(Sub_S_3, float, kCompiled, kLoop, vm::SubtractFrom),
    // The cursors start at their vectors; the result is how far they moved.
    {"dbMpy1", kCompiled,
     [](Call& c) -> std::uint64_t {
       const double s = c.scalar<double>();
       const std::int32_t n = c.count(kTypical);
       // base stays put while the export moves cursor, so the distance can be taken afterwards.
       double* const base = c.out<double>(n);
       double* cursor = base;
       // The address of the pointer is passed because dbMpy1 advances the caller's variable
       // itself, one element per product.
       dbMpy1(s, &cursor, n);
       // A count of 40 should give 40, and a count of 0 or less should give 0, since the cursor is
       // then left unchanged.
       return static_cast<std::uint64_t>(cursor - base);
     }},
    {"dbMpy3", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       // The casts are needed because the cursors are double**, which accepts no pointer to const;
       // the first two vectors are still only operands. The braces also evaluate their entries
       // from left to right, so the three requests have a fixed order.
       double* const base[3] = {const_cast<double*>(c.in<double>(n)),
                                const_cast<double*>(c.in<double>(n)), c.out<double>(n)};
       // Three separate variables, so each cursor's movement can be measured by itself; the case
       // of one variable passed for several cursors isn't covered by this row.
       double* cursor[3] = {base[0], base[1], base[2]};
       dbMpy3(&cursor[0], &cursor[1], &cursor[2], n);
       // Packs the three distances into one number: A from bit 0, B from bit 20, the destination
       // from bit 40. For a count of 40 that is 40 | 40 << 20 | 40 << 40. Distances must lie
       // within 0 and 2^20 - 1 to stay apart; a negative one would set the bits of the fields
       // above it.
       return static_cast<std::uint64_t>((cursor[0] - base[0]) | (cursor[1] - base[1]) << 20 |
                                         (cursor[2] - base[2]) << 40);
     }},
    KORVA_FUZZ_1(Abs_Int16_1, std::int16_t, kCompiled),
    KORVA_FUZZ_1(Abs_Int32_1, std::int32_t, kCompiled),
    KORVA_FUZZ_1(Abs_S_1, float, kCompiled),
    KORVA_FUZZ_1(Abs_D_1, double, kCompiled),
    KORVA_FUZZ_2(Abs_Int16_2, std::int16_t, std::int16_t, kCompiled),
    KORVA_FUZZ_2(Abs_Int32_2, std::int32_t, std::int32_t, kCompiled),
    KORVA_FUZZ_2(Abs_S_2, float, float, kCompiled),
    KORVA_FUZZ_2(Abs_D_2, double, double, kCompiled),
    KORVA_FUZZ_1(Log10_S_1, float, kGuarded),
    KORVA_FUZZ_1(Log10_D_1, double, kGuarded),
    KORVA_FUZZ_1(Log10_S_1_PAS, float, kCompiled),
    KORVA_FUZZ_1(Log10_D_1_Pas, double, kCompiled),
    // Unsigned counts: a negative count is 2^31 or more and does nothing.
    KORVA_FUZZ_2(Log10_S_2, float, float, kCompiled),
    KORVA_FUZZ_2(Log10_D_2, double, double, kCompiled),
    KORVA_FUZZ_1(SIN_S_1, float, kGuarded),
    KORVA_FUZZ_1(COS_S_1, float, kGuarded),
    {"SinCos_S_1", kGuarded,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       // Both vectors are outputs: the first supplies the angles and ends up with the sines, the
       // second receives the cosines. They are separate requests, so the in-place case, where the
       // sine overwrites the cosine, isn't tried here.
       SinCos_S_1(c.out<float>(n), c.out<float>(n), n);
       return 0;
     }},
    KORVA_FUZZ_1(Sqrt_S_1, float, kCompiled),
    KORVA_FUZZ_1(Sqrt_D_1, double, kCompiled),
    KORVA_FUZZ_2(Sqrt_S_2, float, float, kCompiled),
    KORVA_FUZZ_2(Sqrt_D_2, double, double, kCompiled),
    KORVA_FUZZ_1(Sqr_S_1, float, kCompiled),
    KORVA_FUZZ_1(Sqr_D_1, double, kCompiled),
    KORVA_FUZZ_2(Sqr_S_2, float, float, kCompiled),
    KORVA_FUZZ_2(Sqr_D_2, double, double, kCompiled),
    KORVA_FUZZ_REDUCE(Sum_Int16_1, std::int16_t, kCompiled),
    KORVA_FUZZ_REDUCE(Sum_Int32_1, std::int32_t, kCompiled),
    KORVA_FUZZ_REDUCE(Sum_S_1_PAS, float, kCompiled),
    KORVA_FUZZ_REDUCE(Sum_D_1, double, kCompiled),
    KORVA_FUZZ_REDUCE(Sum_S_1, float, kGuarded),
    KORVA_FUZZ_REDUCE(Sum_SD_1, float, kGuarded),
    KORVA_FUZZ_REDUCE(SumSqrs_S_1, float, kGuarded),
    {"MAC_S_2", kGuarded,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       // Written out because KORVA_FUZZ_REDUCE passes a single vector, while this sum of products
       // needs two of equal length.
       return result(MAC_S_2(c.in<float>(n), c.in<float>(n), n));
     }},
    KORVA_FUZZ_RANGE(dSumVector, double, from_first, return result(dSumVector(v, first, last));),
    KORVA_FUZZ_RANGE(iSumVector, std::int32_t, from_first,
                     return result(iSumVector(v, first, last));),
    KORVA_FUZZ_RANGE(sVectorSum, float, whole_range, float* sum = c.out<float>(1);
                     sVectorSum(v, first, last, sum); return 0;),
    KORVA_FUZZ_RANGE(sSumVector, float, every_second, float* sum = c.out<float>(1);
                     sSumVector(v, first, last, sum); return 0;),
    KORVA_FUZZ_RANGE(dSumVector2, double, every_second, double* sum = c.out<double>(1);
                     dSumVector2(v, first, last, sum); return 0;),
    KORVA_FUZZ_RANGE(dSumVector2a, double, from_first, double* sum = c.out<double>(1);
                     dSumVector2a(v, first, last, sum); return 0;),
    KORVA_FUZZ_REDUCE(MaxValue_16, std::int16_t, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValue_32, std::int32_t, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValue_S, float, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValue_D, double, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValueAbs_Int16, std::int16_t, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValueAbs_Int32, std::int32_t, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValueAbs_S, float, kCompiled),
    KORVA_FUZZ_REDUCE(MaxValueAbs_D, double, kCompiled),
    KORVA_FUZZ_REDUCE(MaxIndex_16, std::int16_t, kCompiled),
    KORVA_FUZZ_REDUCE(MaxIndex_32, std::int32_t, kCompiled),
    KORVA_FUZZ_REDUCE(MaxIndex_S, float, kCompiled),
    KORVA_FUZZ_REDUCE(MaxIndex_D, double, kCompiled),
    KORVA_FUZZ_REDUCE(MinValueAbs_Int16, std::int16_t, kCompiled),
    KORVA_FUZZ_REDUCE(MinValueAbs_Int32, std::int32_t, kCompiled),
    KORVA_FUZZ_REDUCE(MinValueAbs_S, float, kCompiled),
    KORVA_FUZZ_REDUCE(MinValueAbs_D, double, kCompiled),
    KORVA_FUZZ_THRESHOLD(LowThresh_Int16_1, std::int16_t, std::int16_t),
    KORVA_FUZZ_THRESHOLD(LowThresh_Int32_1, std::int32_t, std::int32_t),
    KORVA_FUZZ_THRESHOLD(LowThresh_S_1, float, float),
    KORVA_FUZZ_THRESHOLD(LowThresh_D_1, double, double),
    KORVA_FUZZ_THRESHOLD(LowThreshFract_Int16_1, std::int16_t, float),
    KORVA_FUZZ_THRESHOLD(LowThreshFract_Int32_1, std::int32_t, float),
    KORVA_FUZZ_THRESHOLD(LowThreshFract_S_1, float, float),
    KORVA_FUZZ_THRESHOLD(LowThreshFract_D_1, double, double),
    KORVA_FUZZ_THRESHOLD(HiThresh_Int16_1, std::int16_t, std::int16_t),
    KORVA_FUZZ_THRESHOLD(HiThresh_Int32_1, std::int32_t, std::int32_t),
    KORVA_FUZZ_THRESHOLD(HiThresh_S_1, float, float),
    KORVA_FUZZ_THRESHOLD(HiThresh_D_1, double, double),
};

}  // namespace

// The span only refers to kExports and copies nothing. The array has static storage, so the view
// stays valid after the return.
std::span<const Export> family_exports() { return kExports; }

}  // namespace korva::fuzz
