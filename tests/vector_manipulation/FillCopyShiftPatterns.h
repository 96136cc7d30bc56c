// Random bit patterns for the move tests, and comparisons by pattern. Floats
// come from every class the x87 unit could disturb if a move went through it:
// signalling and quiet NaNs with payloads, infinities, subnormals and signed
// zeros, beside normal values. Integers are any bits. Everything is handled
// as integers and copied with memcpy: on 32-bit x86 a float passed or
// returned by value travels through the x87 unit, which quiets a signalling
// NaN.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "support/GuardedVector.h"

namespace korva::test {

template <class T>
using PatternOf =
    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;

template <class T>
PatternOf<T> pattern_of(const T& value) {
  PatternOf<T> p;
  std::memcpy(&p, &value, sizeof p);
  return p;
}
template <class T>
void set_pattern(T& dest, PatternOf<T> p) {
  std::memcpy(&dest, &p, sizeof p);
}

template <class T>
std::vector<PatternOf<T>> patterns(const GuardedVector<T>& v) {
  std::vector<PatternOf<T>> p(v.size());
  if (!p.empty()) std::memcpy(p.data(), v.data(), v.size() * sizeof(T));
  return p;
}

template <class T>
GuardedVector<T> vector_of(const std::vector<PatternOf<T>>& p) {
  GuardedVector<T> v(p.size());
  if (!p.empty()) std::memcpy(v.data(), p.data(), p.size() * sizeof(T));
  return v;
}

// Every element of v has its expected pattern and the guards are intact.
template <class T>
void expect_patterns(const GuardedVector<T>& v, const std::vector<PatternOf<T>>& expected,
                     const std::string& what) {
  EXPECT_TRUE(v.guards_intact()) << what << ": wrote outside the vector";
  ASSERT_EQ(v.size(), expected.size()) << what;
  const std::vector<PatternOf<T>> actual = patterns(v);
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != expected[i]) {
      std::ostringstream s;
      s << std::hex << what << ": element " << std::dec << i << " is 0x" << std::hex << +actual[i]
        << ", expected 0x" << +expected[i];
      ADD_FAILURE() << s.str();
      return;
    }
  }
}

template <class T>
class PatternSource {
 public:
  using Pattern = PatternOf<T>;

  Pattern next() {
    if constexpr (!std::is_floating_point_v<T>) {
      return static_cast<Pattern>(rng_());
    } else {
      const Pattern sign = pick(1) ? kSign : 0;
      const Pattern payload = static_cast<Pattern>(rng_()) & kMantissa;
      switch (pick(6)) {
        case 0:  // signalling: quiet bit clear, payload not zero
          return sign | kExponent | (payload & ~kQuiet) | 1;
        case 1:
          return sign | kExponent | kQuiet | payload;
        case 2:  // infinity
          return sign | kExponent;
        case 3:  // subnormal
          return sign | payload | 1;
        case 4:  // zero
          return sign;
        default: {  // normal, any exponent below the all-ones field
          const Pattern field =
              1 + static_cast<Pattern>(rng_()) % ((kExponent >> kMantissaBits) - 1);
          return sign | static_cast<Pattern>(field << kMantissaBits) | payload;
        }
      }
    }
  }

  std::vector<Pattern> next(std::size_t n) {
    std::vector<Pattern> p(n);
    for (Pattern& x : p) x = next();
    return p;
  }

  // What a load into the x87 unit and a store back make of a pattern: the
  // same bits, except that a signalling NaN comes back quiet.
  static Pattern through_x87(Pattern p) {
    const bool nan = (p & kExponent) == kExponent && (p & kMantissa) != 0;
    return nan ? static_cast<Pattern>(p | kQuiet) : p;
  }
  static bool is_signalling(Pattern p) { return through_x87(p) != p; }

 private:
  static constexpr int kMantissaBits = std::numeric_limits<T>::digits - 1;
  static constexpr Pattern kMantissa = (Pattern{1} << kMantissaBits) - 1;
  static constexpr Pattern kQuiet = Pattern{1} << (kMantissaBits - 1);
  static constexpr Pattern kSign = Pattern{1} << (8 * sizeof(T) - 1);
  static constexpr Pattern kExponent = static_cast<Pattern>(~kSign & ~kMantissa);

  unsigned pick(unsigned max) { return std::uniform_int_distribution<unsigned>(0, max)(rng_); }
  std::mt19937_64 rng_{0x5EED0D5};
};

}  // namespace korva::test
