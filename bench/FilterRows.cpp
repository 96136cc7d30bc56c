// The real FIR filter against liquid-dsp's firfilt_rrrf and against VOLK's
// dot product once per output sample. Both peers see the same taps and
// samples; liquid keeps the history in its own window, KORVA in front of the
// block.
#include <liquid/liquid.h>
#include <volk/volk.h>

#include <memory>

#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "filtering/Filtering.h"

namespace korva::bench {
namespace {

// A channel filter's length, as the receiver's designs make them.
constexpr std::int32_t kTaps = 63;
static_assert(kTaps - 1 <= Workspace::kHistory);

struct LiquidFilter {
  firfilt_rrrf q = nullptr;
  ~LiquidFilter() {
    if (q) firfilt_rrrf_destroy(q);
  }
};

}  // namespace

void add_filter_rows() {
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const input = w.f0.get();  // kTaps - 1 samples of history, then n
    float* const taps = w.f1.get();
    float* const output = w.f2.get();
    float* const work = w.f3.get();
    const auto liquid = std::make_shared<LiquidFilter>();
    const Call prepare = [=] {
      fill_uniform(input, n + kTaps - 1, -1, 1, 31);
      fill_uniform(taps, kTaps, -0.1, 0.1, 32);
      if (liquid->q) firfilt_rrrf_destroy(liquid->q);
      liquid->q = firfilt_rrrf_create(taps, kTaps);
    };
    if (auto f = KORVA_PUBLIC(FIR_S_2)) {
      add_row({"FIR_S_2",
               n,
               prepare,
               [=] { f(input, taps, output, work, kTaps, n); },
               [=] { filtering::fir<x87::Sync::PerElement>(input, taps, output, work, kTaps, n); },
               {{"liquid firfilt_rrrf",
                 [=] { firfilt_rrrf_execute_block(liquid->q, input + kTaps - 1, n, output); }},
                {"volk_32f_x2_dot_prod_32f per output", [=] {
                   for (std::int32_t j = 0; j < n; ++j) {
                     volk_32f_x2_dot_prod_32f(output + j, input + j, taps, kTaps);
                   }
                 }}}});
    }
  }
}

}  // namespace korva::bench
