// Scalar and vector arithmetic: bit-exact results under every control word
// the suite knows, the integer wrap rules, aliasing and the cursor rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "korva.h"
#include "support/ExportCalls.h"
#include "support/Fpu.h"
#include "support/ReferenceArithmetic.h"

namespace korva::test {
namespace {

// Which operands of element i the reference takes as (x, y) of `x op y`:
// the first operand (the scalar or vector 1) and the second (vector 2).
enum class Order { FirstSecond, SecondFirst, NegatedSecondFirst };

// The name does double duty: export_call finds the export by it, and expect_matches_reference
// reads the form off its suffix. A new row whose name does not end in "_1" or "_3" is taken as an
// in-place form with a vector first operand, unless it is listed there by name as dbMpy1 and
// dbMpy3 are.
struct ReferenceCase {
  const char* name;
  Operation op;
  Order order;
};

// The order decides the value for Subtract and Divide: the Sub rows expect second minus first, so
// first 1 and second 5 give 4.
constexpr ReferenceCase kFloatCases[] = {
    {"Mpy_S_1", Operation::Multiply, Order::FirstSecond},
    {"Mpy_S_2", Operation::Multiply, Order::FirstSecond},
    {"Mpy_S_3", Operation::Multiply, Order::FirstSecond},
    {"Add_S_1", Operation::Add, Order::FirstSecond},
    {"Add_S_2", Operation::Add, Order::SecondFirst},
    {"Add_S_3", Operation::Add, Order::FirstSecond},
    {"Sub_S_1", Operation::Subtract, Order::SecondFirst},
    {"Sub_S_2", Operation::Subtract, Order::SecondFirst},
    {"Sub_S_3", Operation::Subtract, Order::SecondFirst},
    {"NegateAndDiv_S_1", Operation::Divide, Order::NegatedSecondFirst},
    {"NegateAndMpy_S_1", Operation::Multiply, Order::NegatedSecondFirst},
};
constexpr ReferenceCase kDoubleCases[] = {
    {"Mpy_D_1", Operation::Multiply, Order::FirstSecond},
    {"Mpy_D_2", Operation::Multiply, Order::FirstSecond},
    {"Mpy_D_3", Operation::Multiply, Order::FirstSecond},
    {"Add_D_1", Operation::Add, Order::FirstSecond},
    {"Add_D_2", Operation::Add, Order::SecondFirst},
    {"Add_D_3", Operation::Add, Order::FirstSecond},
    {"dbMpy1", Operation::Multiply, Order::FirstSecond},
    {"dbMpy3", Operation::Multiply, Order::FirstSecond},
};

template <class T>
Operands<T>& operands_of(Workspace& w) {
  if constexpr (sizeof(T) == 4) {
    return w.f;
  } else {
    return w.d;
  }
}

// Random finite operands that reach every rounding path: nearby exponents
// (cancellation, ties), far ones (sticky bits), the extremes of the range
// (overflow, subnormal results) and subnormal operands.
template <class T>
class OperandSource {
 public:
  using Bits = decltype(bits(T{}));
  // digits counts the implicit leading bit, which is not stored: 24 - 1 = 23 for float, 53 - 1 =
  // 52 for double. The bias comes out as 127 and 1023.
  static constexpr int kMantissaBits = std::numeric_limits<T>::digits - 1;
  static constexpr int kBias = std::numeric_limits<T>::max_exponent - 1;

