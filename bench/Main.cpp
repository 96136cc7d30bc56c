// korva-bench [--table=FILE] [Google Benchmark flags]: runs every row, prints
// Google Benchmark's output and then the table, which --table also writes to
// FILE. Each benchmark runs five times by default and the table takes the
// median; the repetitions of all benchmarks run interleaved in random order,
// so a slow phase of a shared host falls on every column alike. Later flags
// override the defaults.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Rows.h"
#include "Table.h"

int main(int argc, char** argv) {
  using namespace korva::bench;
  std::string table_file;
  std::vector<char*> args{argv[0]};
  std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.1",
                            "--benchmark_report_aggregates_only=true",
                            "--benchmark_enable_random_interleaving=true"};
  for (std::string& flag : defaults) args.push_back(flag.data());
  const std::string table_flag = "--table=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with(table_flag)) {
      table_file = arg.substr(table_flag.size());
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  add_arithmetic_rows();
  add_element_wise_rows();
  add_sum_rows();
  add_interleave_rows();
  add_sample_conversion_rows();
  add_fourier_rows();
  add_filter_rows();
  add_oscillator_rows();

  // Colours only for a terminal, so the output can be saved as it is.
  MedianReporter reporter(isatty(STDOUT_FILENO) ? MedianReporter::OO_ColorTabular
                                                : MedianReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::cout << "\n";
  write_table(reporter.medians(), std::cout);
  if (!table_file.empty()) {
    std::ofstream out(table_file);
    write_table(reporter.medians(), out);
    if (!out) {
      std::cerr << "cannot write " << table_file << "\n";
      return 1;
    }
  }
  return 0;
}
