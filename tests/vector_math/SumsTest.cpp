// Sums and products: the accumulator and result type of each export, bit
// exact under every control word (per-step sums against the integer model of
// the unit, extended sums against a long double transcription under the same
// word), the range rules, counts of 0 or less, and the faults of the compiled
// sums.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"
#include "support/ReferenceArithmetic.h"
#include "vector_math/ElementWiseTestSupport.h"

namespace korva::test {
namespace {

class SumsTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(x87_stack_empty()); }
  FpuStateRestorer restore_;
};

// Terms of both signs whose running sums cancel and round at every step:
// mostly within a few binades of each other, now and then far larger or
// subnormal.
template <class T>
std::vector<T> addends(std::mt19937_64& rng, int n) {
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> near(-12, 12), kind(0, 19);
  std::vector<T> v(n);
  for (T& x : v) {
    const int k = kind(rng);
    const int e = k == 0 ? 60 : k == 1 ? std::numeric_limits<T>::min_exponent - 3 : near(rng);
    x = static_cast<T>(std::ldexp(mantissa(rng), e));
    if (rng() % 2) x = -x;
  }
  return v;
}

// A per-step sum as the integer model of the unit evaluates it: each addition
// rounded to the mode's precision, then to T.
template <class T>
T per_step(T start, const std::vector<T>& v, std::size_t first, std::size_t step, X87Mode mode) {
  T sum = start;
  for (std::size_t i = first; i < v.size(); i += step)
    sum = x87_result(Operation::Add, sum, v[i], mode);
  return sum;
}

// An extended sum transcribed in long double and evaluated by the x87 under
// cw; the volatile operands keep the compiler from narrowing it into SSE
// arithmetic, and the volatile result forces the rounding store.
template <class R, class Term>
R extended(std::uint16_t cw, std::size_t n, Term term) {
  set_control_word(cw);
  volatile long double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = sum + term(i);
  volatile R result = static_cast<R>(sum);
  set_control_word(kLinuxDefault);
  return result;
}

template <class T>
auto element_of(const std::vector<T>& v) {
  return [&v](std::size_t i) -> long double {
    volatile long double x = v[i];
    return x;
  };
}
auto product_of(const std::vector<float>& a, const std::vector<float>& b) {
  return [&a, &b](std::size_t i) -> long double {
    volatile long double x = a[i], y = b[i];
    return x * y;
  };
}

TEST_F(SumsTest, ResultsAreBitExactUnderEveryControlWord) {
  std::mt19937_64 rng(42);
  constexpr int n = 64;
  for (std::uint16_t cw : kMaskedWords) {
    SCOPED_TRACE(hex(cw));
    const X87Mode mode = X87Mode::from_control_word(cw);
    for (int round = 0; round < 8; ++round) {
      const std::vector<float> f = addends<float>(rng, n), g = addends<float>(rng, n);
      const std::vector<double> d = addends<double>(rng, n);
      const auto vf = guarded_copy(f), vg = guarded_copy(g);
      const auto vd = guarded_copy(d);
      float sum_s = 0, vector_sum = 7, every_second_s = 7;
      double every_second_d = 7, every_second_ext = 7;
      use_control_word(cw);
      const float pas = Sum_S_1_PAS(vf.data(), n);
      const double sum_d = Sum_D_1(vd.data(), n);
      const double from_first = dSumVector(vd.data(), 3, n - 1);
      sVectorSum(vf.data(), 0, n - 1, &vector_sum);
      sSumVector(vf.data(), 1, n - 1, &every_second_s);
      dSumVector2(vd.data(), 0, n - 2, &every_second_d);
      dSumVector2a(vd.data(), 0, n - 2, &every_second_ext);
      sum_s = Sum_S_1(vf.data(), n);
      const double sum_sd = Sum_SD_1(vf.data(), n);
      const double squares = SumSqrs_S_1(vf.data(), n);
      const double mac = MAC_S_2(vf.data(), vg.data(), n);
      set_control_word(kLinuxDefault);

      EXPECT_EQ(bits(pas), bits(per_step(0.0f, f, 0, 1, mode)));
      EXPECT_EQ(bits(vector_sum), bits(pas));
      EXPECT_EQ(bits(every_second_s), bits(per_step(0.0f, f, 1, 2, mode)));
      EXPECT_EQ(bits(sum_d), bits(per_step(0.0, d, 0, 1, mode)));
      EXPECT_EQ(bits(from_first), bits(per_step(d[3], d, 4, 1, mode)));
      std::vector<double> even(d.begin(), d.end() - 1);  // elements 0, 2, … n − 2
      EXPECT_EQ(bits(every_second_d), bits(per_step(0.0, even, 0, 2, mode)));
      std::vector<double> even_only;
      for (std::size_t i = 0; i < even.size(); i += 2) even_only.push_back(even[i]);
      EXPECT_EQ(bits(every_second_ext),
                bits(extended<double>(cw, even_only.size(), element_of(even_only))));
      EXPECT_EQ(bits(sum_s), bits(extended<float>(cw, n, element_of(f))));
      EXPECT_EQ(bits(sum_sd), bits(extended<double>(cw, n, element_of(f))));
      EXPECT_EQ(bits(squares), bits(extended<double>(cw, n, product_of(f, f))));
      EXPECT_EQ(bits(mac), bits(extended<double>(cw, n, product_of(f, g))));
    }
  }
}