  // Out of 100 draws about 50 have exponents within ±20, 30 span the whole normal range, 10 are
  // subnormal and 10 come from the special list, infinity included. No NaN is drawn, but infinity
  // times zero still makes one in the results.
  T any() {
    const int kind = pick(0, 99);
    if (kind < 50) return make(pick(-20, 20));
    // The bounds are the smallest and largest normal exponents, -126 and 127 for float, so make
    // never builds the exponent field of a subnormal or of an infinity.
    if (kind < 80) return make(pick(1 - kBias, kBias));
    if (kind < 90) return subnormal();
    const T specials[] = {T{0},
                          T{1},
                          T{3},
                          std::numeric_limits<T>::max(),
                          std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::infinity()};
    return negate_maybe(specials[pick(0, 5)]);
  }
  // A partner for x: often of a nearby size, or its near-negation.
  T near(T x) {
    // Zero and infinity have no exponent to stay close to, so they get an independent partner, as
    // does one in three of the other values.
    if (!std::isfinite(x) || x == 0 || pick(0, 2) == 0) return any();
    // For float the offset reaches 35 either way, past the 23 mantissa bits, so the smaller
    // operand of a sum can lie wholly below the last bit of the larger and act on the rounding
    // alone.
    const int e = std::ilogb(x) + pick(-kMantissaBits - 12, kMantissaBits + 12);
    if (pick(0, 3) == 0) {
      // Stepping the bits of -x by at most 3 gives a neighbour whose sum with x nearly cancels.
      // The step can leave the finite values: one up from the largest finite value is infinity,
      // and going below a tiny value's zero pattern wraps into NaN patterns. Those are dropped and
      // make supplies the partner.
      const T close = std::bit_cast<T>(static_cast<Bits>(bits(-x) + pick(-3, 3)));
      if (std::isfinite(close)) return close;
    }
    // The shifted exponent may fall outside the normal range: 120 + 35 = 155 is brought back to
    // 127 for float.
    return make(std::clamp(e, 1 - kBias, kBias));
  }

 private:
  // Both bounds are inclusive, so pick(0, 2) == 0 holds one time in three.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  T negate_maybe(T v) { return pick(0, 1) ? -v : v; }
  Bits mantissa() { return static_cast<Bits>(rng_() & ((Bits{1} << kMantissaBits) - 1)); }
  // Requires an exponent from 1 - kBias to kBias, since it is shifted into its field without a
  // check. For float, exponent 1 with mantissa 0x400000 gives 0x40400000, which is 3, before the
  // random sign.
  T make(int exponent) {
    const Bits biased = static_cast<Bits>(exponent + kBias);
    return negate_maybe(
        std::bit_cast<T>(static_cast<Bits>((biased << kMantissaBits) | mantissa())));
  }
  // An exponent field of zero makes the value subnormal; setting the lowest bit keeps zero out.
  T subnormal() { return negate_maybe(std::bit_cast<T>(static_cast<Bits>(mantissa() | 1))); }

