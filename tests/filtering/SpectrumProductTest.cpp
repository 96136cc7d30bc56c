// Products of spectra: each part rounded once from the four operand values,
// under every control word; the placements, in-place squaring and the order
// in which an unmasked exception leaves the outputs.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FilterModel.h"
#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

// Where the product goes.
enum class Into { Third, First, Second };

// Both operands and a separate result, each as a real and an imaginary vector. Every form receives
// the same structure, and the in-place ones leave out_re and out_im alone.
template <class T>
struct Pairs {
  explicit Pairs(std::size_t n) : a_re(n), a_im(n), b_re(n), b_im(n), out_re(n), out_im(n) {}
  GuardedVector<T> a_re, a_im, b_re, b_im, out_re, out_im;

  bool guards_intact() const {
    return a_re.guards_intact() && a_im.guards_intact() && b_re.guards_intact() &&
           b_im.guards_intact() && out_re.guards_intact() && out_im.guards_intact();
  }
  // Finds the product wherever the form put it, so the checks need not know which form ran.
  const GuardedVector<T>& result_re(Into into) const {
    return into == Into::Third ? out_re : into == Into::First ? a_re : b_re;
  }
  const GuardedVector<T>& result_im(Into into) const {
    return into == Into::Third ? out_im : into == Into::First ? a_im : b_im;
  }
};

template <class T>
struct Product {
  const char* name;
  Into into;
  // Set for the form that must be run once with a count of 0 after the control word changes, and
  // that completes with an infinity where the others fault.
  bool guarded;
  std::function<void(Pairs<T>&, std::int32_t)> run;
};

// T cannot be deduced from the arguments and is named at the call, while F is deduced. The
// function is captured by value, so the stored adapter does not depend on the caller's scope.
template <class T, class F>
Product<T> third(const char* name, F f) {
  return {name, Into::Third, false, [f](Pairs<T>& p, std::int32_t n) {
            f(p.a_re.data(), p.a_im.data(), p.b_re.data(), p.b_im.data(), p.out_re.data(),
              p.out_im.data(), n);
          }};
}
// For forms with no output arguments: into says which operand the product replaces.
template <class T, class F>
Product<T> in_place(const char* name, Into into, bool guarded, F f) {
  return {name, into, guarded, [f](Pairs<T>& p, std::int32_t n) {
            f(p.a_re.data(), p.a_im.data(), p.b_re.data(), p.b_im.data(), n);
          }};
}

const std::vector<Product<float>>& float_products() {
  // Built on the first call and then shared by the tests.
  static const std::vector<Product<float>> products = {
      third<float>("Filter_S_Cart_2", Filter_S_Cart_2),
      third<float>("Convolve_Cart_S_3", Convolve_Cart_S_3),
      in_place<float>("Filter_S_Cart_1", Into::First, false, Filter_S_Cart_1),
      in_place<float>("Convolve_Cart_S_2", Into::Second, true, Convolve_Cart_S_2),
  };
  return products;
}
const std::vector<Product<double>>& double_products() {
  static const std::vector<Product<double>> products = {
      third<double>("Convolve_Cart_D_3", Convolve_Cart_D_3),
      in_place<double>("Convolve_Cart_D_2", Into::Second, false, Convolve_Cart_D_2),
  };
  return products;
}

// Operands from nearby exponents, so the two products of a part often cancel.
template <class T>
Pairs<T> random_pairs(std::size_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  auto any = [&] { return static_cast<T>(std::ldexp(mantissa(rng), exponent(rng))); };
  Pairs<T> p(n);
  for (std::size_t i = 0; i < n; ++i) {
    p.a_re[i] = any();
    p.a_im[i] = any();
    p.b_re[i] = any();
    // Every third element picks b_im so that a_im · b_im nearly equals a_re · b_re, leaving little
    // but rounding in the real part. For a = 2 + 4j and b_re = 6 it gives b_im = 3, and 12 − 12
    // cancels.
    p.b_im[i] = i % 3 ? any() : static_cast<T>(p.a_re[i] * p.b_re[i] / p.a_im[i]);
  }
  return p;
}