// Each int32 element enters the unit exactly and is added to a float32
// running sum, rounded again after every addition.
TEST_F(SumsTest, Int32SumRoundsToFloatAtEveryStep) {
  EXPECT_EQ(Sum_Int32_1(guarded_copy(std::vector<std::int32_t>{16777217}).data(), 1), 16777216.0f);
  std::mt19937_64 rng(5);
  std::vector<std::int32_t> v(100);
  for (std::int32_t& x : v) x = static_cast<std::int32_t>(rng());
  const auto gv = guarded_copy(v);
  for (std::uint16_t cw : kMaskedWords) {
    set_control_word(cw);
    const float sum = Sum_Int32_1(gv.data(), static_cast<std::int32_t>(v.size()));
    volatile float expected = 0;
    for (std::int32_t x : v) {
      volatile long double s = expected, e = x;
      expected = static_cast<float>(s + e);
    }
    set_control_word(kLinuxDefault);
    EXPECT_EQ(bits(sum), bits(static_cast<float>(expected))) << hex(cw);
  }
}

TEST_F(SumsTest, AccumulatorsDifferAsDesigned) {
  use_control_word(kLinuxDefault);
  const auto cancel = guarded_copy(std::vector<float>{1.0e8f, 1.0f, -1.0e8f});
  EXPECT_EQ(Sum_S_1_PAS(cancel.data(), 3), 0.0f);
  EXPECT_EQ(Sum_S_1(cancel.data(), 3), 1.0f);
  EXPECT_EQ(Sum_SD_1(cancel.data(), 3), 1.0);
  const auto a = guarded_copy(std::vector<float>{1, 2, 3}),
             b = guarded_copy(std::vector<float>{4, 5, 6});
  EXPECT_EQ(MAC_S_2(a.data(), b.data(), 3), 32.0);
  EXPECT_EQ(SumSqrs_S_1(guarded_copy(std::vector<float>{3, 4}).data(), 2), 25.0);
  EXPECT_EQ(Sum_Int16_1(guarded_copy(std::vector<std::int16_t>{32767, 32767}).data(), 2), 65534);
  EXPECT_EQ(Sum_D_1(guarded_copy(std::vector<double>{0.5, 0.25, -2.0}).data(), 3), -1.25);
  // The extended sum of float32 squares keeps what a float64 sum would lose.
  const float big = 0x1p40f, small = 1.0f;
  const auto sq = guarded_copy(std::vector<float>{big, small, -big});
  EXPECT_EQ(SumSqrs_S_1(sq.data(), 3), 0x1p81 + 1.0);
}

// The integer sums wrap modulo 2^32.
TEST_F(SumsTest, IntegerSumsWrap) {
  std::vector<std::int16_t> lows(65537, -32768);  // -2^31 - 2^15
  EXPECT_EQ(Sum_Int16_1(guarded_copy(lows).data(), 65537), 2147450880);
  const auto v = guarded_copy(std::vector<std::int32_t>{INT32_MAX, 1, 2});
  EXPECT_EQ(iSumVector(v.data(), 0, 1), INT32_MIN);
  EXPECT_EQ(iSumVector(v.data(), 0, 2), INT32_MIN + 2);
}

