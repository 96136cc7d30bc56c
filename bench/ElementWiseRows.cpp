// Sine, cosine and logarithm in place against SLEEF's functions of matching
// accuracy. Their results are no fit input for the next call (the logarithm
// of a logarithm turns negative), so every call starts from the same input.
// The square root against VOLK's.
#include <volk/volk.h>

#include <cstring>

#include "PublicLibrary.h"
#include "Rows.h"
#include "SleefLoops.h"
#include "Workspace.h"
#include "frame/FpuGuard.h"
#include "vector_math/VectorMath.h"

namespace korva::bench {
namespace {

using namespace korva::vector_math;

// The widest SLEEF build this processor runs; without one, no loops.
const SleefLoops& sleef_loops() {
  static const SleefLoops kNone{};
  if (__builtin_cpu_supports("avx512f")) return kSleefLoops16;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return kSleefLoops8;
  return kNone;
}

// The input, uniform in [lo, hi), is kept apart and copied in before every call.
template <class Public, class Op>
void add_in_place_row(const char* name, Public f, Op op, const char* peer_name,
                      SleefLoops::Loop peer, std::int32_t n, double lo, double hi) {
  Workspace& w = workspace(n);
  float* const v = w.f0.get();
  float* const input = w.f1.get();
  std::vector<Peer> peers;
  if (peer) peers.push_back({peer_name, [=] { peer(v, n); }});
  add_row({name, n, [=] { fill_uniform(input, n, lo, hi, 7); }, [=] { f(v, n); },
           [=] { guarded([&] { op(v, n); }); }, peers,
           [=] { std::memcpy(v, input, n * sizeof(float)); }});
}

}  // namespace

void add_element_wise_rows() {
  const SleefLoops& sleef = sleef_loops();
  constexpr double kPi = 3.14159265358979323846;
  for (const std::int32_t n : kLengths) {
    if (auto f = KORVA_PUBLIC(SIN_S_1)) {
      add_in_place_row(
          "SIN_S_1", f,
          [](float* v, std::int32_t count) { transform<kGuardedKernel>(v, count, Sine{}); },
          sleef.sin_name, sleef.sin, n, -kPi, kPi);
    }
    if (auto f = KORVA_PUBLIC(COS_S_1)) {
      add_in_place_row(
          "COS_S_1", f,
          [](float* v, std::int32_t count) { transform<kGuardedKernel>(v, count, Cosine{}); },
          sleef.cos_name, sleef.cos, n, -kPi, kPi);
    }
    if (auto f = KORVA_PUBLIC(Log10_S_1)) {
      add_in_place_row(
          "Log10_S_1", f,
          [](float* v, std::int32_t count) {
            transform_where<kGuardedKernel>(v, v, count, NonzeroNumber{}, Log10{});
          },
          sleef.log10_name, sleef.log10, n, 1e-3, 1e3);
    }
    if (auto f = KORVA_PUBLIC(Sqrt_S_2)) {
      Workspace& w = workspace(n);
      float* const src = w.f1.get();
      float* const dest = w.f2.get();
      add_row({"Sqrt_S_2",
               n,
               [=] { fill_uniform(src, n, 0, 4, 8); },
               [=] { f(src, dest, n); },
               [=] { transform_into<kCompiledLoop>(src, dest, n, SquareRoot{}); },
               {{"volk_32f_sqrt_32f", [=] { volk_32f_sqrt_32f(dest, src, n); }}}});
    }
  }
}

}  // namespace korva::bench
