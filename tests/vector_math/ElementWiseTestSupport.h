// What the element-wise function and sum tests share: guarded copies of
// values and signalling NaNs written by bits, and the module word set from
// the caller's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "korva.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {

// Sets the caller's word; a guarded call on scratch data then leaves the
// module word equal to it, so the next guarded kernel runs with its precision
// and rounding.
inline void use_control_word(std::uint16_t cw) {
  set_control_word(cw);
  float scratch = 0.0f;
  SIN_S_1(&scratch, 1);
}

template <class T>
GuardedVector<T> guarded_copy(const std::vector<T>& values) {
  GuardedVector<T> v(values.size());
  std::copy(values.begin(), values.end(), v.data());  // memmove for these types: no x87 load
  return v;
}

// n signalling NaNs, written by bits: on 32-bit x86 a float copied by value
// passes through the x87 unit and comes out quiet.
template <class T>
GuardedVector<T> signalling_nans(std::size_t n) {
  GuardedVector<T> v(n);
  const std::uint64_t d = 0x7FF4000000000000u;
  const std::uint32_t f = 0x7FA00000u;
  for (std::size_t k = 0; k < n; ++k) {
    if constexpr (sizeof(T) == 8) {
      std::memcpy(&v[k], &d, 8);
    } else {
      std::memcpy(&v[k], &f, 4);
    }
  }
  return v;
}

}  // namespace korva::test
