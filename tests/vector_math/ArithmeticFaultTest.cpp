// Compiled loops under a control word that unmasks invalid operation,
// division by zero and overflow raise the exception at the element that
// causes it: the elements before it are stored, it and the later ones are not.
#include <gtest/gtest.h>

#include <limits>

#include "korva.h"
#include "support/ExportCalls.h"
#include "support/FaultChecks.h"
#include "support/Fpu.h"

namespace korva::test {
namespace {

constexpr int kElements = 5;
constexpr int kFaulting = 2;
constexpr int kLast = kElements - 1;  // only the wait after each store catches this one

struct FaultCase {
  const char* name;
  FpFault fault;
  double first;   // the scalar, or the faulting element of vector 1 (the others are 1)
  double second;  // the faulting element of vector 2 (the others are 1, 2, 5, 3, 4)
  int faulting = kFaulting;
};

const FaultCase kCases[] = {
    {"Sub_S_1", FpFault::Overflow, -3e38, 3e38},
    {"Sub_S_2", FpFault::Overflow, -3e38, 3e38},
    {"Sub_S_3", FpFault::Overflow, -3e38, 3e38},
    {"NegateAndMpy_S_1", FpFault::Overflow, 1e30, 1e10},
    {"NegateAndDiv_S_1", FpFault::Overflow, 1e-30, 1e10},
    {"NegateAndDiv_S_1", FpFault::ZeroDivide, 0.0, 1.0, 0},  // x / 0 from the first element on
    {"Mpy_D_1", FpFault::Overflow, 1e300, 1e300},
    {"Mpy_D_2", FpFault::Overflow, 1e300, 1e300},
    {"Mpy_D_3", FpFault::Overflow, 1e300, 1e300},
    {"Add_D_1", FpFault::Overflow, 1.7e308, 1.7e308},
    {"Add_D_2", FpFault::Overflow, 1.7e308, 1.7e308},
    {"Add_D_3", FpFault::Overflow, 1.7e308, 1.7e308},
    {"dbMpy1", FpFault::Overflow, 1e300, 1e300},
    {"dbMpy3", FpFault::Overflow, 1e300, 1e300},
    {"Sub_S_3", FpFault::Overflow, -3e38, 3e38, kLast},
    {"Mpy_D_1", FpFault::Overflow, 1e300, 1e300, kLast},
    {"dbMpy3", FpFault::Overflow, 1e300, 1e300, kLast},
};

Workspace fault_inputs(const FaultCase& c) {
  Workspace w(kElements);
  const double second[kElements] = {1, 2, 5, 3, 4};
  w.f.scalar = static_cast<float>(c.first);
  w.d.scalar = c.first;
  for (int i = 0; i < kElements; ++i) {
    const double first = i == c.faulting ? c.first : 1.0;
    const double other = i == c.faulting ? c.second : second[i];
    w.f.first[i] = static_cast<float>(first);
    w.d.first[i] = first;
    w.f.second[i] = static_cast<float>(other);
    w.d.second[i] = other;
  }
  return w;
}

TEST(ArithmeticFaultTest, CompiledLoopsFaultAtTheElementThatRaises) {
  FpuStateRestorer restore;
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    set_control_word(kLinuxDefault);
    const ExportCall& call = export_call(c.name);
    const Workspace original = fault_inputs(c);

    Workspace masked = original;
    call.run(masked, kElements);

    Workspace faulted = original;
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { call.run(faulted, kElements); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, c.fault) << to_string(*fault);
    expect_stored_up_to(faulted, masked, original, c.faulting, kElements);
    if (faulted.cursor[1]) {  // the cursor exports stop where the stores stop
      EXPECT_EQ(faulted.cursor_advance(1), c.faulting);
      for (int k : {0, 2}) {
        if (faulted.cursor[k]) {
          EXPECT_EQ(faulted.cursor_advance(k), c.faulting);
        }
      }
    }
  }
}

TEST(ArithmeticFaultTest, SignallingNaNFaultsInNegation) {
  FpuStateRestorer restore;
  Workspace w(kElements);
  for (int i = 0; i < kElements; ++i) w.f.second[i] = static_cast<float>(i + 1);
  w.f.second[kFaulting] = std::bit_cast<float>(0x7FA00000u);
  const Workspace original = w;
  set_control_word(kUnmasked);
  const auto fault = run_catching_fault([&] { Negate_S(w.f.second.data(), kElements); });
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, FpFault::Invalid);
  EXPECT_EQ(w.f.second[0], -1.0f);
  EXPECT_EQ(w.f.second[1], -2.0f);
  for (int i = kFaulting; i < kElements; ++i) {
    EXPECT_EQ(bits(w.f.second[i]), bits(original.f.second[i])) << i;
  }
}

}  // namespace
}  // namespace korva::test
