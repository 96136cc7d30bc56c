// The FFT table and complex FFT exports on a Workspace.
#include "support/ExportCalls.h"

namespace korva::test {

const std::vector<ExportCall>& fft_calls() {
  static const std::vector<ExportCall> calls = {};
  return calls;
}

}  // namespace korva::test
