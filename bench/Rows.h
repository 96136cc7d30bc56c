// A row of the table: one export at one length, timed through the public
// library and through its exact path under each x87 control word below,
// beside the peers that do the same work. Guarded kernels run under the
// module word, which the caller's word sets (one that unmasks exceptions
// makes the guard change the masks); compiled loops under the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korva::bench {

// The control words a host runs with: Linux's default and Windows' (all
// exceptions masked, 64- and 53-bit precision), and the module's initial word
// (invalid operation, division by zero and overflow unmasked).
inline constexpr std::uint16_t kExtendedWord = 0x037F;
inline constexpr std::uint16_t kDoubleWord = 0x027F;
inline constexpr std::uint16_t kUnmaskedWord = 0x1332;

// A block in the cache and a block well past it.
inline constexpr std::int32_t kLengths[] = {4096, 1048576};

using Call = std::function<void()>;

struct Peer {
  std::string name;
  Call call;
};

struct Row {
  std::string export_name;
  std::int32_t n;
  // Fills the inputs; runs before each benchmark, untimed.
  Call prepare;
  Call korva;
  Call exact;
  std::vector<Peer> peers;
  // For in-place functions whose results are no fit input for the next call:
  // refills the inputs before every call, untimed, each call timed on its own.
  Call restore = {};
};

// Registers the row's benchmarks (peers once, under the Linux default word).
void add_row(Row row);

// What the table needs of a registered row under one control word.
struct TableEntry {
  std::string export_name;
  std::int32_t n;
  std::uint16_t control_word;
  std::string korva_benchmark;
  std::string exact_benchmark;
  std::vector<std::pair<std::string, std::string>> peer_benchmarks;  // peer, benchmark
  // Under the unmasked word: the public library under 0x037F, to compare with.
  std::string masked_benchmark;
};

const std::vector<TableEntry>& table_entries();

// "0x037F".
std::string control_word_name(std::uint16_t word);

// The rows of each family, at the lengths they are timed at.
void add_arithmetic_rows();
void add_element_wise_rows();
void add_sum_rows();
void add_interleave_rows();
void add_sample_conversion_rows();
void add_fourier_rows();
void add_filter_rows();
void add_oscillator_rows();

}  // namespace korva::bench
