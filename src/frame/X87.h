// The x87 evaluation layer. All floating-point work of the library goes through
// it: values live in x87 registers in extended precision, every operation is an
// x87 instruction (so it rounds by the control word in force, which SSE code
// would ignore), and values are rounded to their element type only when stored.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/TypeDefs.h"

namespace korva::x87 {

// An extended-precision value in an x87 register. The operators are x87
// instructions with the left operand as destination, the order the library's
// formulas name; it decides which NaN an operation on two NaNs keeps.
struct Ext {
  long double v;
};

// Control and status word access. These are the no-wait forms: they never
// raise a pending exception themselves.
inline std::uint16_t control_word() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
inline void set_control_word(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw) : "memory"); }
// The six exception-mask bits of a control word.
inline constexpr std::uint16_t kAllExceptionsMasked = 0x003F;
// Whether the word cw masks all six, so that nothing done under it faults.
inline bool masks_every_exception(std::uint16_t cw) {
  return (cw & kAllExceptionsMasked) == kAllExceptionsMasked;
}
// The exception flags, the stack fault, summary and busy bits.
inline constexpr std::uint16_t kExceptionStatusBits = 0x80FF;
// Clears them where the status word read last holds any. fnclex costs far
// more than reading the status word on current processors, and most calls
// find nothing to clear.
inline void clear_exceptions_if_any(std::uint16_t status) {
  if (status & kExceptionStatusBits) asm volatile("fnclex" ::: "memory");
}
inline void clear_exceptions() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=a"(sw) : : "memory");
  clear_exceptions_if_any(sw);
}

// The unit's environment in the 28-byte protected-mode layout: control,
// status and tag words, then the last instruction's and operand's addresses.
struct Environment {
  std::uint16_t control, reserved0, status, reserved1, tag, reserved2;
  std::uint32_t addresses[4];
};
// Stores the environment, then masks every exception (fnstenv does both);
// loading one sets the control, status and tag words at once. Where the
// exception masks change, the two cost about half what two control-word
// loads do.
inline void save_environment_and_mask(Environment& e) {
  asm volatile("fnstenv %0" : "=m"(e) : : "memory");
}
inline void load_environment(const Environment& e) {
  asm volatile("fldenv %0" : : "m"(e) : "memory");
}
// Empties the register stack and clears the status word.
inline void reset() { asm volatile("fninit" ::: "memory"); }

// ThreadSanitizer sees the memory accesses the compiler emits, not those inside
// an asm statement: the loads and stores below report theirs to it by hand.
#ifdef __SANITIZE_THREAD__
// The unaligned forms: the functions take vectors at any alignment.
extern "C" {
void __tsan_unaligned_read4(const void* address);
void __tsan_unaligned_read8(const void* address);
void __tsan_unaligned_write2(void* address);
void __tsan_unaligned_write4(void* address);
void __tsan_unaligned_write8(void* address);
}
template <class T>
inline void report_read(const T& x) {
  static_assert(sizeof x == 4 || sizeof x == 8);
  if constexpr (sizeof x == 4) {
    __tsan_unaligned_read4(&x);
  } else {
    __tsan_unaligned_read8(&x);
  }
}
template <class T>
inline void report_write(T& x) {
  static_assert(sizeof x == 2 || sizeof x == 4 || sizeof x == 8);
  if constexpr (sizeof x == 2) {
    __tsan_unaligned_write2(&x);
  } else if constexpr (sizeof x == 4) {
    __tsan_unaligned_write4(&x);
  } else {
    __tsan_unaligned_write8(&x);
  }
}
#else
template <class T>
inline void report_read(const T&) {}
template <class T>
inline void report_write(T&) {}
#endif

// Exact for every element type, and x87 code, so the compiler cannot fold
// load, operation and store into SSE arithmetic. Float loads can raise (a
// signalling NaN is an invalid operation), so they are volatile: the compiler
// may not move them ahead of a loop's count test, and a loop that runs no
// element raises nothing.
template <class T>
inline Ext load(const T& x) {
  long double v;
  if constexpr (std::is_same_v<T, float32>) {
    report_read(x);
    asm volatile("flds %1" : "=t"(v) : "m"(x));
  } else if constexpr (std::is_same_v<T, float64>) {
    report_read(x);
    asm volatile("fldl %1" : "=t"(v) : "m"(x));
  } else {
    v = x;
    asm("" : "+t"(v));
  }
  return {v};
}

