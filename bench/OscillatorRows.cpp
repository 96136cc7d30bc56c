// The computed oscillator against liquid-dsp's oscillator in its precise form
// (LIQUID_VCO, sine and cosine computed per sample, as GenFreq_S does). Every
// call starts from phase 0.
#include <liquid/liquid.h>

#include <memory>

#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "oscillators/SWDDS.h"

namespace korva::bench {
namespace {

constexpr double kIncrement = 0.1;  // radians per sample

struct LiquidOscillator {
  nco_crcf q = nco_crcf_create(LIQUID_VCO);
  LiquidOscillator() { nco_crcf_set_frequency(q, kIncrement); }
  ~LiquidOscillator() { nco_crcf_destroy(q); }
};

}  // namespace

void add_oscillator_rows() {
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const sine = w.f0.get();
    float* const cosine = w.f1.get();
    const auto liquid = std::make_shared<LiquidOscillator>();
    if (auto f = KORVA_PUBLIC(GenFreq_S)) {
      add_row({"GenFreq_S",
               n,
               [] {},
               [=] {
                 double phase = 0.0;
                 f(&phase, kIncrement, sine, cosine, n);
               },
               [=] {
                 double phase = 0.0;
                 oscillators::gen_freq_kernel(&phase, kIncrement, sine, cosine, n);
               },
               {{"liquid nco_crcf (LIQUID_VCO)", [=] {
                   nco_crcf_set_phase(liquid->q, 0.0f);
                   for (std::int32_t i = 0; i < n; ++i) {
                     nco_crcf_sincos(liquid->q, &sine[i], &cosine[i]);
                     nco_crcf_step(liquid->q);
                   }
                 }}}});
    }
  }
}

}  // namespace korva::bench
