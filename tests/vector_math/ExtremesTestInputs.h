// Inputs for the search and threshold tests: one source of special and
// random values for every element type.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "support/GuardedVector.h"

namespace korva::test {

inline const float k3_4e38 = std::bit_cast<float>(0x7F7FC99Eu);
inline const double k1_7e308 = std::bit_cast<double>(0x7FEE42D130773B76ull);

struct Inputs {
  std::vector<std::int16_t> w;
  std::vector<std::int32_t> i;
  std::vector<float> f;
  std::vector<double> d;
};

// Integers: the type's extremes, small values (ties) and any value. Floats:
// zeros, infinities, subnormals, the range limits and the searches' starting
// values, small integers (ties, signed zeros), moderate values, and any bit
// pattern (every exponent, NaNs unless excluded).
class InputSource {
 public:
  Inputs make(int n, bool with_nans) {
    Inputs in;
    for (int k = 0; k < n; ++k) {
      in.w.push_back(pick_int<std::int16_t>());
      in.i.push_back(pick_int<std::int32_t>());
      in.f.push_back(pick_float<float>(with_nans));
      in.d.push_back(pick_float<double>(with_nans));
    }
    return in;
  }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  template <class T>
  T pick_int() {
    constexpr T lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    const T specials[] = {lo, static_cast<T>(lo + 1), hi, static_cast<T>(hi - 1), 0, 1, -1};
    const int kind = pick(0, 9);
    if (kind < 2) return specials[pick(0, 6)];
    if (kind < 5) return static_cast<T>(pick(-5, 5));
    return static_cast<T>(rng_());
  }

  template <class T>
  T pick_float(bool with_nans) {
    using B = decltype(bits(T{}));
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    const T specials[] = {T{0},
                          T{1},
                          std::numeric_limits<T>::infinity(),
                          std::numeric_limits<T>::denorm_min(),
                          std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::max(),
                          kFloatMax,
                          std::nextafter(static_cast<T>(kFloatMax), std::numeric_limits<T>::max()),
                          static_cast<T>(3.4028235677973366e38),  // halfway above kFloatMax
                          k3_4e38,
                          std::nextafter(k3_4e38, 0.0f),
                          static_cast<T>(k1_7e308),
                          static_cast<T>(std::nextafter(k1_7e308, 0.0))};
    const int kind = pick(0, 19);
    T v;
    if (kind == 19 && with_nans) {  // quiet or signalling, with a payload
      const B exponent = bits(std::numeric_limits<T>::infinity());
      const B significand = (B{1} << (std::numeric_limits<T>::digits - 1)) - 1;
      v = std::bit_cast<T>(static_cast<B>(exponent | (rng_() & significand) | 1));
    } else if (kind < 4) {
      v = specials[pick(0, std::size(specials) - 1)];
    } else if (kind < 8) {
      v = static_cast<T>(pick(-4, 4));
    } else if (kind < 13) {
      v = std::ldexp(static_cast<T>(std::uniform_real_distribution<double>(1, 2)(rng_)),
                     pick(-12, 12));
    } else {
      v = std::bit_cast<T>(static_cast<B>(rng_()));
    }
    if (pick(0, 1)) v = -v;
    if (!with_nans && std::isnan(v)) v = T{2};
    return v;
  }

 private:
  std::mt19937_64 rng_{20261225};
};

template <class T>
const std::vector<T>& of(const Inputs& in) {
  if constexpr (std::is_same_v<T, std::int16_t>) {
    return in.w;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return in.i;
  } else if constexpr (std::is_same_v<T, float>) {
    return in.f;
  } else {
    return in.d;
  }
}

}  // namespace korva::test
