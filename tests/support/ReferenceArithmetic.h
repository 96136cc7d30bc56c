// An integer-only model of the x87's arithmetic, as the expected value of bit-exactness tests:
// it must not share a fault with the unit it checks, so it uses no floating-point hardware.
#pragma once

#include <cstdint>

namespace korva::test {

// x87 precision control: the significand bits each arithmetic instruction keeps.
enum class Precision { Single = 24, Double = 53, Extended = 64 };

// x87 rounding control; Nearest breaks ties to even.
enum class Rounding { Nearest, Down, Up, TowardZero };

struct X87Mode {
  Precision precision;
  Rounding rounding;

  // PC is bits 8-9 (0: 24, 2: 53, 3: 64 bits; 1 is reserved and asserted against), RC is
  // bits 10-11 in the order of Rounding.
  static X87Mode from_control_word(std::uint16_t cw);
};

enum class Operation { Add, Subtract, Multiply, Divide };

// What the x87 stores to a T (float or double) for `x op y` with every exception masked. x is
// the destination operand, so Subtract is x - y and Divide is x / y. Both operands load
// exactly; the exact result is rounded to the mode's precision in the extended exponent range,
// and the store rounds that value again to T (subnormals, overflow) in the same rounding mode,
// the double rounding the unit really does. Invalid operations give the real indefinite, the
// negative quiet NaN.
// NaN operands are outside the model (their propagation is not modelled): asserted, and passed
// through unchanged when assertions are off.
template <class T>
T x87_result(Operation op, T x, T y, X87Mode mode);

}  // namespace korva::test
