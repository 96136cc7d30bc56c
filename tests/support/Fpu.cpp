/*
 * Reads and sets the x87 and SSE state through inline assembly, and runs a callable so that a
 * floating-point exception comes back as a value. On Linux the SIGFPE handler stores the kind in
 * last_fault and jumps to the point saved in run_catching_fault; on Windows classify maps the
 * caught exception code. The Linux jump buffer and record are single, so runs must not nest.
 */
#include "support/Fpu.h"

#include <csetjmp>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include "support/StructuredExceptions.h"
#else
#include <csignal>
#endif

namespace korva::test {

std::string hex(std::uint64_t v) {
  char buf[24];
  // Four digits are a minimum: 0x7F prints as 0x007F, a wider value in full.
  std::snprintf(buf, sizeof buf, "0x%04llX", static_cast<unsigned long long>(v));
  return buf;
}

std::uint16_t control_word() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
void set_control_word(std::uint16_t cw) {
  asm volatile("fnclex\n\tfldcw %0" : : "m"(cw) : "memory");
}
std::uint16_t status_word() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw));
  return sw;
}
void raise_masked_flags() {
  asm volatile(
      "fldz\n\t"
      "fld1\n\t"
      "fdiv %%st(1), %%st\n\t"  // 1/0 with ZM masked: +inf, ZE
      "fsub %%st(0), %%st\n\t"  // inf - inf: IE
      "fstp %%st(0)\n\t"
      "fstp %%st(0)" ::
          : "memory");
}
void clear_fpu() { asm volatile("fninit" ::: "memory"); }

bool x87_stack_empty() {
  // fxsave needs 512 bytes aligned to 16 and, unlike fnsave, leaves the FPU state as it was.
  alignas(16) unsigned char area[512];
  asm volatile("fxsave %0" : "=m"(area));
  return area[4] == 0;  // abridged tag byte: one bit per valid register
}

std::uint32_t mxcsr() {
  std::uint32_t v;
  asm volatile("stmxcsr %0" : "=m"(v));
  return v;
}
void set_mxcsr(std::uint32_t v) { asm volatile("ldmxcsr %0" : : "m"(v) : "memory"); }

FpuStateRestorer::FpuStateRestorer() : cw_(control_word()), mxcsr_(mxcsr()) {}
FpuStateRestorer::~FpuStateRestorer() {
  // Comes first because fninit also resets the control word and would undo the restored one.
  clear_fpu();
  set_control_word(cw_);
  set_mxcsr(mxcsr_);
}

std::string to_string(FpFault f) {
  switch (f) {
    case FpFault::Invalid:
      return "invalid operation";
    case FpFault::ZeroDivide:
      return "division by zero";
    case FpFault::Overflow:
      return "overflow";
    case FpFault::Other:
      return "other";
  }
  return "?";
}

namespace {

#ifdef _WIN32

FpFault classify(std::uint32_t code) {
  switch (code) {
    case EXCEPTION_FLT_INVALID_OPERATION:
    // The x87 signals a stack overflow or underflow as an invalid operation, so both codes share a
    // kind.
    case EXCEPTION_FLT_STACK_CHECK:
      return FpFault::Invalid;
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
      return FpFault::ZeroDivide;
    case EXCEPTION_FLT_OVERFLOW:
      return FpFault::Overflow;
    default:
      return FpFault::Other;
  }
}

#else

sigjmp_buf fault_jump;
FpFault last_fault;

void on_sigfpe(int, siginfo_t* info, void*) {
  switch (info->si_code) {
    case FPE_FLTINV:
      last_fault = FpFault::Invalid;
      break;
    case FPE_FLTDIV:
      last_fault = FpFault::ZeroDivide;
      break;
    case FPE_FLTOVF:
      last_fault = FpFault::Overflow;
      break;
    default:
      last_fault = FpFault::Other;
      break;
  }
  // The handler runs with a fresh FPU state, so jumping out leaves no
  // exception pending.
  siglongjmp(fault_jump, 1);
}

#endif

}  // namespace

std::optional<FpFault> run_catching_fault(const std::function<void()>& body) {
  // Saved before body runs, since body may load other words before it faults.
  const std::uint16_t cw = control_word();
  const std::uint32_t sse = mxcsr();
  std::optional<FpFault> fault;
#ifdef _WIN32
  if (const auto caught = run_catching_structured(body)) fault = classify(caught->code);
#else
  struct sigaction action = {};
  struct sigaction previous = {};
  action.sa_sigaction = on_sigfpe;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigaction(SIGFPE, &action, &previous);
  if (sigsetjmp(fault_jump, 1) == 0) {
    body();
  } else {
    fault = last_fault;
  }
  sigaction(SIGFPE, &previous, nullptr);
#endif
  // Without a fault nothing is reset here, so a caller can still read the flags and control word
  // that body left.
  if (fault) {
    clear_fpu();
    set_control_word(cw);
    set_mxcsr(sse);
  }
  return fault;
}

}  // namespace korva::test
