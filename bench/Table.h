// The closing table: per row, the median time of the public library, of the
// exact path and of the best peer, and the public library's time over the
// best peer's.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace korva::bench {

// Google Benchmark's console output, keeping each benchmark's median (or its
// only time, when it ran once) in nanoseconds per call.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override;
  const std::map<std::string, double>& medians() const { return medians_; }

 private:
  std::map<std::string, double> medians_;
};

// The table in Markdown, rows that did not run left out.
void write_table(const std::map<std::string, double>& medians, std::ostream& out);

}  // namespace korva::bench