template <class T>
void expect_matches_model(const std::vector<Product<T>>& products) {
  FpuStateRestorer restore;
  std::mt19937_64 rng(5202);
  constexpr int kCount = 200;
  for (const Product<T>& product : products) {
    for (std::uint16_t cw : kMaskedWords) {
      // The operands are kept because the in-place forms overwrite one of them, and the model
      // needs the original values.
      const Pairs<T> before = random_pairs<T>(kCount, rng);
      Pairs<T> p = before;
      set_control_word(cw);
      // Has to come after set_control_word and before the real run; otherwise the form would
      // compute under the word it took earlier.
      if (product.guarded) product.run(p, 0);  // the module word takes cw
      product.run(p, kCount);
      std::vector<T> re, im;
      for (int i = 0; i < kCount; ++i) {
        // Widened first, so the products and their sum are formed in extended arithmetic and
        // narrowed to T once. This runs while cw is still in force, because the rounding follows
        // the current word.
        const long double ar = before.a_re[i], ai = before.a_im[i];
        const long double br = before.b_re[i], bi = before.b_im[i];
        re.push_back(unit::rounded<T>(ar * br - ai * bi));
        im.push_back(unit::rounded<T>(ar * bi + ai * br));
      }
      set_control_word(kLinuxDefault);
      ASSERT_TRUE(p.guards_intact());
      for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(bits(p.result_re(product.into)[i]), bits(re[i]))
            << product.name << " re " << i << " under " << hex(cw);
        ASSERT_EQ(bits(p.result_im(product.into)[i]), bits(im[i]))
            << product.name << " im " << i << " under " << hex(cw);
      }
    }
  }
}

TEST(SpectrumProductTest, FloatProductsMatchModelUnderEveryControlWord) {
  expect_matches_model(float_products());
}
TEST(SpectrumProductTest, DoubleProductsMatchModelUnderEveryControlWord) {
  expect_matches_model(double_products());
}

template <class T>
void expect_exact_cases(const std::vector<Product<T>>& products) {
  for (const Product<T>& product : products) {
    SCOPED_TRACE(product.name);
    Pairs<T> p(2);
    // (1 + 2j)(3 + 4j) = (3 − 8) + (4 + 6)j = −5 + 10j, exact in both precisions.
    p.a_re[0] = 1, p.a_im[0] = 2, p.b_re[0] = 3, p.b_im[0] = 4;
    p.a_re[1] = T(0.1), p.a_im[1] = T(-7.5), p.b_re[1] = 1, p.b_im[1] = 0;
    product.run(p, 2);
    EXPECT_EQ(p.result_re(product.into)[0], -5);
    EXPECT_EQ(p.result_im(product.into)[0], 10);
    EXPECT_EQ(p.result_re(product.into)[1], T(0.1));  // times 1 + j·0
    EXPECT_EQ(p.result_im(product.into)[1], T(-7.5));
    EXPECT_TRUE(p.guards_intact());
  }
}

TEST(SpectrumProductTest, ExactProducts) {
  expect_exact_cases(float_products());
  expect_exact_cases(double_products());
}

