// Every export that works on vectors, called on a Workspace: the table the
// export-wide checks (count rules, FPU hygiene) run over.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "support/Workspace.h"

namespace korva::test {

struct ExportCall {
  const char* name;
  bool guarded;
  std::function<void(Workspace&, std::int32_t count)> run;
};

inline void PrintTo(const ExportCall& call, std::ostream* os) { *os << call.name; }

const std::vector<ExportCall>& arithmetic_calls();
std::vector<ExportCall> all_export_calls();
const ExportCall& export_call(const char* name);

}  // namespace korva::test
