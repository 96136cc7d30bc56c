/*
 * Runs a callable and turns a memory access fault in it into a returned value. On Linux a scoped
 * handler records signal and address, then jumps back to the point saved before the call; on
 * Windows run_catching_structured does the catching. The Linux jump buffer and record are single,
 * so calls must not nest.
 */
#include "support/AccessFault.h"

#ifdef _WIN32
#include <windows.h>

#include "support/StructuredExceptions.h"
#else
#include <csetjmp>
#include <csignal>
#endif

namespace korva::test {
namespace {

#ifndef _WIN32

sigjmp_buf access_jump;
AccessFault last_fault;

void on_access_fault(int signal, siginfo_t* info, void*) {
  last_fault = {static_cast<std::uint32_t>(signal),
                reinterpret_cast<std::uintptr_t>(info->si_addr)};
  siglongjmp(access_jump, 1);
}

// The handler for both signals an access outside the mapping raises, for one scope.
class AccessFaultHandler {
 public:
  AccessFaultHandler() {
    struct sigaction action = {};
    action.sa_sigaction = on_access_fault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGSEGV, &action, &previous_segv_);
    sigaction(SIGBUS, &action, &previous_bus_);
  }
  ~AccessFaultHandler() {
    sigaction(SIGSEGV, &previous_segv_, nullptr);
    sigaction(SIGBUS, &previous_bus_, nullptr);
  }

 private:
  struct sigaction previous_segv_ = {};
  struct sigaction previous_bus_ = {};
};

#endif

}  // namespace

std::optional<AccessFault> run_catching_access_fault(const std::function<void()>& body) {
#ifdef _WIN32
  const auto caught = run_catching_structured(body);
  if (!caught) return std::nullopt;
  // Argument 0 of an access violation is the kind of access, argument 1 the address.
  const bool has_address =
      caught->code == EXCEPTION_ACCESS_VIOLATION && caught->arguments.size() > 1;
  return AccessFault{caught->code, has_address ? caught->arguments[1] : 0};
#else
  // Declared before sigsetjmp, so it outlives the jump and both returns restore the old handlers.
  const AccessFaultHandler handler;
  if (sigsetjmp(access_jump, 1) == 0) {
    body();
    return std::nullopt;
  }
  return last_fault;
#endif
}

}  // namespace korva::test
