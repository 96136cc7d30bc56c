/*
 * Joins the families' call lists into one table and finds a call in it by name.
 */
#include "support/ExportCalls.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace korva::test {

std::vector<ExportCall> all_export_calls() {
  std::vector<ExportCall> calls;
  for (const auto* family : {&arithmetic_calls(), &function_and_sum_calls(), &extreme_calls(),
                             &fill_copy_interleave_calls(), &conversion_calls(), &fft_calls(),
                             &spectrum_calls(), &filtering_calls(), &oscillator_calls()}) {
    calls.insert(calls.end(), family->begin(), family->end());
  }
  return calls;
}

const ExportCall& export_call(const char* name) {
  // Built once, on the first lookup, so the returned reference stays valid afterwards; of two
  // equal names the first wins.
  static const std::vector<ExportCall> calls = all_export_calls();
  for (const ExportCall& c : calls) {
    if (std::strcmp(c.name, name) == 0) return c;
  }
  throw std::invalid_argument(std::string("no call for ") + name);
}

}  // namespace korva::test
