/*
 * Turns each Row into Google Benchmark registrations plus table entries that carry the same name
 * strings. Peers are registered once, under kExtendedWord, while the korva and exact calls are
 * registered under three control words. The registered closures run only when main starts the
 * benchmarks.
 */
#include "Rows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "frame/X87.h"

namespace korva::bench {
namespace {

std::vector<TableEntry>& entries() {
  static std::vector<TableEntry> all;
  return all;
}

// The caller's control word for the length of one benchmark.
class ControlWordScope {
 public:
  explicit ControlWordScope(std::uint16_t word) : saved_(x87::control_word()) {
    // Flags are cleared before the word is loaded: a flag left set would trap at a later x87
    // instruction if the new word unmasks it. The destructor keeps the same order for the saved
    // word.
    x87::clear_exceptions();
    x87::set_control_word(word);
  }
  ~ControlWordScope() {
    x87::clear_exceptions();
    x87::set_control_word(saved_);
  }
  ControlWordScope(const ControlWordScope&) = delete;
  ControlWordScope& operator=(const ControlWordScope&) = delete;

 private:
  const std::uint16_t saved_;
};

void register_benchmark(const std::string& name, std::uint16_t word, const Row& row, Call call) {
  // The closure holds copies of the calls, since the Row is gone by the time it runs.
  auto* benchmark = benchmark::RegisterBenchmark(
      name.c_str(), [word, prepare = row.prepare, restore = row.restore,
                     call = std::move(call)](benchmark::State& state) {
        prepare();
        if (restore) restore();
        ControlWordScope scope(word);
        // The first call leaves the module word equal to this caller's word,
        // as a host's first guarded call does; it also faults the pages in.
        call();
        // Rows with a restore step time only the call itself, so copying the input back is not
        // counted.
        if (restore) {
          for (auto _ : state) {
            restore();
            const auto start = std::chrono::steady_clock::now();
            call();
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
          }
        } else {
          for (auto _ : state) {
            call();
            benchmark::ClobberMemory();
          }
        }
      });
  benchmark->Unit(benchmark::kNanosecond);
  // Needed for the times set by SetIterationTime to be the ones reported.
  if (row.restore) benchmark->UseManualTime();
}

}  // namespace

void add_row(Row row) {
  const std::string base = row.export_name + "/" + std::to_string(row.n) + "/";
  std::vector<std::pair<std::string, std::string>> peers;
  for (const Peer& peer : row.peers) {
    peers.emplace_back(peer.name, base + peer.name);
    register_benchmark(peers.back().second, kExtendedWord, row, peer.call);
  }
  for (const std::uint16_t word : {kExtendedWord, kDoubleWord, kUnmaskedWord}) {
    const std::string prefix = base + control_word_name(word) + "/";
    // Only the unmasked entry names a masked counterpart: the korva benchmark under kExtendedWord.
    const std::string masked =
        word == kUnmaskedWord ? base + control_word_name(kExtendedWord) + "/korva" : "";
    TableEntry entry{row.export_name,  row.n, word,  prefix + "korva",
                     prefix + "exact", peers, masked};
    register_benchmark(entry.korva_benchmark, word, row, row.korva);
    register_benchmark(entry.exact_benchmark, word, row, row.exact);
    entries().push_back(std::move(entry));
  }
}

const std::vector<TableEntry>& table_entries() { return entries(); }

std::string control_word_name(std::uint16_t word) {
  // Six characters and the terminator fit, as in 0x027F.
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

}  // namespace korva::bench
