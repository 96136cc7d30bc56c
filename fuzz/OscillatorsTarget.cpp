// The DDS and computed oscillators, mixers, decimation and averaging.
#include "Harness.h"
#include "korva.h"
#include "oscillators/SWDDS.h"

namespace korva::fuzz {
namespace {

// Turns fuzz input into calls of the oscillator, mixer, decimation and averaging exports. An entry
// of the table draws its counts and parameters from the Call, works out from them how many
// elements the export may touch, and places vectors of just that size, so a step past the end hits
// the inaccessible page. The sizing formulas here are therefore the expected footprint of each
// export and must change along with it. The DDS exports also keep state between calls, which is
// put back before each run so that the two runs can be compared.
constexpr std::int32_t kTypical = 40;

// The DDS parameters as loaded; the tables keep what earlier inputs wrote,
// which only entries an InitDDS of the same input has filled are read from.
void reset_dds() {
  using oscillators::dds_state;
  // Members not named here take their initial values from DdsState itself, and the tables are not
  // assigned back. A new parameter in DdsState needs its own line below, or the second run would
  // start from what the first one left.
  const oscillators::DdsState loaded{.tables = dds_state.tables};
  dds_state.initialised = loaded.initialised;
  dds_state.phase = loaded.phase;
  dds_state.table_step = loaded.table_step;
  dds_state.phase_mask = loaded.phase_mask;
  dds_state.index_divisor = loaded.index_divisor;
  dds_state.last_index = loaded.last_index;
}

// InitDDS with the input's parameters, then `blocks` blocks of MakeFreq: each
// writes BlockLength (16 bits, 0 meaning 65536) samples to both vectors.
std::uint64_t dds(Call& c, int blocks) {
  // The extra byte lands in bits 16 to 23, so the low 16 bits stay within 0 ... 70 while the whole
  // value can be huge: 32 with a byte of 1 gives 65568.
  const auto accumulator_bits = static_cast<std::uint32_t>(c.in_range(0, 70)) | c.byte() << 16;
  const auto table_bits = static_cast<std::uint32_t>(c.in_range(0, 17));
  const auto block_length =
      static_cast<std::uint32_t>(c.byte() < 240 ? c.count(kTypical) : c.in_range(-2, 2));
  InitDDS(accumulator_bits, table_bits, block_length);
  // The cast wraps before 1 is added: 40 gives 40, 0 gives 65535 + 1 = 65536, and -1 gives 65534 +
  // 1 = 65535.
  const std::int64_t samples = static_cast<std::uint16_t>(block_length - 1) + 1;
  // Each block gets fresh vectors, and the earlier ones stay in the Call, so a late write to them
  // is still compared. A second block runs on the state the first one left.
  for (int b = 0; b < blocks; ++b) {
    const auto increment = c.scalar<std::int32_t>();
    MakeFreq(increment, c.out<float>(samples), c.out<float>(samples));
  }
  return 0;
}

// The phase is a writable vector of one element, so its starting value is drawn from the input,
// its final bits are compared between runs, and an access beside it is caught.
template <class T, class G>
std::uint64_t gen_freq(Call& c, G gen) {
  const double increment = c.scalar<double>();
  const std::int32_t n = c.count(kTypical);
  double* phase = c.out<double>(1);
  gen(phase, increment, c.out<T>(n), c.out<T>(n), n);
  return 0;
}

// clang-format off
// Whole groups of four samples: 4G source samples (pairs, for an interleaved
// source) and 4G elements in each output.
#define KORVA_FUZZ_MIXER(name, S, D, groups, source_per_group)                        \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t n = c.count(kTypical);                                  \
     const std::int64_t g = groups(n);                                          \
     name(c.in<S>(source_per_group * g), c.out<D>(4 * g), c.out<D>(4 * g), \
          n);                                                                   \
     return 0;                                                                  \
   }}
// The source ends at the last sample kept, not at n: with n = 10 and factor 3, 3 samples are kept
// from indices 0, 3 and 6, so it has 7 elements. A factor below 1 gives empty vectors.
#define KORVA_FUZZ_DECIMATE(name, T)                                             \
  {#name, kCompiled, [](Call& c) -> std::uint64_t {                                 \
     const std::int32_t factor = c.in_range(-2, 9);                             \
     const std::int32_t n = c.count(kTypical);                                  \
     const std::int64_t kept = factor >= 1 ? span(n) / factor : 0;              \
     name(factor, c.in<T>(kept > 0 ? (kept - 1) * factor + 1 : 0),              \
          c.out<T>(kept), n);                                                   \
     return 0;                                                                  \
   }}
