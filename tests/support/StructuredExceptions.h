// Windows only: catching a structured exception the way a host's own frame
// handler would, outside the call that raised it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace korva::test {

struct StructuredException {
  std::uint32_t code;
  std::vector<std::uintptr_t> arguments;
};

// Runs body under a frame-based exception handler and returns the exception
// that escaped it, if any. The x87 unit is reset afterwards.
std::optional<StructuredException> run_catching_structured(const std::function<void()>& body);

}  // namespace korva::test
