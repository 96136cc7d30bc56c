#include "ReferenceArithmetic.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <utility>

namespace korva::test {
namespace {

// Unsigned 256-bit integer. Wide enough for every exact intermediate (an aligned sum of 53 +
// 128 bits, a 106-bit product, a 173-bit scaled dividend), and built from 32-bit limbs because
// 32-bit targets have no 128-bit integer type.
class Wide {
 public:
  static constexpr int kBits = 256;

  Wide() = default;
  explicit Wide(std::uint64_t v)
      : limbs_{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)} {}

  bool is_zero() const {
    return std::all_of(limbs_.begin(), limbs_.end(), [](std::uint32_t l) { return l == 0; });
  }

  int bit_width() const {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (limbs_[i] != 0) return 32 * i + std::bit_width(limbs_[i]);
    }
    return 0;
  }

  bool bit(int i) const { return i < kBits && (limbs_[i / 32] >> (i % 32) & 1) != 0; }

  void set_bit(int i) { limbs_[i / 32] |= std::uint32_t{1} << (i % 32); }

  // Whether any bit below position n is set.
  bool any_below(int n) const {
    if (n >= kBits) return !is_zero();
    for (int i = 0; i < n / 32; ++i) {
      if (limbs_[i] != 0) return true;
    }
    return (limbs_[n / 32] & ((std::uint32_t{1} << (n % 32)) - 1)) != 0;
  }

  std::uint64_t low64() const {
    assert(bit_width() <= 64);
    return limbs_[0] | std::uint64_t{limbs_[1]} << 32;
  }

  Wide shifted_left(int n) const {
    assert(n >= 0 && (is_zero() || bit_width() + n <= kBits));
    Wide r;
    const int whole = n / 32, part = n % 32;
    for (int i = kLimbs - 1; i >= whole; --i) {
      std::uint64_t v = std::uint64_t{limbs_[i - whole]} << part;
      if (i > whole) v |= std::uint64_t{limbs_[i - whole - 1]} << part >> 32;
      r.limbs_[i] = static_cast<std::uint32_t>(v);
    }
    return r;
  }

  Wide shifted_right(int n) const {
    Wide r;
    if (n >= kBits) return r;
    const int whole = n / 32, part = n % 32;
    for (int i = 0; i + whole < kLimbs; ++i) {
      std::uint64_t v = limbs_[i + whole];
      if (i + whole + 1 < kLimbs) v |= std::uint64_t{limbs_[i + whole + 1]} << 32;
      r.limbs_[i] = static_cast<std::uint32_t>(v >> part);
    }
    return r;
  }

  // Shifts right and folds every bit shifted out into the lowest bit. In a sum with an operand
  // that has no bits that low, it stands for them in rounding as long as the half-unit of the
  // rounding position is at least one bit higher.
  Wide shifted_right_sticky(int n) const {
    Wide r = shifted_right(n);
    if (any_below(n)) r.set_bit(0);
    return r;
  }

  // Replaces this with the quotient and returns the remainder; bitwise long division keeps the
  // running remainder below 2 * divisor, within 64 bits.
  std::uint64_t divide_by(std::uint64_t divisor) {
    assert(divisor != 0 && divisor >> 63 == 0);
    Wide quotient;
    std::uint64_t remainder = 0;
    for (int i = bit_width() - 1; i >= 0; --i) {
      remainder = remainder << 1 | (bit(i) ? 1 : 0);
      if (remainder >= divisor) {
        remainder -= divisor;
        quotient.set_bit(i);
      }
    }
    *this = quotient;
    return remainder;
  }

  friend bool operator<(const Wide& a, const Wide& b) {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
    }
    return false;
  }

  friend Wide operator+(const Wide& a, const Wide& b) {
    Wide r;
    std::uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
      carry += std::uint64_t{a.limbs_[i]} + b.limbs_[i];
      r.limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    assert(carry == 0);
    return r;
  }

  // Requires a >= b.
  friend Wide operator-(const Wide& a, const Wide& b) {
    Wide r;
    std::uint64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
      const std::uint64_t d = std::uint64_t{a.limbs_[i]} - b.limbs_[i] - borrow;
      r.limbs_[i] = static_cast<std::uint32_t>(d);
      borrow = d >> 32 & 1;
    }
    assert(borrow == 0);
    return r;
  }

  friend Wide operator*(const Wide& a, const Wide& b) {
    assert(a.bit_width() + b.bit_width() <= kBits);
    Wide r;
    for (int i = 0; i < kLimbs; ++i) {
      std::uint64_t carry = 0;
      for (int j = 0; i + j < kLimbs; ++j) {
        carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j];
        r.limbs_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
    }
    return r;
  }

 private:
  static constexpr int kLimbs = kBits / 32;
  std::array<std::uint32_t, kLimbs> limbs_{};
};

// An operand or result: magnitude * 2^exponent when finite, zero when the magnitude is zero.
struct Value {
  enum class Kind { Finite, Infinite, NaN };
  Kind kind = Kind::Finite;
  bool negative = false;
  Wide magnitude;
  int exponent = 0;
};