// clang-format on

std::int64_t mixer_groups(std::int32_t n) { return n < 0 ? 0 : n / 8 + 1; }
std::int64_t modulator_groups(std::int32_t n) { return span(n); }
// Rounds down: n = 7 is one group, and the 3 left over get no elements.
std::int64_t iq_groups(std::int32_t n) { return span(n) / 4; }
// Only the low 16 bits count, so 0x10005 gives one group and -1 gives 65535 / 4 = 16383.
std::int64_t iq16_groups(std::int32_t n) { return (n & 0xFFFF) / 4; }

// The harness picks an entry by a byte modulo the table's size, so adding or moving entries
// changes which export a saved input runs.
const Export kExports[] = {
    {"InitDDS", kCompiled, [](Call& c) { return dds(c, 1); }},
    {"MakeFreq", kCompiled, [](Call& c) { return dds(c, 2); }},
    {"GenFreq_S", kSetUpThenGuarded, [](Call& c) { return gen_freq<float>(c, GenFreq_S); }},
    {"GenFreq_D", kSetUpThenGuarded, [](Call& c) { return gen_freq<double>(c, GenFreq_D); }},
    {"GenFreq_S_PAS", kCompiled, [](Call& c) { return gen_freq<float>(c, GenFreq_S_PAS); }},
    {"GenFreq_D_PAS", kCompiled, [](Call& c) { return gen_freq<double>(c, GenFreq_D_PAS); }},
    KORVA_FUZZ_MIXER(Mixer, std::int16_t, std::int16_t, mixer_groups, 8),
    KORVA_FUZZ_MIXER(dMixer, std::int16_t, double, mixer_groups, 8),
    KORVA_FUZZ_MIXER(sMixer, std::int16_t, float, mixer_groups, 8),
    KORVA_FUZZ_MIXER(sQuadModulate, std::int16_t, float, modulator_groups, 4),
    KORVA_FUZZ_MIXER(sQuadModulateOLD, std::int16_t, float, modulator_groups, 4),
    KORVA_FUZZ_MIXER(MixerIQ_S_1, std::int16_t, float, iq_groups, 4),
    KORVA_FUZZ_MIXER(MixerIQ_S_S_1, float, float, iq16_groups, 4),
    KORVA_FUZZ_DECIMATE(Decimate_16_2, std::int16_t),
    KORVA_FUZZ_DECIMATE(Decimate_32_2, std::int32_t),
    KORVA_FUZZ_DECIMATE(Decimate_S_2, float),
    KORVA_FUZZ_DECIMATE(Decimate_D_2, double),
    // K = SrcCount / DestCount samples a block.
    {"PointAverage_S_2", kCompiled,
     [](Call& c) -> std::uint64_t {
       const std::int32_t src_count = c.count(kTypical);
       const std::int32_t dest_count = c.count(16);
       // Truncates: 41 samples into 16 blocks give k = 2 and a source of 32 elements. A negative
       // src_count makes k zero or negative, hence the span() below, while the output keeps
       // dest_count elements.
       const std::int64_t k = dest_count > 0 ? src_count / dest_count : 0;
       PointAverage_S_2(c.in<float>(span(k) * span(dest_count)), c.out<float>(dest_count),
                        src_count, dest_count);
       return 0;
     }},
    {"WeightedAverage", kGuarded,
     [](Call& c) -> std::uint64_t {
       // Rows multiply the length, so they are capped at 8; zero and negative values still come
       // through.
       const std::int32_t rows = c.short_count(8);
       const std::int32_t length = c.count(kTypical);
       const bool runs = rows >= 1 && length >= 1;
       WeightedAverage(c.in<float>(runs ? std::int64_t{rows} * length : 0),
                       c.out<float>(runs ? length : 0), c.in<float>(runs ? rows : 0), rows, length);
       return 0;
     }},
};

}  // namespace

std::span<const Export> family_exports() { return kExports; }
// Replaces the harness's weak, empty definition at link time.
void reset_family_state() { reset_dds(); }

}  // namespace korva::fuzz
