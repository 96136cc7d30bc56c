#include "support/AccessFault.h"

#include <csetjmp>

#include "support/Fpu.h"

#ifdef _WIN32
#include <windows.h>

#include "support/StructuredExceptions.h"
#else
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

#endif

}  // namespace

std::optional<AccessFault> run_catching_access_fault(const std::function<void()>& body) {
  const std::uint16_t cw = control_word();
  const std::uint32_t sse = mxcsr();
  std::optional<AccessFault> fault;
#ifdef _WIN32
  if (const auto caught = run_catching_structured(body)) {
    const bool has_address =
        caught->code == EXCEPTION_ACCESS_VIOLATION && caught->arguments.size() > 1;
    fault = AccessFault{caught->code, has_address ? caught->arguments[1] : 0};
  }
#else
  struct sigaction action = {};
  struct sigaction previous_segv = {};
  struct sigaction previous_bus = {};
  action.sa_sigaction = on_access_fault;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigaction(SIGSEGV, &action, &previous_segv);
  sigaction(SIGBUS, &action, &previous_bus);
  if (sigsetjmp(access_jump, 1) == 0) {
    body();
  } else {
    fault = last_fault;
  }
  sigaction(SIGSEGV, &previous_segv, nullptr);
  sigaction(SIGBUS, &previous_bus, nullptr);
#endif
  if (fault) {
    clear_fpu();
    set_control_word(cw);
    set_mxcsr(sse);
  }
  return fault;
}

}  // namespace korva::test