Value special(Value::Kind kind, bool negative) { return {kind, negative, Wide(), 0}; }
Value infinity(bool negative) { return special(Value::Kind::Infinite, negative); }
Value zero(bool negative) { return special(Value::Kind::Finite, negative); }
Value indefinite() { return special(Value::Kind::NaN, true); }

// A binary format as rounding sees it: significand bits, the weight of the lowest bit of its
// smallest subnormal, and the exponent of its largest finite value.
struct Format {
  int precision;
  int min_quantum;
  int max_exponent;
};

// The unit's register format. Exact results of float or double operands never leave its
// exponent range, so only the precision matters there.
constexpr int kExtendedMinQuantum = -16445;
constexpr int kExtendedMaxExponent = 16383;

template <class T>
struct Layout;
template <>
struct Layout<float> {
  using Bits = std::uint32_t;
  static constexpr Format format{24, -149, 127};
};
template <>
struct Layout<double> {
  using Bits = std::uint64_t;
  static constexpr Format format{53, -1074, 1023};
};

template <class T>
struct Encoding {
  using Bits = typename Layout<T>::Bits;
  static constexpr Format format = Layout<T>::format;
  static constexpr int kFractionBits = format.precision - 1;
  static constexpr int kMinNormalExponent = format.min_quantum + kFractionBits;
  static constexpr Bits kSign = Bits{1} << (sizeof(Bits) * 8 - 1);
  static constexpr Bits kFraction = (Bits{1} << kFractionBits) - 1;
  static constexpr Bits kExponentField = ~kSign & ~kFraction;
};

template <class T>
Value decode(T x) {
  using E = Encoding<T>;
  const auto bits = std::bit_cast<typename E::Bits>(x);
  const bool negative = (bits & E::kSign) != 0;
  const auto biased = static_cast<int>((bits & E::kExponentField) >> E::kFractionBits);
  const auto fraction = static_cast<std::uint64_t>(bits & E::kFraction);
  if ((bits & E::kExponentField) == E::kExponentField) {
    return fraction == 0 ? infinity(negative) : special(Value::Kind::NaN, negative);
  }
  if (biased == 0) return {Value::Kind::Finite, negative, Wide(fraction), E::format.min_quantum};
  return {Value::Kind::Finite, negative, Wide(fraction | std::uint64_t{1} << E::kFractionBits),
          E::format.min_quantum + biased - 1};
}

template <class T>
T encode(const Value& v) {
  using E = Encoding<T>;
  using Bits = typename E::Bits;
  Bits bits = v.negative ? E::kSign : 0;
  if (v.kind == Value::Kind::NaN) {
    bits = E::kSign | E::kExponentField | Bits{1} << (E::kFractionBits - 1);
  } else if (v.kind == Value::Kind::Infinite) {
    bits |= E::kExponentField;
  } else if (!v.magnitude.is_zero()) {
    const int width = v.magnitude.bit_width();
    const int top = v.exponent + width - 1;
    if (top < E::kMinNormalExponent) {
      assert(v.exponent >= E::format.min_quantum);
      bits |=
          static_cast<Bits>(v.magnitude.shifted_left(v.exponent - E::format.min_quantum).low64());
    } else {
      const int shift = E::format.precision - width;
      assert(shift >= 0 || !v.magnitude.any_below(-shift));
      const Wide significand =
          shift >= 0 ? v.magnitude.shifted_left(shift) : v.magnitude.shifted_right(-shift);
      const auto biased = static_cast<Bits>(top - E::kMinNormalExponent + 1);
      bits |= biased << E::kFractionBits | (static_cast<Bits>(significand.low64()) & E::kFraction);
    }
  }
  return std::bit_cast<T>(bits);
}

Value overflow(bool negative, const Format& f, Rounding r) {
  const bool to_infinity = r == Rounding::Nearest || (r == Rounding::Up && !negative) ||
                           (r == Rounding::Down && negative);
  if (to_infinity) return infinity(negative);
  return {Value::Kind::Finite, negative, Wide(~std::uint64_t{0} >> (64 - f.precision)),
          f.max_exponent - f.precision + 1};
}

// Rounds an exact value to f's precision, subnormal range and overflow threshold.
Value round(const Value& v, const Format& f, Rounding r) {
  if (v.kind != Value::Kind::Finite || v.magnitude.is_zero()) return v;
  Value out = v;
  const int quantum = std::max(v.exponent + v.magnitude.bit_width() - f.precision, f.min_quantum);
  if (quantum > v.exponent) {
    const int shift = quantum - v.exponent;
    const bool half = v.magnitude.bit(shift - 1);
    const bool below_half = v.magnitude.any_below(shift - 1);
    const bool inexact = half || below_half;
    out.magnitude = v.magnitude.shifted_right(shift);
    out.exponent = quantum;
    bool increment = false;
    switch (r) {
      case Rounding::Nearest:
        increment = half && (below_half || out.magnitude.bit(0));
        break;
      case Rounding::Down:
        increment = inexact && v.negative;
        break;
      case Rounding::Up:
        increment = inexact && !v.negative;
        break;
      case Rounding::TowardZero:
        break;
    }
    if (increment) out.magnitude = out.magnitude + Wide(1);
  }
  if (!out.magnitude.is_zero() && out.exponent + out.magnitude.bit_width() - 1 > f.max_exponent) {
    return overflow(v.negative, f, r);
  }
  return out;
}

