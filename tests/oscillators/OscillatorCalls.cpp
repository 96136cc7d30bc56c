// The oscillator, mixer and decimation exports on a Workspace. The DDS exports change module
// state, so their run starts from a known accumulator and table set each time.
#include "korva.h"
#include "oscillators/OscillatorModel.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

// A block of n samples (n >= 1) from fresh tables: the increment wraps the accumulator.
void run_dds(Workspace& w, std::int32_t n, std::uint32_t accumulator_bits,
             std::uint32_t table_bits) {
  reset_dds_phase();
  InitDDS(accumulator_bits, table_bits, static_cast<std::uint32_t>(n));
  MakeFreq(-123456789, w.f.second.data(), w.f.dest.data());
}

// The phase variable is the float64 scalar. The increment is a constant: on 32-bit x86 a
// double passed by value may be copied through the x87 unit, and the vectors hold signalling
// NaNs in the count test.
template <class T>
void run_gen_freq(void(KORVA_CALL* gen)(double*, double, T*, T*, std::int32_t), Operands<T>& out,
                  Workspace& w, std::int32_t n) {
  gen(&w.d.scalar, 0.7, out.second.data(), out.dest.data(), n);
}

// Counts mapped so that the groups stay within the workspace's 16 elements.
std::int32_t pair_count(std::int32_t n) { return n > 15 ? 15 : n; }     // two groups of pairs
std::int32_t group_count(std::int32_t n) { return n > 0 ? n / 4 : n; }  // n samples

// clang-format off
#define KORVA_MIXER_CALL(name, ops, count, rule)                                   \
  {#name, false, [](Workspace& w, std::int32_t n) {                                 \
     name(w.w.first.data(), w.ops.second.data(), w.ops.dest.data(), count(n));     \
   }, rule}
#define KORVA_DECIMATE_CALL(name, ops)                                             \
  {#name, false, [](Workspace& w, std::int32_t n) {                                 \
     name(3, w.ops.first.data(), w.ops.dest.data(), n);                            \
   }}
// clang-format on

std::int32_t sample_count(std::int32_t n) { return n; }

}  // namespace

const std::vector<ExportCall>& oscillator_calls() {
  static const std::vector<ExportCall> calls = {
      {"InitDDS", false, [](Workspace& w, std::int32_t n) { run_dds(w, n, 16, 10); },
       ZeroCount::OwnRule},
      {"MakeFreq", false, [](Workspace& w, std::int32_t n) { run_dds(w, n, 32, 16); },
       ZeroCount::OwnRule},
      {"GenFreq_S", true,
       [](Workspace& w, std::int32_t n) { run_gen_freq<float>(GenFreq_S, w.f, w, n); },
       ZeroCount::DoesNothing},
      {"GenFreq_D", true,
       [](Workspace& w, std::int32_t n) { run_gen_freq<double>(GenFreq_D, w.d, w, n); },
       ZeroCount::DoesNothing},
      {"GenFreq_S_PAS", false,
       [](Workspace& w, std::int32_t n) { run_gen_freq<float>(GenFreq_S_PAS, w.f, w, n); }},
      {"GenFreq_D_PAS", false,
       [](Workspace& w, std::int32_t n) { run_gen_freq<double>(GenFreq_D_PAS, w.d, w, n); }},
      // One group also at a count of 0.
      KORVA_MIXER_CALL(Mixer, w, pair_count, ZeroCount::OwnRule),
      KORVA_MIXER_CALL(dMixer, d, pair_count, ZeroCount::OwnRule),
      KORVA_MIXER_CALL(sMixer, f, pair_count, ZeroCount::OwnRule),
      KORVA_MIXER_CALL(sQuadModulate, f, group_count, ZeroCount::WritesNothing),
      KORVA_MIXER_CALL(sQuadModulateOLD, f, group_count, ZeroCount::WritesNothing),
      KORVA_MIXER_CALL(MixerIQ_S_1, f, sample_count, ZeroCount::WritesNothing),
      // Reads the count's low 16 bits: -1 is 65535.
      {"MixerIQ_S_S_1", false,
       [](Workspace& w, std::int32_t n) {
         MixerIQ_S_S_1(w.f.first.data(), w.f.second.data(), w.f.dest.data(), n);
       },
       ZeroCount::OwnRule},
      KORVA_DECIMATE_CALL(Decimate_16_2, w),
      KORVA_DECIMATE_CALL(Decimate_32_2, i),
      KORVA_DECIMATE_CALL(Decimate_S_2, f),
      KORVA_DECIMATE_CALL(Decimate_D_2, d),
      {"PointAverage_S_2", false,
       [](Workspace& w, std::int32_t n) {
         PointAverage_S_2(w.f.first.data(), w.f.dest.data(), n, n / 2);
       }},
      {"WeightedAverage", true,
       [](Workspace& w, std::int32_t n) {
         WeightedAverage(w.f.first.data(), w.f.second.data(), w.f.dest.data(), 1, n);
       },
       ZeroCount::DoesNothing},
  };
  return calls;
}

}  // namespace korva::test
