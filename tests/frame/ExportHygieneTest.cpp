// Rules every export keeps, whatever it computes: an empty x87 register stack
// and the caller's MXCSR untouched on return, results that do not depend on
// MXCSR, and nothing written for a count of 0 or less (a guarded export
// still leaving its guard).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "korva.h"
#include "support/ExportCalls.h"
#include "support/Fpu.h"
#include "support/GuardedVector.h"

namespace korva::test {
namespace {

constexpr int kElements = 16;

// Values that SSE arithmetic would treat differently under FTZ, DAZ or
// another rounding mode: subnormals, inexact quotients, large magnitudes.
Workspace mixed_inputs() {
  Workspace w(kElements);
  const double values[] = {1.0 / 3.0, -2.5, 1e-310, 7.0, -1e300, 0.1, 3e-39, -0.0};
  for (int i = 0; i < kElements; ++i) {
    const double v = values[i % 8] * (i + 1);
    w.f.first[i] = static_cast<float>(v);
    w.f.second[i] = static_cast<float>(values[(i + 3) % 8]);
    w.f.dest[i] = 0.0f;
    w.d.first[i] = v;
    w.d.second[i] = values[(i + 3) % 8];
    w.d.dest[i] = 0.0;
    w.w.first[i] = static_cast<std::int16_t>(1000 * i - 7000);
    w.w.second[i] = static_cast<std::int16_t>(37 * i + 3);
    w.w.dest[i] = 0;
    w.i.first[i] = 123457 * i - 700001;
    w.i.second[i] = -91 * i + 5;
    w.i.dest[i] = 0;
  }
  w.f.scalar = std::numeric_limits<float>::denorm_min() * 3;
  w.d.scalar = 1e-300;
  w.w.scalar = -3;
  w.i.scalar = -77;
  return w;
}

class ExportHygieneTest : public ::testing::TestWithParam<ExportCall> {
 protected:
  FpuStateRestorer restore_;
};

TEST_P(ExportHygieneTest, LeavesStackEmptyAndMxcsrUnchanged) {
  const ExportCall& call = GetParam();
  for (std::uint16_t cw : {kLinuxDefault, kWindowsDefault, kSinglePrecision}) {
    set_control_word(cw);
    if (call.guarded) {
      Workspace warm = mixed_inputs();
      call.run(warm, 1);  // the module word equals cw: both runs below use it
    }
    Workspace baseline = mixed_inputs();
    set_mxcsr(kDefaultMxcsr);
    call.run(baseline, kElements);
    EXPECT_EQ(mxcsr(), kDefaultMxcsr) << "an SSE flag leaked";
    EXPECT_TRUE(x87_stack_empty());

    Workspace hostile = mixed_inputs();
    set_mxcsr(kHostileMxcsr);
    call.run(hostile, kElements);
    const std::uint32_t after = mxcsr();
    set_mxcsr(kDefaultMxcsr);
    EXPECT_EQ(after, kHostileMxcsr);
    EXPECT_TRUE(x87_stack_empty());
    EXPECT_EQ(control_word(), cw);
    EXPECT_TRUE(hostile.same_bits(baseline)) << "result depends on MXCSR under " << hex(cw);
    EXPECT_TRUE(hostile.guards_intact());
  }
}

// Every float operand a signalling NaN, written as bytes so that no copy
// through the x87 unit quiets it: under a word that unmasks invalid
// operations, touching any of them shows as a fault. On 32-bit x86 the test's
// own call would pass a scalar argument through the x87 unit, so there only
// the vectors hold signalling NaNs.
template <class T, class Bits>
void fill_signalling(Operands<T>& o, Bits pattern) {
  for (auto* v : {&o.first, &o.second, &o.dest}) {
    for (int i = 0; i < kElements; ++i) std::memcpy(&(*v)[i], &pattern, sizeof pattern);
  }
#ifdef __x86_64__
  std::memcpy(&o.scalar, &pattern, sizeof pattern);
#endif
}

Workspace signalling_inputs() {
  Workspace w = mixed_inputs();
  fill_signalling(w.f, std::uint32_t{0x7FA00000});
  fill_signalling(w.d, std::uint64_t{0x7FF4000000000000});
  return w;
}

TEST_P(ExportHygieneTest, CountOfZeroOrLessWritesNothing) {
  const ExportCall& call = GetParam();
  if (call.zero_count == ZeroCount::OwnRule) GTEST_SKIP() << "its family's tests check its rule";
  for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    set_control_word(kLinuxDefault);
    const Workspace original = signalling_inputs();
    Workspace w = original;
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { call.run(w, count); });
    EXPECT_FALSE(fault.has_value()) << "count " << count;
    EXPECT_TRUE(w.same_bits(original)) << "count " << count;
    EXPECT_TRUE(w.guards_intact());
    EXPECT_TRUE(x87_stack_empty());
  }
}

INSTANTIATE_TEST_SUITE_P(AllExports, ExportHygieneTest, ::testing::ValuesIn(all_export_calls()),
                         [](const auto& info) { return std::string(info.param.name); });

// The guarded exports under the export-wide count rule.
std::vector<ExportCall> guarded_calls() {
  std::vector<ExportCall> guarded;
  for (const ExportCall& call : all_export_calls()) {
    if (call.guarded && call.zero_count != ZeroCount::OwnRule) guarded.push_back(call);
  }
  return guarded;
}

// Whether the module word rounds up: 1 + 3e-8 is 1.0 to nearest. The probe
// leaves the module word at the caller's word, to nearest.
bool module_word_rounds_up() {
  set_control_word(kLinuxDefault);
  GuardedVector<float> v{3e-8f};
  Add_S_1(1.0f, v.data(), 1);
  EXPECT_TRUE(v.guards_intact());
  return v[0] != 1.0f;
}

// A guarded export that writes nothing for the count still leaves its guard:
// no flag set, the module word the caller's; one that does nothing leaves
// both as they were.
class GuardedCountTest : public ExportHygieneTest {};

TEST_P(GuardedCountTest, BelowOneLeavesTheGuardOrNothing) {
  const ExportCall& call = GetParam();
  const bool leaves_guard = call.zero_count == ZeroCount::WritesNothing;
  for (std::int32_t count : {0, -1}) {
    set_control_word(kUp53);
    GuardedVector<float> scratch{1.0f};
    Mpy_S_1(1.0f, scratch.data(), 1);  // the module word rounds up
    Workspace w = mixed_inputs();      // on 32-bit x86 its arithmetic raises flags
    set_control_word(kLinuxDefault);
    raise_masked_flags();
    const std::uint16_t flags = exception_flags();
    call.run(w, count);
    EXPECT_EQ(exception_flags(), leaves_guard ? 0 : flags) << "count " << count;
    EXPECT_EQ(control_word(), kLinuxDefault);
    EXPECT_EQ(module_word_rounds_up(), !leaves_guard) << "count " << count;
    EXPECT_TRUE(x87_stack_empty());
  }
}

INSTANTIATE_TEST_SUITE_P(GuardedExports, GuardedCountTest, ::testing::ValuesIn(guarded_calls()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::test