// Beyond this exponent gap the smaller addend lies wholly below the rounding position of any
// precision (the sum has at least 128 bits above it, rounding keeps at most 64), so it is
// folded into a sticky bit.
constexpr int kAlignLimit = 128;

Value add(Value a, Value b, Rounding r) {
  using Kind = Value::Kind;
  if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
    if (a.kind == b.kind && a.negative != b.negative) return indefinite();
    return a.kind == Kind::Infinite ? a : b;
  }
  const bool same_sign = a.negative == b.negative;
  Value sum;
  if (a.magnitude.is_zero() || b.magnitude.is_zero()) {
    sum = a.magnitude.is_zero() ? b : a;
  } else {
    if (a.exponent < b.exponent) std::swap(a, b);
    const int gap = a.exponent - b.exponent;
    const int shift = std::min(gap, kAlignLimit);
    const Wide big = a.magnitude.shifted_left(shift);
    const Wide small = b.magnitude.shifted_right_sticky(gap - shift);
    sum.exponent = a.exponent - shift;
    if (same_sign) {
      sum.magnitude = big + small;
      sum.negative = a.negative;
    } else if (small < big) {
      sum.magnitude = big - small;
      sum.negative = a.negative;
    } else {
      sum.magnitude = small - big;
      sum.negative = b.negative;
    }
  }
  // An exact zero from operands of opposite signs is +0, except -0 when rounding down.
  if (sum.magnitude.is_zero()) sum.negative = same_sign ? a.negative : r == Rounding::Down;
  return sum;
}

bool is_zero(const Value& v) { return v.kind == Value::Kind::Finite && v.magnitude.is_zero(); }

Value multiply(const Value& a, const Value& b) {
  const bool negative = a.negative != b.negative;
  if (a.kind == Value::Kind::Infinite || b.kind == Value::Kind::Infinite) {
    return is_zero(a) || is_zero(b) ? indefinite() : infinity(negative);
  }
  return {Value::Kind::Finite, negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
}

// The dividend is scaled so the integer quotient has at least 68 bits: the half-unit of any
// precision's rounding position then stays three bits above the sticky bit the remainder sets.
constexpr int kQuotientScale = 120;

Value divide(const Value& a, const Value& b) {
  using Kind = Value::Kind;
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinite) return b.kind == Kind::Infinite ? indefinite() : infinity(negative);
  if (b.kind == Kind::Infinite) return zero(negative);
  if (is_zero(b)) return is_zero(a) ? indefinite() : infinity(negative);
  Wide quotient = a.magnitude.shifted_left(kQuotientScale);
  if (quotient.divide_by(b.magnitude.low64()) != 0) quotient.set_bit(0);
  return {Kind::Finite, negative, quotient, a.exponent - b.exponent - kQuotientScale};
}

}  // namespace

X87Mode X87Mode::from_control_word(std::uint16_t cw) {
  const int pc = cw >> 8 & 3;
  assert(pc != 1 && "precision control 1 is reserved");
  constexpr Rounding kRounding[] = {Rounding::Nearest, Rounding::Down, Rounding::Up,
                                    Rounding::TowardZero};
  return {pc == 0   ? Precision::Single
          : pc == 2 ? Precision::Double
                    : Precision::Extended,
          kRounding[cw >> 10 & 3]};
}

template <class T>
T x87_result(Operation op, T x, T y, X87Mode mode) {
  const Value a = decode(x);
  Value b = decode(y);
  assert(a.kind != Value::Kind::NaN && b.kind != Value::Kind::NaN);
  if (a.kind == Value::Kind::NaN) return x;
  if (b.kind == Value::Kind::NaN) return y;
  Value exact;
  switch (op) {
    case Operation::Add:
      exact = add(a, b, mode.rounding);
      break;
    case Operation::Subtract:
      b.negative = !b.negative;
      exact = add(a, b, mode.rounding);
      break;
    case Operation::Multiply:
      exact = multiply(a, b);
      break;
    case Operation::Divide:
      exact = divide(a, b);
      break;
  }
  const Format in_register{static_cast<int>(mode.precision), kExtendedMinQuantum,
                           kExtendedMaxExponent};
  const Value held = round(exact, in_register, mode.rounding);
  assert(held.kind == exact.kind);
  return encode<T>(round(held, Layout<T>::format, mode.rounding));
}

template float x87_result<float>(Operation, float, float, X87Mode);
template double x87_result<double>(Operation, double, double, X87Mode);

}  // namespace korva::test