inline Ext operator+(Ext a, Ext b) {
  asm("fadd %2, %0" : "=t"(a.v) : "0"(a.v), "u"(b.v));
  return a;
}
inline Ext operator-(Ext a, Ext b) {
  asm("fsub %2, %0" : "=t"(a.v) : "0"(a.v), "u"(b.v));
  return a;
}
inline Ext operator*(Ext a, Ext b) {
  asm("fmul %2, %0" : "=t"(a.v) : "0"(a.v), "u"(b.v));
  return a;
}
inline Ext operator/(Ext a, Ext b) {
  asm("fdiv %2, %0" : "=t"(a.v) : "0"(a.v), "u"(b.v));
  return a;
}
// Flips the sign bit only: no rounding, no exception.
inline Ext operator-(Ext a) {
  asm("fchs" : "+t"(a.v));
  return a;
}

inline Ext sqrt(Ext a) {
  asm("fsqrt" : "+t"(a.v));
  return a;
}

// The unit's own sine and cosine. An argument of magnitude 2^63 or more is out
// of their range and comes back unchanged.
inline Ext sin(Ext a) {
  asm("fsin" : "+t"(a.v));
  return a;
}
inline Ext cos(Ext a) {
  asm("fcos" : "+t"(a.v));
  return a;
}

struct SinCos {
  Ext sin;
  Ext cos;
};
// One combined evaluation. Out of range, the unit pushes nothing: the argument
// stays where the cosine would be and reading the sine underflows the stack,
// giving the default NaN (an invalid operation). That outcome is reproduced
// explicitly, so the register stack stays as the compiler expects it.
inline SinCos sincos(Ext a) {
  long double c, s;
  asm("fsincos\n\t"
      "fnstsw %%ax\n\t"
      "testb $4, %%ah\n\t"  // C2: argument out of range
      "jz 1f\n\t"
      "fldz\n\t"
      "fdiv %%st(0), %%st\n\t"  // 0/0: the default NaN, raising invalid
      "fxch\n"
      "1:"
      : "=t"(c), "=u"(s)
      : "0"(a.v)
      : "ax");
  return {{s}, {c}};
}

// Four-quadrant arctangent of y/x.
inline Ext atan2(Ext y, Ext x) {
  long double r;
  asm("fpatan" : "=t"(r) : "0"(x.v), "u"(y.v) : "st(1)");
  return {r};
}

// y × log2(x), the unit's scaled base-2 logarithm.
inline Ext scaled_log2(Ext y, Ext x) {
  long double r;
  asm("fyl2x" : "=t"(r) : "0"(x.v), "u"(y.v) : "st(1)");
  return {r};
}

// The unit's built-in constants, rounded by the rounding control in force.
// The unit holds them to more bits than a register; not every processor
// applies the rounding control when loading them, so the register value is
// chosen here from the truncated significand. For both constants the bits
// beyond lie above one half: to nearest and up take the next significand.
inline Ext rounded_constant(std::uint64_t truncated_significand, std::uint16_t exponent) {
  const unsigned rounding = (control_word() >> 10) & 3;  // nearest, down, up, toward zero
  const struct {
    std::uint64_t significand;
    std::uint16_t exponent;
  } image{truncated_significand + (rounding == 0 || rounding == 2), exponent};
  long double r;
  asm("fldt %1" : "=t"(r) : "m"(image));
  return {r};
}
inline Ext pi() { return rounded_constant(0xC90FDAA22168C234u, 0x4000); }
inline Ext log10_of_2() { return rounded_constant(0x9A209A84FBCFF798u, 0x3FFD); }

// Whether a store waits for the FPU. Compiled loops wait after every element,
// so an unmasked exception surfaces at the element that raised it: that element
// and all after it stay unwritten. Guarded kernels run with every exception
// masked and need no wait.
enum class Sync { None, PerElement };

template <Sync S>
inline void wait() {
  if constexpr (S == Sync::PerElement) asm volatile("fwait" ::: "memory");
}

