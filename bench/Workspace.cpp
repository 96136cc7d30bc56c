/*
 * Provides the benchmarks' aligned buffers and their repeatable contents. The first request for a
 * length allocates its whole set through VOLK, and later requests return the same set. The fill
 * functions restart next_unit from their seed on each call, so refilling restores identical data.
 */
#include "Workspace.h"

#include <volk/volk.h>

#include <cmath>
#include <map>
#include <new>

namespace korva::bench {
namespace {

template <class T>
Buffer<T> allocate(std::int32_t n) {
  // Widening before doubling avoids int32 overflow. Length 1048576 gives 2097408 elements.
  const std::size_t count = 2 * static_cast<std::size_t>(n) + Workspace::kHistory;
  void* const p = volk_malloc(count * sizeof(T), volk_get_alignment());
  if (!p) throw std::bad_alloc();
  return Buffer<T>(static_cast<T*>(p));
}

// xorshift32: fast, and the same sequence on every run.
double next_unit(std::uint32_t& state) {
  // A zero state would stay zero through all three shifts, so callers must start from a nonzero
  // one.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state * 0x1p-32;
}

}  // namespace

void VolkFree::operator()(void* p) const { volk_free(p); }

// n is declared before the buffers and so initialised first; the allocations read it.
Workspace::Workspace(std::int32_t length)
    : n(length),
      f0(allocate<float>(n)),
      f1(allocate<float>(n)),
      f2(allocate<float>(n)),
      f3(allocate<float>(n)),
      d0(allocate<double>(n)),
      d1(allocate<double>(n)),
      d2(allocate<double>(n)),
      d3(allocate<double>(n)),
      s0(allocate<std::int16_t>(n)),
      s1(allocate<std::int16_t>(n)),
      s2(allocate<std::int16_t>(n)) {}

Workspace& workspace(std::int32_t n) {
  static std::map<std::int32_t, Workspace> all;
  // Map nodes do not move, so earlier references survive when another length is added.
  return all.try_emplace(n, n).first->second;
}

template <class T>
void fill_uniform(T* p, std::int32_t n, double lo, double hi, std::uint32_t seed) {
  // Setting the low bit rules out a zero state; seed 12 starts from 13.
  std::uint32_t state = seed | 1;
  for (std::int32_t i = 0; i < n; ++i) {
    const double x = lo + (hi - lo) * next_unit(state);
    // Floor keeps negative integers uniform: -32767.5 becomes -32768, where a plain cast would
    // give -32767.
    p[i] = static_cast<T>(std::is_integral_v<T> ? std::floor(x) : x);
  }
}

template <class T>
void fill_signs(T* p, std::int32_t n, std::uint32_t seed) {
  std::uint32_t state = seed | 1;
  for (std::int32_t i = 0; i < n; ++i) p[i] = next_unit(state) < 0.5 ? T{-1} : T{1};
}

// The template bodies are visible here alone, so another element type needs its own line.
template void fill_uniform(float*, std::int32_t, double, double, std::uint32_t);
template void fill_uniform(double*, std::int32_t, double, double, std::uint32_t);
template void fill_uniform(std::int16_t*, std::int32_t, double, double, std::uint32_t);
template void fill_signs(float*, std::int32_t, std::uint32_t);
template void fill_signs(double*, std::int32_t, std::uint32_t);

}  // namespace korva::bench
