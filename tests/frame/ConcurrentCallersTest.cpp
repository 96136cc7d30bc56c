// Concurrent callers: threads, each with its own control word, calling every
// export at once on buffers of their own. Compiled loops give exactly their
// single-threaded results; a guarded kernel may run with any caller's
// precision and rounding (the module word is shared), but no thread leaves a
// call with another thread's control word, a flag set or a register in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "korva.h"
#include "support/ExportCalls.h"
#include "support/Fpu.h"

namespace korva::test {
namespace {

constexpr std::int32_t kElements = 16;
constexpr int kRounds = 60;
// The words of the masked callers: 64-bit, 53-bit and 24-bit precision, and
// rounding toward zero, two threads each.
constexpr std::uint16_t kThreadWords[] = {kLinuxDefault, kWindowsDefault, kSinglePrecision,
                                          kTowardZero};
constexpr int kMaskedThreads = 8;
// One more thread unmasks exceptions and calls only the guarded exports, which
// must not fault whatever word the others leave. Its precision and rounding
// are those of kLinuxDefault, so it adds no module word of its own.
constexpr int kThreads = kMaskedThreads + 1;

std::uint16_t word_of_thread(int t) { return t < kMaskedThreads ? kThreadWords[t % 4] : kUnmasked; }

// A guarded sum whose double result tells the precision and rounding the
// kernel ran with: 1 + 2^-20 + 2^-40 + 2^-60 - 2^-70 - 1 keeps the terms the
// precision holds, and rounding toward zero takes one unit off at -2^-70.
// Like every guarded call it leaves the caller's word as the module word.
double module_word_probe() {
  const float terms[] = {1.0f, 0x1p-20f, 0x1p-40f, 0x1p-60f, -0x1p-70f, -1.0f};
  return Sum_SD_1(terms, 6);
}

// The fields a kernel takes from the module word.
std::uint16_t precision_and_rounding(std::uint16_t word) { return word & 0x0F00; }

// The probe's result for a kernel that starts from each candidate module word,
// mapped to the precision and rounding it shows.
double probe_after(std::uint16_t module) {
  set_control_word(module);
  module_word_probe();
  set_control_word(kLinuxDefault);
  return module_word_probe();
}
std::map<double, std::uint16_t> probe_results(const std::vector<std::uint16_t>& words) {
  std::map<double, std::uint16_t> results;
  for (std::uint16_t word : words) results.emplace(probe_after(word), precision_and_rounding(word));
  return results;
}

// The word a thread the test starts begins with.
std::uint16_t new_thread_word() {
  std::uint16_t word = 0;
  std::thread([&] { word = control_word(); }).join();
  return word;
}

// Values of all magnitudes, different for every thread, so a call that read
// another thread's buffer would show.
Workspace inputs_for(int thread) {
  std::mt19937 random(1000 + thread);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<std::int32_t> integer(-30000, 30000);
  const auto real = [&] { return std::ldexp(mantissa(random), exponent(random)); };
  Workspace w(kElements);
  for (std::int32_t i = 0; i < kElements; ++i) {
    w.f.first[i] = static_cast<float>(real());
    w.f.second[i] = static_cast<float>(real());
    w.f.dest[i] = static_cast<float>(real());
    w.d.first[i] = real();
    w.d.second[i] = real();
    w.d.dest[i] = real();
    w.w.first[i] = static_cast<std::int16_t>(integer(random));
    w.w.second[i] = static_cast<std::int16_t>(integer(random));
    w.w.dest[i] = static_cast<std::int16_t>(integer(random));
    w.i.first[i] = integer(random) * 1001;
    w.i.second[i] = integer(random);
    w.i.dest[i] = integer(random);
  }
  w.f.scalar = static_cast<float>(real());
  w.d.scalar = mantissa(random);  // a phase well inside the oscillators' range
  w.w.scalar = static_cast<std::int16_t>(integer(random) / 1000);
  w.i.scalar = integer(random);
  return w;
}

// The table oscillator's state is the host's to hand from thread to thread.
bool touches_dds_state(const ExportCall& call) {
  return std::strcmp(call.name, "InitDDS") == 0 || std::strcmp(call.name, "MakeFreq") == 0;
}

std::vector<ExportCall> concurrent_calls() {
  std::vector<ExportCall> calls = all_export_calls();
  std::erase_if(calls, touches_dds_state);
  return calls;
}

// A call's results. The cursor exports' pointer variables are kept as how far
// they moved, so the results stay comparable when copied.
struct Outcome {
  explicit Outcome(const Workspace& after) : w(after) {
    for (int k = 0; k < 3; ++k) {
      advance[k] = after.cursor_advance(k);
      w.cursor[k] = nullptr;
    }
  }
  bool operator==(const Outcome& o) const {
    return std::equal(advance, advance + 3, o.advance) && w.same_bits(o.w);
  }
  Workspace w;
  std::ptrdiff_t advance[3];
};

// One call on its own: the kernel of a guarded export starts from `module`.
Outcome run_alone(const ExportCall& call, const Workspace& inputs, std::uint16_t caller,
                  std::uint16_t module) {
  set_control_word(module);
  module_word_probe();
  set_control_word(caller);
  Workspace w = inputs;
  call.run(w, kElements);
  return Outcome(w);
}

// What a thread under `caller` may get from one call: for a compiled loop its
// single-threaded result, first in the list; for a guarded export the results
// of every module word another caller may have left. A guarded call that
// settles the module word itself (its results show no trace of the word
// before it) can still meet another thread's word after settling, which no
// single-threaded run reproduces: unless its results depend on no word at
// all, nothing is listed and only the control word, flags and stack are
// checked.
std::vector<Outcome> allowed_results(const ExportCall& call, const Workspace& inputs,
                                     std::uint16_t caller,
                                     const std::vector<std::uint16_t>& module_words) {
  std::vector<Outcome> allowed{run_alone(call, inputs, caller, caller)};
  if (!call.guarded) return allowed;
  bool settles_itself = true;
  for (std::uint16_t module : module_words) {
    allowed.push_back(run_alone(call, inputs, caller, module));
    settles_itself = settles_itself && allowed.back() == allowed.front();
  }
  if (settles_itself) {
    for (std::uint16_t word : module_words) {
      if (!(run_alone(call, inputs, word, word) == allowed.front())) return {};
    }
  }
  return allowed;
}

struct ThreadReport {
  std::vector<std::string> failures;
  int foreign_kernel_words = 0;  // guarded results only another caller's word gives
  void fail(const std::string& what) {
    if (failures.size() < 10) failures.push_back(what);
  }
};

class ConcurrentCallersTest : public ::testing::Test {
 protected:
  FpuStateRestorer restore_;
};

TEST_F(ConcurrentCallersTest, EveryExportFromManyThreadsAtOnce) {
  const std::vector<ExportCall> calls = concurrent_calls();
  set_control_word(kLinuxDefault);
  std::vector<std::uint16_t> module_words(std::begin(kThreadWords), std::end(kThreadWords));
  // The word threads start with, which Windows thread attach and detach lend
  // the module (the system's 0x027F at attach, before the runtime sets its own).
  const std::uint16_t start_word = new_thread_word();
  if (std::ranges::find(module_words, start_word) == module_words.end()) {
    module_words.push_back(start_word);
  }

  // Per thread: its inputs, the calls it makes, and the results each may give.
  std::vector<Workspace> inputs;
  std::vector<std::vector<std::size_t>> runs(kThreads);
  std::vector<std::vector<std::vector<Outcome>>> allowed(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    inputs.push_back(inputs_for(t));
    for (std::size_t k = 0; k < calls.size(); ++k) {
      const bool runs_it = t < kMaskedThreads || calls[k].guarded;
      if (runs_it) runs[t].push_back(k);
      allowed[t].push_back(
          runs_it ? allowed_results(calls[k], inputs[t], word_of_thread(t), module_words)
                  : std::vector<Outcome>{});
    }
  }
  const auto probes = probe_results(module_words);
  ASSERT_EQ(probes.size(), module_words.size()) << "the probe tells the words apart";
  set_control_word(kLinuxDefault);
  module_word_probe();

  std::vector<ThreadReport> reports(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::uint16_t own = word_of_thread(t);
      ThreadReport& report = reports[t];
      set_control_word(own);
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      std::minstd_rand random(t);
      std::vector<std::size_t> order = runs[t];
      for (int round = 0; round < kRounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t k : order) {
          const ExportCall& call = calls[k];
          const std::string where =
              std::string(call.name) + " on thread " + std::to_string(t) + " under " + hex(own);
          Workspace w = inputs[t];
          call.run(w, kElements);
          const std::uint16_t left = control_word();
          if (left != (own | kReservedBit)) report.fail(where + ": left " + hex(left));
          if (call.guarded && exception_flags() != 0) report.fail(where + ": left a flag set");
          if (!x87_stack_empty()) report.fail(where + ": left the register stack in use");
          if (!w.guards_intact()) report.fail(where + ": wrote outside its vectors");
          const auto& results = allowed[t][k];
          if (results.empty()) continue;
          const auto match = std::ranges::find(results, Outcome(w));
          if (match == results.end()) {
            report.fail(where + ": a result no single-threaded run gives");
          } else if (!(*match == results.front())) {
            ++report.foreign_kernel_words;
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  int foreign = 0;
  for (const ThreadReport& report : reports) {
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
    foreign += report.foreign_kernel_words;
  }
  RecordProperty("kernels_with_another_callers_word", foreign);
  std::string unchecked;
  for (std::size_t k = 0; k < calls.size(); ++k) {
    if (allowed.front()[k].empty())
      unchecked += std::string(unchecked.empty() ? "" : " ") + calls[k].name;
  }
  RecordProperty("guarded_exports_checked_without_values", unchecked);

  // The module word holds some caller's word, whichever thread wrote it last.
  set_control_word(kLinuxDefault);
  EXPECT_TRUE(probes.contains(module_word_probe()));
}

// Thread starts and ends: on Windows the entry point's thread notifications
// take that thread's word as the module word (at attach, the word the system
// starts a thread with, before its runtime sets one); Linux has none, so only
// the thread's own guarded calls change it.
#ifdef _WIN32
constexpr bool kThreadNotifications = true;
#else
constexpr bool kThreadNotifications = false;
#endif

TEST_F(ConcurrentCallersTest, ThreadStartAndEndFollowThePlatform) {
  const double starting_threads_word = probe_after(kTowardZero);
  // Thread detach with the word the thread ends with, or its last guarded call.
  const double expected_after_end =
      probe_after(kThreadNotifications ? kSinglePrecision : kWindowsDefault);
  set_control_word(kTowardZero);
  module_word_probe();
  double seen_at_start = 0;
  std::thread([&] {
    seen_at_start = module_word_probe();
    set_control_word(kWindowsDefault);
    module_word_probe();
    set_control_word(kSinglePrecision);
  }).join();
  set_control_word(kLinuxDefault);
  EXPECT_EQ(module_word_probe(), expected_after_end);
  if (kThreadNotifications) {
    EXPECT_NE(seen_at_start, starting_threads_word) << "thread attach";
  } else {
    EXPECT_EQ(seen_at_start, starting_threads_word);
  }
}

}  // namespace
}  // namespace korva::test