TEST_F(SumsTest, RangeSums) {
  const auto d = guarded_copy(std::vector<double>{1, 2, 4, 8, 16});
  const auto f = guarded_copy(std::vector<float>{1, 2, 4, 8, 16});
  const auto i = guarded_copy(std::vector<std::int32_t>{1, 2, 4, 8});
  EXPECT_EQ(dSumVector(d.data(), 1, 2), 6.0);
  EXPECT_EQ(dSumVector(d.data(), 3, 3), 8.0);
  EXPECT_EQ(dSumVector(d.data(), 3, 0), 8.0);  // Vector[First] whatever Last is
  EXPECT_EQ(iSumVector(i.data(), 0, 3), 15);
  EXPECT_EQ(iSumVector(i.data(), 2, 2), 4);
  EXPECT_EQ(iSumVector(i.data(), 2, -7), 4);
  struct Case {
    std::int32_t first, last;
    double every_second, every_second_ext, all;
  } cases[] = {{1, 4, 10, 10, 30}, {0, 4, 21, 21, 31}, {0, 3, 5, 5, 15},
               {2, 2, 4, 4, 4},    {2, 1, 0, 4, 0},    {4, 0, 0, 16, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " … " + std::to_string(c.last));
    float every_second_s = -1, all = -1;
    double every_second_d = -1, every_second_ext = -1;
    sSumVector(f.data(), c.first, c.last, &every_second_s);
    dSumVector2(d.data(), c.first, c.last, &every_second_d);
    dSumVector2a(d.data(), c.first, c.last, &every_second_ext);
    sVectorSum(f.data(), c.first, c.last, &all);
    EXPECT_EQ(every_second_s, c.every_second);
    EXPECT_EQ(every_second_d, c.every_second);
    EXPECT_EQ(every_second_ext, c.every_second_ext);
    EXPECT_EQ(all, c.all);
    EXPECT_EQ(bits(all) >> 31, 0u);
  }
  EXPECT_TRUE(d.guards_intact() && f.guards_intact() && i.guards_intact());
}

// With Last < First the functions that set Sum to 0 read nothing: a
// signalling NaN there would fault under 0x1332. The ones that always read
// Vector[First] read that element alone.
TEST_F(SumsTest, EmptyRangesReadNothingBeyondFirst) {
  GuardedVector<double> d = signalling_nans<double>(4);
  const GuardedVector<float> f = signalling_nans<float>(4);
  d[2] = -0.0;
  set_control_word(kUnmasked);
  float s1 = 1, s2 = 1;
  double s3 = 1, s4 = 1, first = 1;
  const auto fault = run_catching_fault([&] {
    sVectorSum(f.data(), 2, 1, &s1);
    sSumVector(f.data(), 3, 0, &s2);
    dSumVector2(d.data(), 3, -2147483647 - 1, &s3);
    dSumVector2a(d.data(), 2, 1, &s4);
    first = dSumVector(d.data(), 2, 0);
  });
  EXPECT_FALSE(fault.has_value());
  EXPECT_EQ(bits(s1), 0u);
  EXPECT_EQ(bits(s2), 0u);
  EXPECT_EQ(bits(s3), 0u);
  EXPECT_EQ(bits(s4), 0u);  // the accumulator's +0 plus -0
  EXPECT_EQ(bits(first), bits(-0.0));
}

// Indices count from the address passed, negative ones included; index
// arithmetic does not overflow near the int32 limit, so a range ending at
// 2147483647 ends there instead of wrapping around.
TEST_F(SumsTest, RangesAtTheEndsOfTheIndexRange) {
  const auto d = guarded_copy(std::vector<double>{1, 2, 4, 8, 16});
  const auto f = guarded_copy(std::vector<float>{1, 2, 4, 8, 16});
  const auto i = guarded_copy(std::vector<std::int32_t>{1, 2, 4, 8, 16});
  float s = 0;
  double sd = 0, sa = 0;
  EXPECT_EQ(dSumVector(d.data() + 2, -2, 1), 15.0);
  sSumVector(f.data() + 4, -4, 0, &s);
  EXPECT_EQ(s, 21.0f);

  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::uintptr_t kOffset = kMax - 4;  // element kMax - 4 is element 0
  auto shifted = [](const auto* p) {
    return reinterpret_cast<decltype(p)>(reinterpret_cast<std::uintptr_t>(p) -
                                         kOffset * sizeof(*p));
  };
  EXPECT_EQ(dSumVector(shifted(d.data()), kMax - 4, kMax), 31.0);
  EXPECT_EQ(iSumVector(shifted(i.data()), kMax - 1, kMax), 24);
  sVectorSum(shifted(f.data()), kMax - 2, kMax, &s);
  EXPECT_EQ(s, 28.0f);
  sSumVector(shifted(f.data()), kMax - 3, kMax, &s);
  EXPECT_EQ(s, 10.0f);
  dSumVector2(shifted(d.data()), kMax - 4, kMax, &sd);
  EXPECT_EQ(sd, 21.0);
  dSumVector2a(shifted(d.data()), kMax - 3, kMax, &sa);
  EXPECT_EQ(sa, 10.0);
}