// One pair as both operands squares it in place.
TEST(SpectrumProductTest, SamePairAsBothOperandsSquaresIt) {
  // (1 + 2j)² = −3 + 4j and (0.5 − 3j)² = (0.25 − 9) − 3j. Both parts must come from the old
  // values: with −3 already stored as the real part, the imaginary part would be 2 · (−3) · 2 =
  // −12 instead of 4.
  GuardedVector<float> re{1, 0.5f}, im{2, -3};
  Filter_S_Cart_1(re.data(), im.data(), re.data(), im.data(), 2);
  EXPECT_EQ(re[0], -3);
  EXPECT_EQ(im[0], 4);
  EXPECT_EQ(re[1], -8.75f);
  EXPECT_EQ(im[1], -3);
  GuardedVector<float> re2{1}, im2{2};
  Convolve_Cart_S_2(re2.data(), im2.data(), re2.data(), im2.data(), 1);
  EXPECT_EQ(re2[0], -3);
  EXPECT_EQ(im2[0], 4);
  GuardedVector<double> re3{1}, im3{2};
  Convolve_Cart_D_2(re3.data(), im3.data(), re3.data(), im3.data(), 1);
  EXPECT_EQ(re3[0], -3);
  EXPECT_EQ(im3[0], 4);
}

// Element 2's imaginary part overflows, its real part is 0. The three-operand
// forms store the real part first; the in-place forms store nothing of that
// element, having held its real part back. The guarded kernel stores +inf.
TEST(SpectrumProductTest, UnmaskedOverflowStopsAtItsElement) {
  FpuStateRestorer restore;
  constexpr int kCount = 4, kFaulting = 2;
  // All four parts of an element share one value v, so the product is v² − v² = 0 and 2v². With v
  // = 1e30 the imaginary part is about 2e60, far above the float32 range.
  const auto inputs = [](double big) {
    Pairs<float> p(kCount);
    for (int i = 0; i < kCount; ++i) {
      const float v = i == kFaulting ? static_cast<float>(big) : 1.0f + i;
      p.a_re[i] = p.a_im[i] = p.b_re[i] = p.b_im[i] = v;
      // Marks the separate outputs: −1 is neither a real part of 0 nor a positive imaginary part.
      p.out_re[i] = p.out_im[i] = -1;
    }
    return p;
  };
  for (const Product<float>& product : float_products()) {
    SCOPED_TRACE(product.name);
    const Pairs<float> before = inputs(1e30);
    Pairs<float> p = before;
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] {
      // The count-0 run takes place with exceptions unmasked, so the form has seen that word and
      // must still finish without a fault.
      if (product.guarded) product.run(p, 0);
      product.run(p, kCount);
    });
    // The checks below do ordinary floating-point work and should not run with exceptions
    // unmasked.
    set_control_word(kLinuxDefault);
    const GuardedVector<float>& re = p.result_re(product.into);
    const GuardedVector<float>& im = p.result_im(product.into);
    if (product.guarded) {
      EXPECT_FALSE(fault.has_value());
      EXPECT_EQ(im[kFaulting], std::numeric_limits<float>::infinity());
      EXPECT_EQ(re[kFaulting], 0.0f);
      // The element after the overflow is computed as usual: 4² − 4² = 0.
      EXPECT_EQ(re[kCount - 1], 0.0f);
      continue;
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, FpFault::Overflow);
    for (int i = 0; i < kFaulting; ++i) {
      EXPECT_EQ(re[i], 0.0f) << i;
      // The elements before the fault are complete, with imaginary parts 2 · 1² = 2 and 2 · 2² =
      // 8.
      EXPECT_EQ(im[i], 2.0f * (1 + i) * (1 + i)) << i;
    }
    const GuardedVector<float>& re_before = before.result_re(product.into);
    // The one place where the forms differ: a separate output already has the new 0, an in-place
    // one still has its operand value of 1e30.
    EXPECT_EQ(bits(re[kFaulting]), bits(product.into == Into::Third ? 0.0f : re_before[kFaulting]));
    for (int i = kFaulting; i < kCount; ++i) {
      // From the faulting element on, no imaginary part has been stored, so the operands or the −1
      // marks remain.
      EXPECT_EQ(bits(im[i]), bits(before.result_im(product.into)[i])) << i;
      if (i > kFaulting) {
        EXPECT_EQ(bits(re[i]), bits(re_before[i])) << i;
      }
    }
  }
}

}  // namespace
}  // namespace korva::test
