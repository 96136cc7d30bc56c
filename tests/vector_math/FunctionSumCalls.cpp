// The element-wise function and sum exports on a Workspace.
#include "support/ExportCalls.h"

namespace korva::test {

const std::vector<ExportCall>& function_and_sum_calls() {
  static const std::vector<ExportCall> calls = {};
  return calls;
}

}  // namespace korva::test
