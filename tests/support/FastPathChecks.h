// What the fast-path tests share: the control words and MXCSR states they
// compare a fast path with its exact path under, and the checks of what a
// call leaves its caller besides the stored values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/Fpu.h"

namespace korva::test {

inline constexpr std::uint16_t kReservedPrecision = 0x017F;
inline constexpr std::uint32_t kFlushTowardZero = 0xFFC0;  // FTZ, DAZ, toward zero, no flags
// FTZ alone and DAZ alone: a kernel that tests for them must see each.
inline constexpr std::uint32_t kFlushOnly = 0x9F80;
inline constexpr std::uint32_t kDenormalsAreZeroOnly = 0x1FC0;
inline constexpr std::uint32_t kAllUnmaskedMxcsr = 0x0000;
inline constexpr std::uint32_t kMxcsrStates[] = {kDefaultMxcsr,         kHostileMxcsr,
                                                 kFlushTowardZero,      kFlushOnly,
                                                 kDenormalsAreZeroOnly, kAllUnmaskedMxcsr};

inline std::vector<std::uint16_t> control_words() {
  std::vector<std::uint16_t> words(std::begin(kMaskedWords), std::end(kMaskedWords));
  words.push_back(kUnmasked);
  words.push_back(kReservedPrecision);
  // Denormal, underflow or inexact unmasked: the exact loop faults where a
  // fast path would raise nothing.
  for (std::uint16_t unmasked : {0x02, 0x10, 0x20}) words.push_back(kLinuxDefault & ~unmasked);
  return words;
}

inline std::string describe(const std::optional<FpFault>& fault) {
  return fault ? to_string(*fault) : "no fault";
}

// What a call left its caller: the fault it raised, the x87 exception flags
// (none to compare after a fault), MXCSR and the control word.
struct CallerState {
  std::optional<FpFault> fault;
  std::uint16_t flags;
  std::uint32_t mxcsr;
  std::uint16_t control_word;
};

// Runs call under the MXCSR state, with the control word and flags the test
// set; returns what it left. The control word is then the Linux default.
inline CallerState run_under_mxcsr(std::uint32_t mxcsr_state, const std::function<void()>& call) {
  std::uint32_t mxcsr_after = mxcsr_state;
  const auto fault = run_catching_fault([&] {
    set_mxcsr(mxcsr_state);
    call();
    mxcsr_after = mxcsr();
    set_mxcsr(kDefaultMxcsr);
  });
  const std::uint16_t flags = fault ? 0 : exception_flags();
  const std::uint16_t cw_after = control_word();
  set_control_word(kLinuxDefault);
  return {fault, flags, mxcsr_after, cw_after};
}

// "name layout count n under cw, MXCSR state", for failure messages.
inline std::string describe_case(const std::string& name, const std::string& layout,
                                 std::int32_t count, std::uint16_t cw, std::uint32_t mxcsr_state) {
  return name + " " + layout + " count " + std::to_string(count) + " under " + hex(cw) +
         ", MXCSR " + hex(mxcsr_state);
}

// The fast path faulted and flagged as the exact path did, and left MXCSR as
// the caller set it, the caller's control word and an empty x87 stack.
inline void expect_same_caller_state(const CallerState& fast,
                                     const std::optional<FpFault>& exact_fault,
                                     std::uint16_t exact_flags, std::uint16_t cw,
                                     std::uint32_t mxcsr_state, const std::string& where) {
  EXPECT_EQ(describe(fast.fault), describe(exact_fault)) << where;
  EXPECT_EQ(fast.mxcsr, mxcsr_state) << where;
  EXPECT_EQ(hex(fast.flags), hex(exact_flags)) << where;
  EXPECT_EQ(fast.control_word, cw | kReservedBit) << where;
  EXPECT_TRUE(x87_stack_empty()) << where;
}

}  // namespace korva::test
