// Splitting and joining I/Q pairs against VOLK's deinterleave and interleave.
// N counts pairs: DeInterlace_S_2 is given the 2N values it splits.
#include <volk/volk.h>

#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "frame/FpuGuard.h"
#include "vector_manipulation/VectorManipulation.h"

namespace korva::bench {

// Both rows use the same three buffers in opposite directions: the inputs of one are the outputs
// of the other. Each row's prepare therefore refills its own inputs before a run. With n = 2, the
// pairs 1, 2, 3, 4 split into re = 1, 3 and im = 2, 4.
void add_interleave_rows() {
  using namespace korva::vector_manipulation;
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const pairs = w.f0.get();
    float* const re = w.f1.get();
    float* const im = w.f2.get();
    // A second view of the same memory, not a copy, so VOLK reads and writes the buffer the
    // exports use.
    auto* const complex_pairs = reinterpret_cast<lv_32fc_t*>(pairs);
    if (auto f = KORVA_PUBLIC(DeInterlace_S_2)) {
      add_row({"DeInterlace_S_2",
               n,
               [=] { fill_uniform(pairs, 2 * n, -1, 1, 51); },
               [=] { f(pairs, re, im, 2 * n); },
               [=] { guarded([&] { split_values_in_blocks(pairs, re, im, 2 * n); }); },
               {{"volk_32fc_deinterleave_32f_x2",
                 [=] { volk_32fc_deinterleave_32f_x2(re, im, complex_pairs, n); }}}});
    }
    // Unlike the splitting export, this one is given n, the number of pairs.
    if (auto f = KORVA_PUBLIC(Interlace_S_2)) {
      add_row({"Interlace_S_2",
               n,
               [=] {
                 fill_uniform(re, n, -1, 1, 52);
                 fill_uniform(im, n, -1, 1, 53);
               },
               [=] { f(re, im, pairs, n); },
               [=] { guarded([&] { join_pairs_in_blocks(re, im, pairs, n); }); },
               {{"volk_32f_x2_interleave_32fc",
                 [=] { volk_32f_x2_interleave_32fc(complex_pairs, re, im, n); }}}});
    }
  }
}

}  // namespace korva::bench