  // The fixed seed makes a failure repeatable. The generator runs on through all rows and control
  // words of a test, so adding or moving a row changes the operands of the rows after it.
  std::mt19937_64 rng_{20261222};
};

// Maps the export's operands to the model's x and y. For NegatedSecondFirst with Divide, first 2
// and second 3 give -3 / 2 = -1.5.
template <class T>
T reference(const ReferenceCase& c, T first, T second, X87Mode mode) {
  switch (c.order) {
    case Order::FirstSecond:
      return x87_result(c.op, first, second, mode);
    case Order::SecondFirst:
      return x87_result(c.op, second, first, mode);
    case Order::NegatedSecondFirst:
      return x87_result(c.op, -second, first, mode);
  }
  return T{};
}

constexpr int kElements = 256;
constexpr int kBlocks = 8;  // a new scalar for each block

// Runs the export block by block under `cw` and compares every element with
// the model. Guarded exports take the kernel's precision and rounding from the
// module word, which the previous guarded call left as the caller's word.
template <class T>
void expect_matches_reference(const ReferenceCase& c, std::uint16_t cw, OperandSource<T>& source) {
  const ExportCall& call = export_call(c.name);
  const X87Mode mode = X87Mode::from_control_word(cw);
  // Scalar forms take one first operand for the whole block, so both the partner choice and the
  // expected value must use o.scalar instead of first[i].
  const bool is_scalar_form =
      std::string(c.name).ends_with("_1") || c.name == std::string("dbMpy1");
  const bool writes_dest = std::string(c.name).ends_with("_3") || c.name == std::string("dbMpy3");
  int mismatches = 0;
  for (int block = 0; block < kBlocks; ++block) {
    Workspace w(kElements);
    Operands<T>& o = operands_of<T>(w);
    o.scalar = source.any();
    for (int i = 0; i < kElements; ++i) {
      o.first[i] = source.any();
      o.second[i] = source.near(is_scalar_form ? o.scalar : o.first[i]);
    }
    // This has to be a copy made before the call: o refers into w, and the forms without a
    // destination overwrite second, which the model still needs as input.
    const Operands<T> before = o;
    set_control_word(cw);
    if (call.guarded) {
      // The priming call works on a copy, because it would otherwise change the first element of w
      // before the measured run.
      Workspace scratch = w;
      call.run(scratch, 1);  // leaves the module word equal to cw
    }
    call.run(w, kElements);
    // The default word returns before the checks, so the test's own floating-point work and
    // printing do not run under cw.
    set_control_word(kLinuxDefault);
    const Operands<T>& after = o;
    ASSERT_TRUE(after.guards_intact()) << c.name;
    const GuardedVector<T>& result = writes_dest ? after.dest : after.second;
    // The count of mismatches spans all blocks, so one export reports at most three elements per
    // control word.
    for (int i = 0; i < kElements && mismatches < 3; ++i) {
      const T first = is_scalar_form ? before.scalar : before.first[i];
      const T expected = reference(c, first, before.second[i], mode);
      // Comparing bits tells -0 from +0 and lets a NaN match an identical NaN, neither of which ==
      // would do.
      if (bits(result[i]) != bits(expected)) {
        ++mismatches;
        ADD_FAILURE() << c.name << " under " << hex(cw) << ": first " << first << " second "
                      << before.second[i] << " gave " << result[i] << " (" << hex(bits(result[i]))
                      << "), expected " << expected << " (" << hex(bits(expected)) << ")";
      }
    }
  }
}

TEST(ArithmeticTest, FloatResultsAreBitExactUnderEveryControlWord) {
  FpuStateRestorer restore;
  OperandSource<float> source;
  for (const ReferenceCase& c : kFloatCases) {
    for (std::uint16_t cw : kMaskedWords) expect_matches_reference<float>(c, cw, source);
  }
}

TEST(ArithmeticTest, DoubleResultsAreBitExactUnderEveryControlWord) {
  FpuStateRestorer restore;
  OperandSource<double> source;
  for (const ReferenceCase& c : kDoubleCases) {
    for (std::uint16_t cw : kMaskedWords) expect_matches_reference<double>(c, cw, source);
  }
}

// Products outside the 16-bit range lose multiples of 65536: 2 * 20000 = 40000 becomes -25536, and
// 300 * 300 = 90000 becomes 24464. 181 * 181 = 32761 still fits.
TEST(ArithmeticTest, Int16ProductsKeepTheLow16Bits) {
  struct Case {
    std::int16_t a, b, product;
  } cases[] = {{2, 20000, -25536}, {-1, -32768, -32768}, {300, 300, 24464}, {-300, 300, -24464},
               {181, 181, 32761},  {256, 128, -32768},   {0, -32768, 0}};
  for (const Case& c : cases) {
    GuardedVector<std::int16_t> v{c.b}, a{c.a}, b{c.b}, dest(1);
    Mpy_16_1(c.a, v.data(), 1);
    Mpy_16_3(a.data(), b.data(), dest.data(), 1);
    // Runs last because it stores its product in b, which Mpy_16_3 reads as an operand.
    Mpy_16_2(a.data(), b.data(), 1);
    EXPECT_EQ(v[0], c.product) << c.a << " * " << c.b;
    EXPECT_EQ(dest[0], c.product) << c.a << " * " << c.b;
    EXPECT_EQ(b[0], c.product) << c.a << " * " << c.b;
    EXPECT_TRUE(v.guards_intact() && b.guards_intact() && dest.guards_intact());
  }
}

TEST(ArithmeticTest, SubtractionTakesTheFirstOperandFromTheSecond) {
  GuardedVector<float> a{1.0f}, b{5.0f}, dest(1), v{2.0f, -1.0f};
  Sub_S_3(a.data(), b.data(), dest.data(), 1);
  EXPECT_EQ(dest[0], 4.0f);
  // The in-place form comes after Sub_S_3, since it replaces the 5 in b by the difference.
  Sub_S_2(a.data(), b.data(), 1);
  EXPECT_EQ(b[0], 4.0f);
  Sub_S_1(1.5f, v.data(), 2);
  EXPECT_EQ(v[0], 0.5f);
  EXPECT_EQ(v[1], -2.5f);
  EXPECT_TRUE(b.guards_intact() && dest.guards_intact() && v.guards_intact());
}

// Each call works on what the one before left in f: the second element goes -3, -6, 36, 72, 0.
// Reordering the calls changes the expected numbers.
TEST(ArithmeticTest, OperandsMayBeTheSameVector) {
  GuardedVector<float> f{1.5f, -3.0f, 0.25f};
  Add_S_2(f.data(), f.data(), 3);  // doubles
  EXPECT_EQ(f[0], 3.0f);
  EXPECT_EQ(f[1], -6.0f);
  Mpy_S_2(f.data(), f.data(), 3);  // squares
  EXPECT_EQ(f[0], 9.0f);
  EXPECT_EQ(f[2], 0.25f);
  GuardedVector<float> g{2.0f, 2.0f, 2.0f};
  Mpy_S_3(f.data(), g.data(), f.data(), 3);  // Dest is A
  EXPECT_EQ(f[1], 72.0f);
  Sub_S_2(f.data(), f.data(), 3);  // zeros
  EXPECT_EQ(f[1], 0.0f);
  EXPECT_TRUE(f.guards_intact() && g.guards_intact());

  GuardedVector<double> d{0.5, 4.0}, e{1.0, 2.0};
  // The sums 1.5 and 6 replace e, and the next call squares them to 2.25 and 36.
  Add_D_3(d.data(), e.data(), e.data(), 2);  // Dest is B
  Mpy_D_2(e.data(), e.data(), 2);
  EXPECT_EQ(e[0], 2.25);
  EXPECT_EQ(e[1], 36.0);
  EXPECT_TRUE(d.guards_intact() && e.guards_intact());
}

TEST(ArithmeticTest, NegationFlipsTheSignBitOnly) {
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -2.5f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7FC12345u)};  // a quiet NaN with a payload
  GuardedVector<float> v(std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) v[i] = values[i];
  Negate_S(v.data(), static_cast<std::int32_t>(v.size()));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // Zeros and NaNs need the comparison by bits: -0 == 0 holds, and a NaN never equals itself.
    EXPECT_EQ(bits(v[i]), bits(values[i]) ^ 0x80000000u) << i;
  }
  Negate_S(v.data(), static_cast<std::int32_t>(v.size()));
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(bits(v[i]), bits(values[i])) << i;
  EXPECT_TRUE(v.guards_intact());

  // A signalling NaN is quieted on its way through the unit, but stays a NaN.
  GuardedVector<float> s{std::bit_cast<float>(0x7FA00000u)};
  // Quieting sets bit 0x00400000, so 0x7FA00000 becomes 0x7FE00000, and the sign makes it
  // 0xFFE00000.
  Negate_S(s.data(), 1);
  EXPECT_EQ(bits(s[0]), 0xFFE00000u);
}

