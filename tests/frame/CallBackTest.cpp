// CallBack calls the caller's procedure once and lets whatever it raises pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "korva.h"

#ifdef _WIN32
#include <windows.h>

#include "support/StructuredExceptions.h"
#endif

namespace {

int calls;

void KORVA_CALL count_call() { ++calls; }

TEST(CallBackTest, CallsProcOnceAndReturns) {
  calls = 0;
  CallBack(count_call);
  EXPECT_EQ(calls, 1);
}

#ifdef _WIN32

// A structured exception, as a Windows host would raise it, must reach a frame
// handler outside CallBack with its code and arguments unchanged.
constexpr DWORD kHostException = 0xE0A51234;

void KORVA_CALL raise_structured() {
  const ULONG_PTR argument = 42;
  RaiseException(kHostException, 0, 1, &argument);
  ++calls;  // never reached
}

TEST(CallBackTest, StructuredExceptionPassesThrough) {
  calls = 0;
  const auto caught = korva::test::run_catching_structured([] { CallBack(raise_structured); });
  ASSERT_TRUE(caught.has_value()) << "CallBack returned normally";
  EXPECT_EQ(caught->code, kHostException);
  EXPECT_EQ(caught->arguments, std::vector<std::uintptr_t>{42});
  EXPECT_EQ(calls, 0);
}

#else

// C++ exceptions unwind through CallBack on Linux; a mingw DLL with its own
// static unwinder cannot pass them to an exe, so Windows hosts use structured
// exceptions (above).
void KORVA_CALL throw_error() { throw std::runtime_error("from Proc"); }

TEST(CallBackTest, CppExceptionPassesThrough) {
  try {
    CallBack(throw_error);
    FAIL() << "CallBack returned normally";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "from Proc");
  }
}

#endif

}  // namespace
