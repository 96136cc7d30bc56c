/*
 * Turns benchmark results into a Markdown table. MedianReporter stores one time per benchmark name
 * while still printing to the console; write_table then looks up the names held by each registered
 * entry, so it has to run after the benchmarks. A name without a time becomes an empty optional,
 * which the helpers print as a dash or a blank.
 */
#include "Table.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "PublicLibrary.h"
#include "Rows.h"

namespace korva::bench {
namespace {

std::optional<double> time_of(const std::map<std::string, double>& medians,
                              const std::string& benchmark) {
  const auto found = medians.find(benchmark);
  if (found == medians.end()) return std::nullopt;
  return found->second;
}

std::string format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string nanoseconds(std::optional<double> ns) {
  if (!ns) return "-";
  // 42.37 prints as 42.4, and 1234.6 as 1235.
  return format(*ns < 100 ? "%.1f" : "%.0f", *ns);
}

// 150 over 100 gives 1.50: above 1 the numerator is the slower one.
std::string ratio(std::optional<double> numerator, std::optional<double> denominator) {
  if (!numerator || !denominator) return "";
  return format("%.2f", *numerator / *denominator);
}

// Grouped by export in the order the exports were added, then by length.
std::vector<TableEntry> by_export(std::vector<TableEntry> entries) {
  std::map<std::string, std::size_t> first;
  // The size is read before the insertion and a repeated name keeps its first rank, so A, B, A
  // gives A 0 and B 1.
  for (const TableEntry& entry : entries) first.try_emplace(entry.export_name, first.size());
  // Stability keeps entries of the same export and length, such as those for different control
  // words, in their incoming order.
  std::stable_sort(entries.begin(), entries.end(), [&](const TableEntry& a, const TableEntry& b) {
    const std::size_t ra = first.at(a.export_name), rb = first.at(b.export_name);
    return ra != rb ? ra < rb : a.n < b.n;
  });
  return entries;
}

}  // namespace

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // A failed run stores no time, so the table treats it as one that did not run.
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    // Repeated benchmarks store just their median; the single repetitions match neither branch.
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      medians_[name] = run.GetAdjustedRealTime();
    } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
      medians_[name] = run.GetAdjustedRealTime();
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void write_table(const std::map<std::string, double>& medians, std::ostream& out) {
  out << "| Export | N | Control word | KORVA ns | Exact path ns | Best peer ns | Best peer"
         " | KORVA ÷ peer | ÷ own 0x037F |\n"
         "|---|---:|---|---:|---:|---:|---|---:|---:|\n";
  for (const TableEntry& entry : by_export(table_entries())) {
    const auto korva = time_of(medians, entry.korva_benchmark);
    const auto exact = time_of(medians, entry.exact_benchmark);
    // One of the two times is enough to keep the row.
    if (!korva && !exact) continue;
    std::optional<double> best;
    std::string best_name = "(none)";
    for (const auto& [peer, benchmark] : entry.peer_benchmarks) {
      const auto ns = time_of(medians, benchmark);
      // The strict comparison lets the first listed peer win a tie.
      if (ns && (!best || *ns < *best)) {
        best = ns;
        best_name = peer;
      }
    }
    const auto masked = time_of(medians, entry.masked_benchmark);
    out << "| " << entry.export_name << " | " << entry.n << " | "
        << control_word_name(entry.control_word) << " | " << nanoseconds(korva) << " | "
        << nanoseconds(exact) << " | " << nanoseconds(best) << " | " << best_name << " | "
        << ratio(korva, best) << " | " << ratio(korva, masked) << " |\n";
  }
  if (!missing_exports().empty()) {
    out << "\nNot exported by this library, rows skipped:";
    for (const std::string& name : missing_exports()) out << " " << name;
    out << "\n";
  }
}

}  // namespace korva::bench