TEST(ArithmeticTest, NegationComesBeforeTheDivisionOrProduct) {
  GuardedVector<float> v{3.0f, -1.0f, 0.0f};
  NegateAndDiv_S_1(2.0f, v.data(), 3);
  EXPECT_EQ(v[0], -1.5f);
  EXPECT_EQ(v[1], 0.5f);
  EXPECT_EQ(bits(v[2]), bits(-0.0f));
  NegateAndMpy_S_1(-4.0f, v.data(), 3);
  EXPECT_EQ(v[0], -6.0f);
  EXPECT_EQ(v[1], 2.0f);
  EXPECT_EQ(bits(v[2]), bits(-0.0f));  // -(-0) * -4
  GuardedVector<float> z{1.0f, -1.0f, 0.0f};
  // The elements divide as -1 / 0, 1 / 0 and -0 / 0, hence the two infinities with swapped signs
  // and the NaN.
  NegateAndDiv_S_1(0.0f, z.data(), 3);  // masked: infinities and the default NaN
  EXPECT_EQ(z[0], -std::numeric_limits<float>::infinity());
  EXPECT_EQ(z[1], std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(z[2]));
  EXPECT_TRUE(v.guards_intact() && z.guards_intact());
}

TEST(ArithmeticTest, CursorsAdvanceOneElementPerElement) {
  GuardedVector<double> v{1.0, 2.0, 3.0, 4.0, 5.0};
  double* cursor = v.data();
  dbMpy1(2.0, &cursor, 3);
  EXPECT_EQ(cursor, v.data() + 3);
  dbMpy1(10.0, &cursor, 2);  // continues where the first call stopped
  EXPECT_EQ(cursor, v.data() + 5);
  // The cursor already stands one past the last element, so a zero or negative count that stored
  // anything would write outside the vector's elements.
  dbMpy1(10.0, &cursor, 0);
  dbMpy1(10.0, &cursor, -4);
  EXPECT_EQ(cursor, v.data() + 5);
  const double expected[] = {2.0, 4.0, 6.0, 40.0, 50.0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], expected[i]);
  EXPECT_TRUE(v.guards_intact());

  GuardedVector<double> a{1.0, 2.0, 3.0}, b{4.0, 5.0, 6.0}, dest(3);
  double *ca = a.data(), *cb = b.data(), *cd = dest.data();
  dbMpy3(&ca, &cb, &cd, 3);
  EXPECT_EQ(ca, a.data() + 3);
  EXPECT_EQ(cb, b.data() + 3);
  EXPECT_EQ(cd, dest.data() + 3);
  EXPECT_EQ(dest[2], 18.0);
  EXPECT_TRUE(a.guards_intact() && b.guards_intact() && dest.guards_intact());
}

// One variable passed for two cursors still moves one element per element,
// so the call stays within the elements the count covers.
TEST(ArithmeticTest, SharedCursorVariableStaysWithinTheCount) {
  GuardedVector<double> v{1.0, 2.0, 3.0}, b{2.0, 3.0, 4.0};
  double* shared = v.data();
  double* cb = b.data();
  // If each cursor argument were advanced separately, shared would move two elements per step and
  // end at v + 6 instead of v + 3.
  dbMpy3(&shared, &cb, &shared, 3);  // v[i] := v[i] * b[i]
  EXPECT_EQ(shared, v.data() + 3);
  EXPECT_EQ(cb, b.data() + 3);
  EXPECT_EQ(v[0], 2.0);
  EXPECT_EQ(v[1], 6.0);
  EXPECT_EQ(v[2], 12.0);
  double* all = v.data();
  // The input is the previous product, so the last element is 12 * 12 = 144.
  dbMpy3(&all, &all, &all, 3);  // squares in place
  EXPECT_EQ(all, v.data() + 3);
  EXPECT_EQ(v[2], 144.0);
  EXPECT_TRUE(v.guards_intact() && b.guards_intact());
}

}  // namespace
}  // namespace korva::test
