// Loading the library: the loading thread keeps its control word, its
// register stack is empty and its flags are cleared, and the module control
// word becomes that thread's word. On Windows, thread attach and detach
// refresh the module word from the thread that starts or ends.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "support/Fpu.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace korva::test {
namespace {

using AddS1 = void(
#ifdef _WIN32
    __stdcall
#endif
        *)(float, float*, std::int32_t);

// A guarded addition whose result shows the rounding of the module word:
// 1 + 3e-8 is 1 to nearest and the next float up when rounding up.
float kernel_sum(AddS1 add) {
  float v = 3e-8f;
  add(1.0f, &v, 1);
  return v;
}

const float kRoundedUp = std::nextafter(1.0f, 2.0f);

TEST(ModuleLoadTest, LoadingThreadKeepsItsControlWordAndSetsTheModuleWord) {
  set_control_word(kUp53);
  raise_masked_flags();
#ifdef _WIN32
  HMODULE module = LoadLibraryA("KORVA.dll");
  ASSERT_NE(module, nullptr);
  const auto add =
      reinterpret_cast<AddS1>(reinterpret_cast<void*>(GetProcAddress(module, "Add_S_1")));
#else
  void* module = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  const auto add = reinterpret_cast<AddS1>(dlsym(module, "Add_S_1"));
#endif
  EXPECT_EQ(control_word(), kUp53);
  EXPECT_TRUE(x87_stack_empty());
  EXPECT_EQ(exception_flags(), 0);
  ASSERT_NE(add, nullptr);

  // The first kernel runs with the loading thread's rounding, not this one's.
  set_control_word(kLinuxDefault);
  EXPECT_EQ(kernel_sum(add), kRoundedUp);
  EXPECT_EQ(kernel_sum(add), 1.0f);

#ifdef _WIN32
  // A thread that starts and ends leaves its own word as the module word.
  set_control_word(kUp53);
  kernel_sum(add);
  std::uint16_t thread_word = 0;
  std::thread([&] { thread_word = control_word(); }).join();
  ASSERT_EQ(thread_word & 0x0C00, 0) << "expected a new thread to round to nearest";
  EXPECT_EQ(kernel_sum(add), 1.0f) << "the module word did not follow the new thread";
  EXPECT_TRUE(FreeLibrary(module));
#endif
}

}  // namespace
}  // namespace korva::test
