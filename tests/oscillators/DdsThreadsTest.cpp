// The table oscillator's one module-wide state, used by one thread at a time: tables filled on
// one thread under its control word serve blocks made on others, the accumulator carries from
// thread to thread, and a later InitDDS on yet another thread keeps it.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "korva.h"
#include "oscillators/OscillatorModel.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

constexpr std::size_t kBlock = 256;
constexpr std::int32_t kIncrement = 123457;

// Runs f on a thread of its own with the given control word, and waits for it.
template <class F>
void on_new_thread(std::uint16_t cw, F f) {
  std::thread([&] {
    set_control_word(cw);
    f();
  }).join();
}

// Makes blocks on threads of their own and compares each with the model's continuation.
void expect_blocks_continue(DdsLookupModel& lookup, const DdsTableModel& tables, int blocks) {
  for (int b = 0; b < blocks; ++b) {
    GuardedVector<float> sine(kBlock), cosine(kBlock);
    on_new_thread(kLinuxDefault, [&] { MakeFreq(kIncrement, sine.data(), cosine.data()); });
    std::vector<float> model_sine(kBlock), model_cosine(kBlock);
    lookup.block(tables, kIncrement, kBlock, model_sine.data(), model_cosine.data());
    EXPECT_TRUE(sine.guards_intact() && cosine.guards_intact());
    int mismatches = 0;
    for (std::size_t i = 0; i < kBlock && mismatches < 3; ++i) {
      if (bits(sine[i]) != bits(model_sine[i]) || bits(cosine[i]) != bits(model_cosine[i])) {
        ++mismatches;
        ADD_FAILURE() << "block " << b << ", sample " << i;
      }
    }
  }
}

TEST(DdsThreadsTest, OneStateHandedFromThreadToThread) {
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  reset_dds_phase();

  // Filled under the filling thread's 24-bit precision, not the main thread's.
  on_new_thread(kSinglePrecision, [] { InitDDS(20, 12, kBlock); });
  DdsTableModel tables;
  set_control_word(kSinglePrecision);
  fill_model_tables(tables, 12);
  set_control_word(kLinuxDefault);
  DdsLookupModel lookup{.mask = (1u << 20) - 1, .divisor = 1 << 8};
  expect_blocks_continue(lookup, tables, 3);

  // New tables and masks from a third thread; the accumulator goes on.
  on_new_thread(kLinuxDefault, [] { InitDDS(18, 12, kBlock); });
  fill_model_tables(tables, 12);
  lookup.mask = (1u << 18) - 1;
  lookup.divisor = 1 << 6;
  expect_blocks_continue(lookup, tables, 2);
}

}  // namespace
}  // namespace korva::test
