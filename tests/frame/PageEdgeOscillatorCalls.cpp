// Oscillators, mixers, decimation and averaging at the page edge.
#include "frame/PageEdgeCalls.h"

namespace korva::test {
namespace {

// The block length is the low 16 bits of the count, 0 meaning 65536; MakeFreq
// writes one block to each vector, whatever the accumulator and table widths
// (the tables are the module's own: an index past them shows in the sanitized
// build). The state is left as a fresh InitDDS with one-sample blocks leaves
// it, from accumulator 0.
void run_dds(EdgeArena& a, std::int32_t n) {
  const auto block_length = static_cast<std::uint32_t>(n);
  const std::int64_t samples = (block_length & 0xFFFF) ? (block_length & 0xFFFF) : 65536;
  // Accumulator and table bits; the upper half of each slot is ignored.
  constexpr std::uint32_t kWidths[][2] = {
      {0x10020, 0x1000A}, {16, 16}, {31, 17}, {8, 0}, {0, 0}, {10, 20}, {70, 16}, {0xFFFF, 0xFFFF}};
  for (const auto& widths : kWidths) {
    InitDDS(widths[0], widths[1], block_length);
    MakeFreq(-123456789, a.place<float>(samples), a.place<float>(samples));
  }
  float sine, cosine;
  InitDDS(0, 0, 1);
  MakeFreq(0, &sine, &cosine);
}

// The phase variable is touched only when there is a sample to make.
template <class T>
EdgeCall gen_freq(const char* name, void(KORVA_CALL* gen)(double*, double, T*, T*, std::int32_t)) {
  return {name, [gen](EdgeArena& a, std::int32_t n) {
            double* phase = a.place<double>(n > 0 ? 1 : 0);
            if (n > 0) *phase = 0.25;
            gen(phase, 0.7, a.place<T>(each(n)), a.place<T>(each(n)), n);
          }};
}

// G groups of four samples: 4G source samples (8G values for the interleaved
// source) and 4G elements of each product.
template <class Src, class Out>
void run_groups(EdgeArena& a, std::int64_t groups, std::int64_t values_a_sample, std::int32_t count,
                void(KORVA_CALL* mix)(const Src*, Out*, Out*, std::int32_t)) {
  mix(a.vec<Src>(4 * groups * values_a_sample), a.place<Out>(4 * groups), a.place<Out>(4 * groups),
      count);
}

// Count / 8 + 1 groups of interleaved pairs, one also at 0, none below.
template <class Out>
EdgeCall mixer(const char* name,
               void(KORVA_CALL* mix)(const std::int16_t*, Out*, Out*, std::int32_t)) {
  return {name, [mix](EdgeArena& a, std::int32_t n) {
            run_groups(a, n >= 0 ? n / 8 + 1 : 0, 2, n, mix);
          }};
}
EdgeCall quad_modulator(const char* name,
                        void(KORVA_CALL* mix)(const std::int16_t*, float*, float*, std::int32_t)) {
  return {name, [mix](EdgeArena& a, std::int32_t n) { run_groups(a, each(n), 1, n, mix); },
          70000 / 4};
}

// Dest[j] := Src[j * Factor] for j < Count / Factor.
template <class T>
EdgeCall decimate(const char* name,
                  void(KORVA_CALL* fn)(std::int32_t, const T*, T*, std::int32_t)) {
  return {name, [fn](EdgeArena& a, std::int32_t n) {
            for (std::int32_t factor : {1, 3, 8}) {
              fn(factor, a.vec<T>(each(n)), a.place<T>(each(n) / factor), n);
            }
            for (std::int32_t factor : {0, -1, INT32_MIN})
              fn(factor, a.vec<T>(0), a.place<T>(0), n);
          }};
}

// K = SrcCount div DestCount source values per output, DestCount outputs.
void run_point_average_shape(EdgeArena& a, std::int32_t src_count, std::int32_t dest_count) {
  const std::int64_t outputs = each(dest_count);
  const std::int64_t block = outputs && src_count > 0 ? src_count / dest_count : 0;
  PointAverage_S_2(a.vec<float>(block * outputs), a.place<float>(outputs), src_count, dest_count);
}
void run_point_average(EdgeArena& a, std::int32_t n) {
  if (n > 0 && n <= INT32_MAX / 3) {
    run_point_average_shape(a, 2 * n, n);      // K = 2
    run_point_average_shape(a, 3 * n + 1, n);  // K = 3 and a value left over
  }
  run_point_average_shape(a, n, n);
  run_point_average_shape(a, n > 1 ? n - 1 : 0, n);  // K = 0
  run_point_average_shape(a, 5, n);
  run_point_average_shape(a, n, 2);
}

// Rows rows of Length values each, one weight a row, Length accumulators.
void run_weighted_shape(EdgeArena& a, std::int32_t rows, std::int32_t length) {
  const bool works = rows > 0 && length > 0;
  const std::int64_t r = works ? rows : 0;
  const std::int64_t l = works ? length : 0;
  WeightedAverage(a.vec<float>(r * l), a.vec<float>(l), a.vec<float>(r), rows, length);
}
void run_weighted(EdgeArena& a, std::int32_t n) {
  run_weighted_shape(a, 3, n);
  run_weighted_shape(a, n, 2);
}

}  // namespace

std::vector<EdgeCall> oscillator_edge_calls() {
  return {
      {"InitDDS", run_dds},
      {"MakeFreq", run_dds},
      gen_freq<float>("GenFreq_S", GenFreq_S),
      gen_freq<double>("GenFreq_D", GenFreq_D),
      gen_freq<float>("GenFreq_S_PAS", GenFreq_S_PAS),
      gen_freq<double>("GenFreq_D_PAS", GenFreq_D_PAS),
      mixer<std::int16_t>("Mixer", Mixer),
      mixer<double>("dMixer", dMixer),
      mixer<float>("sMixer", sMixer),
      quad_modulator("sQuadModulate", sQuadModulate),
      quad_modulator("sQuadModulateOLD", sQuadModulateOLD),
      // Count / 4 groups of samples, none below 0.
      {"MixerIQ_S_1",
       [](EdgeArena& a, std::int32_t n) { run_groups(a, each(n) / 4, 1, n, MixerIQ_S_1); }},
      // The low 16 bits of the count: -1 is 65535 samples, INT32_MIN none.
      {"MixerIQ_S_S_1",
       [](EdgeArena& a, std::int32_t n) {
         run_groups(a, (static_cast<std::uint32_t>(n) & 0xFFFF) / 4, 1, n, MixerIQ_S_S_1);
       }},
      decimate<std::int16_t>("Decimate_16_2", Decimate_16_2),
      decimate<std::int32_t>("Decimate_32_2", Decimate_32_2),
      decimate<float>("Decimate_S_2", Decimate_S_2),
      decimate<double>("Decimate_D_2", Decimate_D_2),
      {"PointAverage_S_2", run_point_average},
      {"WeightedAverage", run_weighted},
  };
}

}  // namespace korva::test
