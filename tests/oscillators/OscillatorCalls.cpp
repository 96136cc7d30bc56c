// The oscillator, mixer and decimation exports on a Workspace.
#include "support/ExportCalls.h"

namespace korva::test {

const std::vector<ExportCall>& oscillator_calls() {
  static const std::vector<ExportCall> calls = {};
  return calls;
}

}  // namespace korva::test
