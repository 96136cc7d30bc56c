// The fill, copy, shift, interleave, split and merge exports on a Workspace.
#include "support/ExportCalls.h"

namespace korva::test {

const std::vector<ExportCall>& fill_copy_interleave_calls() {
  static const std::vector<ExportCall> calls = {};
  return calls;
}

}  // namespace korva::test
