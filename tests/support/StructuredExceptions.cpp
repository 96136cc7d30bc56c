#include "support/StructuredExceptions.h"

#include <windows.h>

#include <csetjmp>

namespace korva::test {
namespace {

jmp_buf escaped;
StructuredException caught;
const std::function<void()>* pending_body;

extern "C" EXCEPTION_DISPOSITION __cdecl korva_test_frame_handler(EXCEPTION_RECORD* record, void*,
                                                                  CONTEXT*, void*) {
  if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    return ExceptionContinueSearch;
  }
  caught.code = record->ExceptionCode;
  caught.arguments.assign(record->ExceptionInformation,
                          record->ExceptionInformation + record->NumberParameters);
  // longjmp unwinds the handler chain back to the frame that called setjmp.
  longjmp(escaped, 1);
}

void run_pending(void*) { (*pending_body)(); }

}  // namespace

// Calls fn(arg) with a frame handler registered on the fs:0 chain, as
// compiled Windows code registers its own.
extern "C" void korva_test_call_with_handler(void (*fn)(void*), void* arg);
asm(".text\n"
    "_korva_test_call_with_handler:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl $_korva_test_frame_handler\n"
    "  pushl %fs:0\n"
    "  movl %esp, %fs:0\n"
    "  pushl 12(%ebp)\n"
    "  call *8(%ebp)\n"
    "  addl $4, %esp\n"
    "  popl %fs:0\n"
    "  addl $4, %esp\n"
    "  popl %ebp\n"
    "  ret\n");

std::optional<StructuredException> run_catching_structured(const std::function<void()>& body) {
  pending_body = &body;
  if (setjmp(escaped) == 0) {
    korva_test_call_with_handler(run_pending, nullptr);
    return std::nullopt;
  }
  asm volatile("fninit" ::: "memory");
  return caught;
}

}  // namespace korva::test
