// Every export that works on vectors, called on a Workspace: the table the
// export-wide checks (count rules, FPU hygiene) run over.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "support/Workspace.h"

namespace korva::test {

// What the export-wide count tests expect of a count of 0 or less: nothing
// written and nothing raised (a guarded export still clears the flags and
// sets the module word); nothing written and, guarded or not, the FPU state
// left alone (DoesNothing); or a rule of the export's own that its family's
// tests check instead (it writes, faults, reads the count differently or has
// none).
enum class ZeroCount { WritesNothing, DoesNothing, OwnRule };

struct ExportCall {
  const char* name;
  bool guarded;
  std::function<void(Workspace&, std::int32_t count)> run;
  ZeroCount zero_count = ZeroCount::WritesNothing;
};

inline void PrintTo(const ExportCall& call, std::ostream* os) { *os << call.name; }

// One list a family, each in its family's test folder.
const std::vector<ExportCall>& arithmetic_calls();
const std::vector<ExportCall>& function_and_sum_calls();
const std::vector<ExportCall>& extreme_calls();
const std::vector<ExportCall>& fill_copy_interleave_calls();
const std::vector<ExportCall>& conversion_calls();
const std::vector<ExportCall>& fft_calls();
const std::vector<ExportCall>& spectrum_calls();
const std::vector<ExportCall>& filtering_calls();
const std::vector<ExportCall>& oscillator_calls();

std::vector<ExportCall> all_export_calls();
const ExportCall& export_call(const char* name);

}  // namespace korva::test