// One popping store of the x87 top to dest, then the wait the policy asks for.
#define KORVA_X87_STORE(function, type, instruction)                \
  template <Sync S>                                                 \
  inline void function(type& dest, Ext x) {                         \
    report_write(dest);                                             \
    asm volatile(instruction " %0" : "=m"(dest) : "t"(x.v) : "st"); \
    wait<S>();                                                      \
  }

// Stores rounded to the destination type by the control word in force.
KORVA_X87_STORE(store, float32, "fstps")
KORVA_X87_STORE(store, float64, "fstpl")

// Integer stores rounded by the rounding control in force. A value out of the
// destination's range is an invalid operation; masked, it stores the integer
// indefinite (the type's most negative value).
KORVA_X87_STORE(store_rounded, int16, "fistps")
KORVA_X87_STORE(store_rounded, int32, "fistpl")
KORVA_X87_STORE(store_rounded, int64, "fistpll")

// Stores rounded by a rounding control of their own (bits 10-11 of a control
// word) in place of the caller's, with instructions every x87 processor has.
// These are for values that can raise no more than precision (and underflow
// for floats): the destination holds them. The store runs under the caller's
// word with that rounding and those exceptions masked (denormal too), and the
// caller's word is back before anything can fault: a flag it unmasks raises
// at the next wait, after the store, with the caller's own word in force for
// its handler. Every common word masks them already, so only the rounding
// changes: a load that changes the masks costs about 75 ns on current
// processors, one that changes only the rounding about 1 ns.
inline constexpr std::uint16_t kRoundingControl = 0x0C00;
inline constexpr std::uint16_t kRoundToNearest = 0x0000;
inline constexpr std::uint16_t kRoundTowardZero = 0x0C00;
inline constexpr std::uint16_t kPrecisionUnderflowDenormalMasks = 0x0032;

#define KORVA_X87_STORE_ROUNDED_BY(type, instruction)                               \
  inline void store_rounded_by(std::uint16_t rounding, type& dest, Ext x) {         \
    const std::uint16_t caller = control_word();                                    \
    const std::uint16_t own =                                                       \
        (caller & ~kRoundingControl) | rounding | kPrecisionUnderflowDenormalMasks; \
    report_write(dest);                                                             \
    asm volatile("fldcw %2\n\t" instruction " %0\n\tfldcw %3"                       \
                 : "=m"(dest)                                                       \
                 : "t"(x.v), "m"(own), "m"(caller)                                  \
                 : "st");                                                           \
  }

KORVA_X87_STORE_ROUNDED_BY(float32, "fstps")
KORVA_X87_STORE_ROUNDED_BY(float64, "fstpl")
KORVA_X87_STORE_ROUNDED_BY(int16, "fistps")
KORVA_X87_STORE_ROUNDED_BY(int32, "fistpl")
KORVA_X87_STORE_ROUNDED_BY(int64, "fistpll")

#undef KORVA_X87_STORE_ROUNDED_BY

// The register image of x: the 64-bit significand (explicit integer bit),
// the sign, and the biased exponent (0x7FFF: infinities and NaNs).
struct RegisterImage {
  std::uint64_t significand;
  bool negative;
  int biased_exponent;
  int exponent() const { return biased_exponent - 16383; }
};
inline RegisterImage register_image(const Ext& x) {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  __builtin_memcpy(&significand, &x.v, sizeof significand);
  __builtin_memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&x.v) + 8,
                   sizeof sign_exponent);
  return {significand, (sign_exponent & 0x8000) != 0, sign_exponent & 0x7FFF};
}

// Whether x truncated toward zero lies in the range of I, read from the
// register image: NaNs and infinities do not.
template <class I>
inline bool truncation_fits(const Ext& x) {
  static_assert(std::is_same_v<I, int16> || std::is_same_v<I, int32> || std::is_same_v<I, int64>);
  const RegisterImage image = register_image(x);
  const std::uint64_t significand = image.significand;
  const bool negative = image.negative;
  const int exponent = image.exponent();
  if (exponent < 0) return true;  // |x| < 1, zeros included
  if (exponent > 62) {            // only -2^63 fits, and only an int64
    return std::is_same_v<I, int64> && negative && exponent == 63 && significand == 1ull << 63;
  }
  // The type's largest value, or the magnitude of its most negative one.
  const std::uint64_t limit = (std::uint64_t{1} << (8 * sizeof(I) - 1)) - (negative ? 0 : 1);
  return significand >> (63 - exponent) <= limit;
}

