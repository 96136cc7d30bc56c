// Catching a memory access fault (SIGSEGV or SIGBUS on Linux, an access
// violation on Windows) so a test can name the call that made it instead of
// dying with it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace korva::test {

struct AccessFault {
  std::uint32_t code;      // the signal on Linux, the exception code on Windows
  std::uintptr_t address;  // the address the faulting instruction touched
};

// Runs body; returns the access fault it made, if any. A fault leaves the FPU
// as the handler found it (possibly mid-kernel, with another control word):
// the caller resets it before going on.
std::optional<AccessFault> run_catching_access_fault(const std::function<void()>& body);

}  // namespace korva::test
