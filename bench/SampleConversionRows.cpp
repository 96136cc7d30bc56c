// Sample-format conversion against VOLK's converters. VOLK's float-to-int16
// converter rounds to nearest where FloatToInt16_S_2 truncates, so a
// truncating loop stands beside it.
#include <volk/volk.h>

#include <cstring>

#include "PlainLoops.h"
#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "vector_manipulation/VectorManipulation.h"

namespace korva::bench {

namespace {

// Sources within the destination's range, so that no element is replaced.
void add_wide_conversion_rows(Workspace& w) {
  using namespace korva::vector_manipulation;
  // The same policy goes into convert and join as a template argument, so the exact paths here
  // differ just in their element types and rounding.
  constexpr auto kLoop = x87::Sync::PerElement;
  // Plain locals, because the [=] lambdas outlive this call. They copy the length and the raw
  // pointers, which stay valid because the workspace is kept for the run.
  const std::int32_t n = w.n;
  float* const floats = w.f0.get();
  float* const channel = w.f1.get();
  double* const doubles = w.d0.get();
  std::int16_t* const samples = w.s0.get();
  // Room for n int32 values in a float buffer of the same element size.
  auto* const ints = reinterpret_cast<std::int32_t*>(w.f2.get());
  const auto fill_ints = [=] {
    // Restarting from a fixed seed gives the library, the exact path and the peer the same
    // integers.
    std::uint32_t x = 13;
    for (std::int32_t i = 0; i < n; ++i) {
      // Unsigned arithmetic wraps modulo 2^32 where signed overflow would be undefined. The first
      // value is 13 * 1664525 + 1013904223 = 1035543048; float32 steps by 64 there, so rounding to
      // nearest gives 1035543040.
      x = x * 1664525u + 1013904223u;  // every int32, most not exact as float32
      // Copies the bits unchanged, so values from 2^31 up read back as negative int32.
      std::memcpy(ints + i, &x, sizeof x);
    }
  };
  // A null f leaves out the whole row, its peer included.
  if (auto f = KORVA_PUBLIC(FloatToInt32_S_2)) {
    // 2.0e9 stays below the int32 limit of 2147483647. VOLK takes the destination first, and its
    // scale of 1.0f leaves the values as they are.
    add_row({"FloatToInt32_S_2",
             n,
             [=] { fill_uniform(floats, n, -2.0e9, 2.0e9, 14); },
             [=] { f(floats, ints, n); },
             [=] { convert<kLoop, TruncatedOrReplaced>(floats, ints, n); },
             {{"volk_32f_s32f_convert_32i",
               [=] { volk_32f_s32f_convert_32i(ints, floats, 1.0f, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Int32ToFloat_S_2)) {
    // The previous row writes its results into ints, which this row reads, so fill_ints has to run
    // again before each benchmark.
    add_row({"Int32ToFloat_S_2",
             n,
             fill_ints,
             [=] { f(ints, floats, n); },
             [=] { convert<kLoop, RoundedToNearest>(ints, floats, n); },
             {{"volk_32i_s32f_convert_32f",
               [=] { volk_32i_s32f_convert_32f(floats, ints, 1.0f, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(DoubleToInt16_D_2)) {
    // With no peers the table shows "-" and "(none)" and leaves the peer ratio blank.
    add_row({"DoubleToInt16_D_2",
             n,
             [=] { fill_uniform(doubles, n, -30000, 30000, 15); },
             [=] { f(doubles, samples, n); },
             [=] { convert<kLoop, RoundedOrReplaced>(doubles, samples, n); },
             {}});
  }
  if (auto f = KORVA_PUBLIC(DoubleToInt32_D_2)) {
    // Inputs lie on steps of 4.0e9 / 2^32, about 0.93, so most have a fraction to round.
    add_row({"DoubleToInt32_D_2",
             n,
             [=] { fill_uniform(doubles, n, -2.0e9, 2.0e9, 16); },
             [=] { f(doubles, ints, n); },
             [=] { convert<kLoop, RoundedOrReplaced>(doubles, ints, n); },
             {}});
  }
  if (auto f = KORVA_PUBLIC(DoubleToSingle_D_2)) {
    // Near 1.0e6 float32 steps by 0.0625, while the inputs step by about 0.0005, so most need
    // rounding.
    add_row({"DoubleToSingle_D_2",
             n,
             [=] { fill_uniform(doubles, n, -1.0e6, 1.0e6, 17); },
             [=] { f(doubles, floats, n); },
             [=] { convert<kLoop, NarrowedOrReplaced>(doubles, floats, n); },
             {{"volk_64f_convert_32f", [=] { volk_64f_convert_32f(floats, doubles, n); }}}});
  }
  // Two channels into pairs.
  if (auto f = KORVA_PUBLIC(sMergeVector)) {
    // The pairs need 2n int16 values: 8192 at length 4096, within the 8448 that the buffer holds.
    add_row({"sMergeVector",
             n,
             [=] {
               fill_uniform(floats, n, -30000, 30000, 18);
               fill_uniform(channel, n, -30000, 30000, 19);
             },
             [=] { f(floats, channel, samples, n, 1); },
             [=] { join<kLoop, TruncatedWrapped>(floats, channel, samples, n); },
             {}});
  }
}

}  // namespace

// Adds its rows length by length; the table later brings the lengths of one export together.
void add_sample_conversion_rows() {
  using namespace korva::vector_manipulation;
  constexpr auto kLoop = x87::Sync::PerElement;
  for (const std::int32_t n : kLengths) {
    Workspace& w = workspace(n);
    float* const floats = w.f0.get();
    std::int16_t* const samples = w.s0.get();
    if (auto f = KORVA_PUBLIC(Int16ToFloat_S_2)) {
      // The upper bound is exclusive and fill_uniform floors, so the inputs span -32768 to 32767,
      // all exact in float32.
      add_row({"Int16ToFloat_S_2",
               n,
               [=] { fill_uniform(samples, n, -32768, 32768, 11); },
               [=] { f(samples, floats, n); },
               [=] { convert<kLoop, ExactConversion>(samples, floats, n); },
               {{"volk_16i_s32f_convert_32f",
                 [=] { volk_16i_s32f_convert_32f(floats, samples, 1.0f, n); }}}});
    }
    // Audio within the 16-bit range: no element is replaced.
    if (auto f = KORVA_PUBLIC(FloatToInt16_S_2)) {
      // Of these two peers, the table shows the one with the lower median.
      add_row({"FloatToInt16_S_2",
               n,
               [=] { fill_uniform(floats, n, -30000, 30000, 12); },
               [=] { f(floats, samples, n); },
               [=] { convert<kLoop, TruncatedOrReplaced>(floats, samples, n); },
               {{"volk_32f_s32f_convert_16i",
                 [=] { volk_32f_s32f_convert_16i(samples, floats, 1.0f, n); }},
                {"loop (truncating)", [=] { plain::truncate_to_int16(floats, samples, n); }}}});
    }
    add_wide_conversion_rows(w);
  }
}

}  // namespace korva::bench