// Integer stores truncated toward zero whatever the rounding control says. A
// value out of the destination's range (NaN, infinity) is stored by the
// caller's own word, which truncation and rounding fail alike: an invalid
// operation that faults with the destination unwritten, or where masked
// stores the integer indefinite.
template <Sync S, class I>
inline void store_truncated(I& dest, Ext x) {
  if (truncation_fits<I>(x)) {
    store_rounded_by(kRoundTowardZero, dest, x);
  } else {
    store_rounded<Sync::None>(dest, x);
  }
  wait<S>();
}

// Stores rounded to nearest, ties to even, whatever the rounding control says;
// for values the destination holds, as above.
template <Sync S, class T>
inline void store_nearest(T& dest, Ext x) {
  store_rounded_by(kRoundToNearest, dest, x);
  wait<S>();
}

// Whether x, finite, rounds to nearest beyond the float32 range: from the
// midpoint above the largest float32, 2^128 - 2^103, up.
inline bool rounds_beyond_float32(const Ext& x) {
  const RegisterImage image = register_image(x);
  if (image.biased_exponent == 0x7FFF) return false;  // infinities and NaNs store as they are
  const int exponent = image.exponent();
  return exponent > 127 || (exponent == 127 && image.significand >= 0xFFFFFF8000000000u);
}

// A float32 store rounded to nearest, ties to even, whatever the rounding
// control says, for any value. Under a word that rounds to nearest it is the
// plain store. Otherwise a value the float32 holds is stored as above, and
// one that overflows raises overflow and precision under the caller's masks,
// as such a store would (a fault there, the destination unwritten), and
// stores the infinity of its sign.
template <Sync S>
inline void store_nearest_float32(float32& dest, Ext x) {
  if ((control_word() & kRoundingControl) == kRoundToNearest) {
    store<S>(dest, x);
  } else if (rounds_beyond_float32(x)) {
    const bool negative = register_image(x).negative;
    float32 overflowed;
    static const float64 beyond_every_rounding = 0x1p200;
    store<S>(overflowed, load(beyond_every_rounding));
    report_write(dest);
    dest = negative ? -__builtin_inff() : __builtin_inff();
  } else {
    store_nearest<S>(dest, x);
  }
}

#undef KORVA_X87_STORE

// Magnitude: clears the sign bit, NaNs included; never raises.
inline Ext abs(Ext a) {
  asm("fabs" : "+t"(a.v));
  return a;
}

// How a compares with b. Unordered: at least one is a NaN.
enum class Order { Less, Equal, Greater, Unordered };

// The outcome of fcom or ftst from the condition codes of the status word.
inline Order order_from_status(std::uint16_t status) {
  constexpr std::uint16_t kC0 = 0x0100, kC2 = 0x0400, kC3 = 0x4000;
  switch (status & (kC0 | kC2 | kC3)) {
    case 0:
      return Order::Greater;
    case kC0:
      return Order::Less;
    case kC3:
      return Order::Equal;
    default:
      return Order::Unordered;
  }
}

// The signalling comparisons, fcom and ftst, which every x87 has: any NaN
// operand, quiet ones too, is an invalid operation. Volatile, since they can
// raise: they stay behind a loop's count test. With Sync::PerElement an
// unmasked exception surfaces here, before anything is stored on the outcome.
template <Sync S>
inline Order compare(Ext a, Ext b) {
  std::uint16_t status;
  asm volatile("fcom %%st(1)\n\tfnstsw %0" : "=a"(status) : "t"(a.v), "u"(b.v));
  wait<S>();
  return order_from_status(status);
}
template <Sync S>
inline Order compare_with_zero(Ext a) {
  std::uint16_t status;
  asm volatile("ftst\n\tfnstsw %0" : "=a"(status) : "t"(a.v));
  wait<S>();
  return order_from_status(status);
}

}  // namespace korva::x87
