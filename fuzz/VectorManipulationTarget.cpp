// Fill, copy and shift; interleave, split and merge; sample-format conversion.
#include "CallShapes.h"
#include "Harness.h"
#include "korva.h"
#include "vector_manipulation/VectorManipulation.h"

namespace korva::fuzz {
namespace {

// Describes to the fuzz harness how to call the library's fill, copy, shift, interleave and
// sample-conversion functions. Each table row names an export and gives a function that takes a
// count, and any scalars, from the Call, asks it for vectors sized by that export's own rules, and
// makes the call. Some rows add a second function that draws the same arguments but runs a
// template loop instead of the export. Both functions of such a row must draw in the same order,
// or they would work on different input. family_exports hands the finished table to the caller.
constexpr std::int32_t kTypical = 72;  // past a few blocks of 16

namespace vm = korva::vector_manipulation;
// Policy for the template loops in the second functions of this table. The exports they stand
// beside are compiled loops, which by korva.h keep the elements stored before an unmasked
// exception.
constexpr x87::Sync kLoop = x87::Sync::PerElement;

// clang-format off
// Shifts by one: Vec holds Count + 1 elements.
#define KORVA_FUZZ_SHIFT(name, T)                                                \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(std::int64_t{n} + 1), n);                                    \
     return 0;                                                                  \
   }}
// The two destinations come from separate requests of n elements each, so a row never passes one
// vector twice.
#define KORVA_FUZZ_ZERO_2(name, T)                                               \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(n), c.out<T>(n), n);                                         \
     return 0;                                                                  \
   }}
// V is the type of the value parameter and T that of the elements. They differ for
// SetMemory_Int16, which takes an int32 and stores its low 16 bits: 0x12345 fills the vector with
// 0x2345.
#define KORVA_FUZZ_SET(name, T, V)                                               \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const V value = c.scalar<V>();                                             \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(n), n, value);                                               \
     return 0;                                                                  \
   }}
// Pairs: one interleaved vector of 2 Count elements, two of Count.
#define KORVA_FUZZ_DEINTERLACE(name, S, D)                                       \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<S>(2 * span(n)), c.out<D>(n), c.out<D>(n), n);                   \
     return 0;                                                                  \
   }}
// Here n counts pairs, so 20 asks for two sources of 20 and a destination of 40. Interlace_S_2
// joins only whole blocks of eight, in this case 16 pairs, and leaves the last 8 destination
// elements alone.
#define KORVA_FUZZ_INTERLACE(name, T, kind)                                   \
  {#name, kind, [](Call& c) -> std::uint64_t {                               \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<T>(n), c.in<T>(n), c.out<T>(2 * span(n)), n);                    \
     return 0;                                                                  \
   }}
// One channel unless Stereo is exactly 1: the second channel's vector is then
// not touched, so it is given no elements.
#define KORVA_FUZZ_STEREO(name, S, D, ...)                                       \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     const std::int32_t stereo = c.in_range(-1, 2);                             \
     const std::int64_t second = stereo == 1 ? span(n) : 0;                     \
     name(__VA_ARGS__, n, stereo);                                              \
     return 0;                                                                  \
   }}
// The arguments use n, second and c, which exist only inside the function that KORVA_FUZZ_STEREO
// builds. The source keeps 2n elements even for one channel, because wSplitVector still reads it
// as pairs.
#define KORVA_FUZZ_SPLIT(name, S, D) \
  KORVA_FUZZ_STEREO(name, S, D, c.in<S>(2 * span(n)), c.out<D>(n), c.out<D>(second))
// The destination has room for both channels in either mode: with one channel MergeVector writes
// each SrcA value twice.
#define KORVA_FUZZ_MERGE(name, S, D) \
  KORVA_FUZZ_STEREO(name, S, D, c.in<S>(n), c.in<S>(second), c.out<D>(2 * span(n)))
// Conversions with a fast path: the export and its exact loop, drawn alike.
#define KORVA_FUZZ_FAST_2(name, S, D, Conversion)                               \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                             \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<S>(n), c.out<D>(n), n);                                          \
     return 0;                                                                  \
   }, [](Call& c) -> std::uint64_t {                                            \
     const std::int32_t n = c.count(kTypical);                                  \
     vm::convert<kLoop, vm::Conversion>(c.in<S>(n), c.out<D>(n), n);            \
     return 0;                                                                  \
   }}
