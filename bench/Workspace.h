// The buffers of one length, shared by every row of that length: each row
// fills the ones it uses before each benchmark, so the library, its exact
// path and the peers work on the same data at the same addresses.
#pragma once

#include <cstdint>
#include <memory>

namespace korva::bench {

struct VolkFree {
  void operator()(void* p) const;
};

// Aligned for VOLK's aligned kernels, and so for every vector width in use.
template <class T>
using Buffer = std::unique_ptr<T[], VolkFree>;

struct Workspace {
  explicit Workspace(std::int32_t length);

  // Room past the length for a filter's history.
  static constexpr std::int32_t kHistory = 256;

  std::int32_t n;
  // Each holds 2n + kHistory values: n complex pairs interleaved fit.
  Buffer<float> f0, f1, f2, f3;
  Buffer<double> d0, d1, d2, d3;
  Buffer<std::int16_t> s0, s1, s2;
};

// The workspace of that length, made on first use and kept for the run.
Workspace& workspace(std::int32_t n);

// Deterministic values uniform in [lo, hi).
template <class T>
void fill_uniform(T* p, std::int32_t n, double lo, double hi, std::uint32_t seed);

// +1 or -1: multipliers that leave in-place products of a repeated call as
// large as they were, so the data never drifts into denormals or overflow.
template <class T>
void fill_signs(T* p, std::int32_t n, std::uint32_t seed);

}  // namespace korva::bench
