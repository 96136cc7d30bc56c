// Sums and dot products against VOLK's. VOLK accumulates in float32 lanes,
// KORVA in one extended register in index order: the same work, rounded
// differently.
#include <benchmark/benchmark.h>
#include <volk/volk.h>

#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "frame/FpuGuard.h"
#include "vector_math/VectorMath.h"

namespace korva::bench {

void add_sum_rows() {
  using namespace korva::vector_math;
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const a = w.f0.get();
    float* const b = w.f1.get();
    // Both rows copy this one prepare, so Sum_S_1 also has b filled, though it reads just a.
    const Call prepare = [=] {
      fill_uniform(a, n, -1, 1, 41);
      fill_uniform(b, n, -1, 1, 42);
    };
    if (auto f = KORVA_PUBLIC(Sum_S_1)) {
      // DoNotOptimize keeps each result alive; without it the compiler could drop a sum that
      // nobody reads.
      add_row({"Sum_S_1",
               n,
               prepare,
               [=] { benchmark::DoNotOptimize(f(a, n)); },
               [=] {
                 float sum;
                 // The kernel writes sum through a reference inside the guard, so sum is read
                 // after guarded returns.
                 guarded([&] { sum_extended<kGuardedKernel>(sum, n, Element{a}); });
                 benchmark::DoNotOptimize(sum);
               },
               {{"volk_32f_accumulator_s32f", [=] {
                   float sum;
                   volk_32f_accumulator_s32f(&sum, a, n);
                   benchmark::DoNotOptimize(sum);
                 }}}});
    }
    if (auto f = KORVA_PUBLIC(MAC_S_2)) {
      add_row({"MAC_S_2",
               n,
               prepare,
               [=] { benchmark::DoNotOptimize(f(a, b, n)); },
               [=] {
                 // The exact dot product is stored as a double, while the VOLK peer below stores a
                 // float.
                 double sum;
                 guarded([&] { sum_extended<kGuardedKernel>(sum, n, Product{a, b}); });
                 benchmark::DoNotOptimize(sum);
               },
               {{"volk_32f_x2_dot_prod_32f", [=] {
                   // VOLK returns the result through its first argument, so the local has to be
                   // passed to DoNotOptimize separately.
                   float sum;
                   volk_32f_x2_dot_prod_32f(&sum, a, b, n);
                   benchmark::DoNotOptimize(sum);
                 }}}});
    }
  }
}

}  // namespace korva::bench