// A count of 0 or less reads nothing and returns 0: with signalling NaNs in
// the vectors and invalid operation unmasked, nothing faults.
TEST_F(SumsTest, CountOfZeroOrLessReturnsZero) {
  const GuardedVector<float> f = signalling_nans<float>(4);
  const GuardedVector<double> d = signalling_nans<double>(4);
  const GuardedVector<std::int16_t> w{5, 6};
  const GuardedVector<std::int32_t> i{5, 6};
  for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(count);
    std::uint64_t results[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    use_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] {
      results[0] = bits(Sum_S_1_PAS(f.data(), count));
      results[1] = bits(Sum_S_1(f.data(), count));
      results[2] = bits(Sum_SD_1(f.data(), count));
      results[3] = bits(SumSqrs_S_1(f.data(), count));
      results[4] = bits(MAC_S_2(f.data(), f.data(), count));
      results[5] = bits(Sum_D_1(d.data(), count));
      results[6] = bits(Sum_Int32_1(i.data(), count));
      results[7] = static_cast<std::uint32_t>(Sum_Int16_1(w.data(), count));
      results[8] = 0;
    });
    EXPECT_FALSE(fault.has_value());
    EXPECT_EQ(exception_flags(), 0);
    for (std::uint64_t r : results) EXPECT_EQ(r, 0u);
  }
}

// Under 0x1332 the compiled sums raise where the rounded running sum
// overflows or an operation is invalid; a range sum kept in Sum holds the
// sum of the elements before. The guarded sum stores +infinity instead.
TEST_F(SumsTest, CompiledSumsFaultWhereTheRunningSumOverflows) {
  const auto f = guarded_copy(std::vector<float>{1, 2, 3e38f, 3e38f, 5});
  const auto d = guarded_copy(std::vector<double>{1, 2, 1.7e308, 1.7e308, 5});
  const auto f2 = guarded_copy(std::vector<float>{3e38f, -1, 3e38f, -1, 5});  // every second
  const auto d2 = guarded_copy(std::vector<double>{1.7e308, -1, 1.7e308, -1, 5});
  float s = 0;
  double sd = 0;
  auto faults = [](const std::function<void()>& body) {
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault(body);
    return fault.has_value() ? *fault : FpFault::Other;
  };
  EXPECT_EQ(faults([&] { Sum_S_1_PAS(f.data(), 5); }), FpFault::Overflow);
  EXPECT_EQ(faults([&] { Sum_D_1(d.data(), 5); }), FpFault::Overflow);
  EXPECT_EQ(faults([&] { dSumVector(d.data(), 0, 4); }), FpFault::Overflow);
  EXPECT_EQ(faults([&] { sVectorSum(f.data(), 0, 4, &s); }), FpFault::Overflow);
  EXPECT_EQ(s, 3e38f);  // 1 + 2 + 3e38 rounded, before the element that overflows
  EXPECT_EQ(faults([&] { dSumVector2(d2.data(), 0, 4, &sd); }), FpFault::Overflow);
  EXPECT_EQ(sd, 1.7e308);
  EXPECT_EQ(faults([&] { sSumVector(f2.data(), 0, 4, &s); }), FpFault::Overflow);
  EXPECT_EQ(s, 3e38f);
  use_control_word(kUnmasked);  // the kernel rounds to nearest, whatever an earlier test left
  std::optional<FpFault> fault;
  float guarded = 0;
  fault = run_catching_fault([&] { guarded = Sum_S_1(f.data(), 5); });
  EXPECT_FALSE(fault.has_value());
  EXPECT_EQ(guarded, std::numeric_limits<float>::infinity());
  // The extended accumulator of dSumVector2a does not overflow; its one
  // rounding to float64 does.
  sd = 1;
  EXPECT_EQ(faults([&] { dSumVector2a(d2.data(), 0, 4, &sd); }), FpFault::Overflow);
  EXPECT_EQ(sd, 0.0);
}

TEST_F(SumsTest, NaNElements) {
  const double inf = std::numeric_limits<double>::infinity();
  const auto opposite = guarded_copy(std::vector<double>{inf, 1, -inf, 1});
  const auto quiet =
      guarded_copy(std::vector<float>{1, std::numeric_limits<float>::quiet_NaN(), 2});
  GuardedVector<double> signalling{1, 2, 3};
  const std::uint64_t snan = 0x7FF4000000000000u;
  std::memcpy(&signalling[1], &snan, 8);
  double sum = 1;
  float fsum = 0;
  set_control_word(kUnmasked);
  auto fault = run_catching_fault([&] { dSumVector2a(opposite.data(), 0, 2, &sum); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(sum, 0.0);  // set first; the total is never stored
  set_control_word(kUnmasked);
  fault = run_catching_fault([&] { Sum_D_1(signalling.data(), 3); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  set_control_word(kUnmasked);
  fault = run_catching_fault([&] { fsum = Sum_S_1_PAS(quiet.data(), 3); });
  EXPECT_FALSE(fault.has_value());  // a quiet NaN raises nothing
  EXPECT_TRUE(std::isnan(fsum));
  set_control_word(kLinuxDefault);
  dSumVector2a(opposite.data(), 0, 2, &sum);
  EXPECT_EQ(bits(sum), 0xFFF8000000000000u);  // masked: the default NaN
}

}  // namespace
}  // namespace korva::test