// Shifts by Shift places, in range or not.
#define KORVA_FUZZ_SHIFT_BY(name, kind)                                          \
  {#name, kind, [](Call& c) -> std::uint64_t {                                  \
     const std::int32_t n = c.count(kTypical);                                  \
     const std::int32_t shift = c.in_range(-20, 90);                            \
     name(c.out<float>(n), shift, n);                                           \
     return 0;                                                                  \
   }}
// clang-format on

// sMergeVector's arguments, drawn in one order for the export and its exact
// loop; as in KORVA_FUZZ_MERGE, only two channels give the second elements.
struct FloatMerge {
  // n counts pairs; stereo is kept as drawn, because the export must interpret the raw number
  // itself.
  std::int32_t n, stereo;
  // With one channel b comes from a request for zero elements, so it must not be read then.
  const float *a, *b;
  std::int16_t* dest;
};
// Separate statements fix the order of the draws. C++ leaves the order of function arguments open,
// and the export and the template loop take different argument lists, so drawing inside those
// calls could give them different data.
FloatMerge draw_float_merge(Call& c) {
  FloatMerge m;
  m.n = c.count(kTypical);
  // Only exactly 1 means two channels. Values around it, such as -1, tell that rule apart from a
  // plain test for nonzero.
  m.stereo = c.in_range(-1, 2);
  m.a = c.in<float>(m.n);
  m.b = c.in<float>(m.stereo == 1 ? span(m.n) : 0);
  // Sized for both channels in either mode, although with one channel sMergeVector writes only the
  // even elements.
  m.dest = c.out<std::int16_t>(2 * span(m.n));
  return m;
}

