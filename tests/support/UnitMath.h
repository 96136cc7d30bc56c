// The x87 unit's own operations and its rounding store, for the models the
// tests compare the library with: the C library's long double functions round
// differently, and the compiler may keep excess precision or narrow a wide
// value with an SSE conversion where a model needs a real store.
#pragma once

namespace korva::test::unit {

inline long double sin(long double x) {
  asm("fsin" : "+t"(x));
  return x;
}
inline long double cos(long double x) {
  asm("fcos" : "+t"(x));
  return x;
}
inline void sincos(long double x, long double& s, long double& c) {
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
}
inline long double sqrt(long double x) {
  asm("fsqrt" : "+t"(x));
  return x;
}
inline long double atan2(long double y, long double x) {
  long double r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// x rounded to T by a store, under the rounding control in force. The barrier
// keeps the compiler from narrowing the extended expression that produced x
// into float or double arithmetic of its own.
template <class T>
T rounded(long double x) {
  asm("" : "+t"(x));
  volatile T r = static_cast<T>(x);
  return r;
}

}  // namespace korva::test::unit
