// Sample-format conversion against VOLK's converters. VOLK's float-to-int16
// converter rounds to nearest where FloatToInt16_S_2 truncates, so a
// truncating loop stands beside it.
#include <volk/volk.h>

#include "PlainLoops.h"
#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "vector_manipulation/VectorManipulation.h"

namespace korva::bench {

void add_sample_conversion_rows() {
  using namespace korva::vector_manipulation;
  constexpr auto kLoop = x87::Sync::PerElement;
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const floats = w.f0.get();
    std::int16_t* const samples = w.s0.get();
    if (auto f = KORVA_PUBLIC(Int16ToFloat_S_2)) {
      add_row({"Int16ToFloat_S_2",
               Body::CompiledLoop,
               n,
               [=] { fill_uniform(samples, n, -32768, 32768, 11); },
               [=] { f(samples, floats, n); },
               [=] { convert<kLoop, ExactConversion>(samples, floats, n); },
               {{"volk_16i_s32f_convert_32f",
                 [=] { volk_16i_s32f_convert_32f(floats, samples, 1.0f, n); }}}});
    }
    // Audio within the 16-bit range: no element is replaced.
    if (auto f = KORVA_PUBLIC(FloatToInt16_S_2)) {
      add_row({"FloatToInt16_S_2",
               Body::CompiledLoop,
               n,
               [=] { fill_uniform(floats, n, -30000, 30000, 12); },
               [=] { f(floats, samples, n); },
               [=] { convert<kLoop, TruncatedOrReplaced>(floats, samples, n); },
               {{"volk_32f_s32f_convert_16i",
                 [=] { volk_32f_s32f_convert_16i(samples, floats, 1.0f, n); }},
                {"loop (truncating)", [=] { plain::truncate_to_int16(floats, samples, n); }}}});
    }
  }
}

}  // namespace korva::bench