// Macro rows use one token both as the row's text name and as the function to call, so the two
// can't drift apart. Rows are written out by hand where the count isn't in elements, a pointer
// needs adjusting or the argument list fits no macro.
const Export kExports[] = {
    KORVA_FUZZ_SHIFT(ShiftVectorRight_Int16_1, std::int16_t),
    KORVA_FUZZ_SHIFT(ShiftVectorRight_Int32_1, std::int32_t),
    KORVA_FUZZ_SHIFT(ShiftVectorRight_S_1, float),
    KORVA_FUZZ_SHIFT(ShiftVectorRight_D_1, double),
    KORVA_FUZZ_SHIFT_BY(ShiftRight_S_1, kCompiled),
    KORVA_FUZZ_SHIFT_BY(ShiftRight_S_1_FPU, kGuarded),
    // Count bytes: an odd count reaches the low byte of one more element.
    {"Copy_16", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       // Rounds the byte count up to whole int16 elements: 7 bytes need 4 elements, three full
       // ones and the low byte of the fourth. Rounding down would leave that last byte outside the
       // vectors.
       const std::int64_t elements = (span(n) + 1) / 2;
       Copy_16(c.in<std::int16_t>(elements), c.out<std::int16_t>(elements), n);
       return 0;
     }},
    KORVA_FUZZ_2(Copy_S, float, float, kCompiled),
    {"Copy_S_2", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       // All four vectors hold n elements though the export moves only whole blocks of 16: for 72
       // it copies 64 and must leave the last 8 of each destination unchanged.
       Copy_S_2(c.in<float>(n), c.in<float>(n), c.out<float>(n), c.out<float>(n), n);
       return 0;
     }},
    // Src is the address of the last source element.
    {"CopyRev_S", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       const float* src = c.in<float>(n);
       // For n = 5 this passes src + 4, and the export reads back down to src. For a count of 0 or
       // less the start is passed as it is, since src + n - 1 would lie before the vector.
       CopyRev_S(n > 0 ? src + n - 1 : src, c.out<float>(n), n);
       return 0;
     }},
    KORVA_FUZZ_ZERO_2(Zero_16_2, std::int16_t),
    KORVA_FUZZ_1(Zero_S_1, float, kCompiled),
    KORVA_FUZZ_ZERO_2(Zero_S_2, float),
    KORVA_FUZZ_ZERO_2(Zero_D_2, double),
    KORVA_FUZZ_SET(SetMemory_Int16, std::int16_t, std::int32_t),
    KORVA_FUZZ_SET(SetMemory_Int32, std::int32_t, std::int32_t),
    KORVA_FUZZ_SET(SetMemory_S, float, float),
    KORVA_FUZZ_SET(SetMemory_D, double, double),
    {"VectorRamp_S_1", kCompiled,
     [](Call& c) -> std::uint64_t {
       const float start = c.scalar<float>();
       const float stop = c.scalar<float>();
       const std::int32_t n = c.count(kTypical);
       // The step divides by the count, so start 0, stop 8 and n = 4 give 0, 2, 4, 6: stop itself
       // is not written and n elements are enough.
       VectorRamp_S_1(start, stop, c.out<float>(n), n);
       return 0;
     }},
    KORVA_FUZZ_DEINTERLACE(DeInterlace_16_2, std::int16_t, std::int16_t),
    KORVA_FUZZ_DEINTERLACE(DeInterlace_32_2, std::int32_t, std::int32_t),
    KORVA_FUZZ_DEINTERLACE(DeInterlace_D_2, double, double),
    KORVA_FUZZ_INTERLACE(Interlace_16_2, std::int16_t, kCompiled),
    KORVA_FUZZ_INTERLACE(Interlace_32_2, std::int32_t, kCompiled),
    KORVA_FUZZ_INTERLACE(Interlace_D_2, double, kCompiled),
    KORVA_FUZZ_INTERLACE(Interlace_S_2, float, kGuarded),
    // Counts the source's values, not its pairs.
    {"DeInterlace_S_2", kGuarded,
     [](Call& c) -> std::uint64_t {
       const std::int32_t n = c.count(kTypical);
       // For n = 20 the source has 20 values and each output 10. The export handles whole blocks
       // of eight values, here 16, so it fills 8 elements of each output and leaves 2.
       DeInterlace_S_2(c.in<float>(n), c.out<float>(span(n) / 2), c.out<float>(span(n) / 2), n);
       return 0;
     }},
    KORVA_FUZZ_DEINTERLACE(SplitVector, std::int16_t, double),
    KORVA_FUZZ_DEINTERLACE(sSplitVector, std::int16_t, float),
    KORVA_FUZZ_DEINTERLACE(i32SplitVector, std::int16_t, std::int32_t),
    KORVA_FUZZ_SPLIT(wSplitVector, std::int16_t, std::int16_t),
    KORVA_FUZZ_MERGE(MergeVector, std::int16_t, std::int16_t),
    {"sMergeVector", kCompiled,
     [](Call& c) -> std::uint64_t {
       const FloatMerge m = draw_float_merge(c);
       sMergeVector(m.a, m.b, m.dest, m.n, m.stereo);
       return 0;
     },
     [](Call& c) -> std::uint64_t {
       const FloatMerge m = draw_float_merge(c);
       // This call has no stereo argument, so one channel is expressed by a null second source.
       // The conversion wraps rather than clips: 70000.0 is to be stored as 70000 - 65536 = 4464.
       vm::join<kLoop, vm::TruncatedWrapped>(m.a, m.stereo == 1 ? m.b : nullptr, m.dest, m.n);
       return 0;
     }},
    KORVA_FUZZ_2(Int16ToFloat_S_2, std::int16_t, float, kCompiled),
    KORVA_FUZZ_2(Int16ToDouble_D_2, std::int16_t, double, kCompiled),
    KORVA_FUZZ_2(Int32ToDouble_D_2, std::int32_t, double, kCompiled),
    KORVA_FUZZ_FAST_2(Int32ToFloat_S_2, std::int32_t, float, RoundedToNearest),
    KORVA_FUZZ_FAST_2(FloatToInt16_S_2, float, std::int16_t, TruncatedOrReplaced),
    KORVA_FUZZ_FAST_2(FloatToInt32_S_2, float, std::int32_t, TruncatedOrReplaced),
    KORVA_FUZZ_2(SingleToDouble_D_2, float, double, kCompiled),
    KORVA_FUZZ_FAST_2(DoubleToInt16_D_2, double, std::int16_t, RoundedOrReplaced),
    KORVA_FUZZ_FAST_2(DoubleToInt32_D_2, double, std::int32_t, RoundedOrReplaced),
    KORVA_FUZZ_FAST_2(DoubleToSingle_D_2, double, float, NarrowedOrReplaced),
};

}  // namespace

// VectorMathTarget.cpp defines a function with this same name and signature, so a program can link
// only one of the two files.
std::span<const Export> family_exports() { return kExports; }

}  // namespace korva::fuzz
