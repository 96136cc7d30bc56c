// Operands for calling any export the same way: the first operand (a scalar
// or vector 1), the second (vector 2, which in-place forms update) and a
// destination (vector 3), in every element type, each with guard elements.
#pragma once

#include <cstdint>
#include <cstring>

#include "support/GuardedVector.h"

namespace korva::test {

template <class T>
struct Operands {
  explicit Operands(std::size_t n) : first(n), second(n), dest(n) {}
  // Copied byte by byte: on 32-bit x86 a float copied by value may pass
  // through the x87 unit, which quiets a signalling NaN.
  Operands(const Operands& o) : first(o.first), second(o.second), dest(o.dest) {
    std::memcpy(&scalar, &o.scalar, sizeof scalar);
  }
  Operands& operator=(const Operands& o) {
    first = o.first;
    second = o.second;
    dest = o.dest;
    std::memcpy(&scalar, &o.scalar, sizeof scalar);
    return *this;
  }
  T scalar{};
  GuardedVector<T> first, second, dest;

  bool same_bits(const Operands& o) const {
    return std::memcmp(&scalar, &o.scalar, sizeof scalar) == 0 && first.same_bits(o.first) &&
           second.same_bits(o.second) && dest.same_bits(o.dest);
  }
  bool guards_intact() const {
    return first.guards_intact() && second.guards_intact() && dest.guards_intact();
  }
};

struct Workspace {
  explicit Workspace(std::size_t n) : f(n), d(n), w(n), i(n) {}
  Operands<float> f;
  Operands<double> d;
  Operands<std::int16_t> w;
  Operands<std::int32_t> i;
  // The caller's pointer variables of the cursor exports, aimed at the float64
  // vectors (first, second, dest) by the call; null when unused.
  double* cursor[3] = {nullptr, nullptr, nullptr};

  // How far cursor k has moved, in elements.
  std::ptrdiff_t cursor_advance(int k) const {
    const double* base[3] = {d.first.data(), d.second.data(), d.dest.data()};
    return cursor[k] ? cursor[k] - base[k] : 0;
  }
  bool same_bits(const Workspace& o) const {
    for (int k = 0; k < 3; ++k) {
      if (cursor_advance(k) != o.cursor_advance(k)) return false;
    }
    return f.same_bits(o.f) && d.same_bits(o.d) && w.same_bits(o.w) && i.same_bits(o.i);
  }
  bool guards_intact() const {
    return f.guards_intact() && d.guards_intact() && w.guards_intact() && i.guards_intact();
  }
};

}  // namespace korva::test
