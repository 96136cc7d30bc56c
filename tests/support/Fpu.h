// FPU state for tests: control and status words, MXCSR, the x87 register
// stack, and catching the floating-point exception a compiled loop raises.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korva::test {

// Control words the suite runs under. Bit 6 is reserved and reads back as 1.
inline constexpr std::uint16_t kLinuxDefault = 0x037F;     // 64-bit, nearest, all masked
inline constexpr std::uint16_t kWindowsDefault = 0x027F;   // 53-bit
inline constexpr std::uint16_t kSinglePrecision = 0x007F;  // 24-bit
inline constexpr std::uint16_t kTowardZero = 0x0F7F;       // 64-bit, chop
inline constexpr std::uint16_t kDown = 0x077F;             // 64-bit, toward -inf
inline constexpr std::uint16_t kUp53 = 0x0A7F;             // 53-bit, toward +inf
inline constexpr std::uint16_t kTowardZero24 = 0x0C7F;     // 24-bit, chop
inline constexpr std::uint16_t kUnmasked = 0x1332;  // invalid, zero-divide, overflow unmasked
inline constexpr std::uint16_t kReservedBit = 0x0040;

inline constexpr std::uint16_t kMaskedWords[] = {
    kLinuxDefault, kWindowsDefault, kSinglePrecision, kTowardZero, kDown, kUp53, kTowardZero24};

std::string hex(std::uint64_t v);

std::uint16_t control_word();
// Clears the exception flags first, so a word that unmasks an exception does
// not fire on a flag left from earlier work.
void set_control_word(std::uint16_t cw);
std::uint16_t status_word();
// The six exception flags of the status word.
inline std::uint16_t exception_flags() { return status_word() & 0x3F; }
inline constexpr std::uint16_t kOverflowFlag = 0x08;
inline constexpr std::uint16_t kPrecisionFlag = 0x20;
// Raises inexact and invalid with masked exceptions, leaving their flags set.
void raise_masked_flags();
void clear_fpu();  // fninit: empty stack, no flags, control word 0x037F
bool x87_stack_empty();

std::uint32_t mxcsr();
void set_mxcsr(std::uint32_t v);
// FTZ, DAZ, round toward zero, every exception masked, all sticky flags set.
inline constexpr std::uint32_t kHostileMxcsr = 0xFFFF;
inline constexpr std::uint32_t kDefaultMxcsr = 0x1F80;

// Restores the x87 control word and MXCSR a test changed.
class FpuStateRestorer {
 public:
  FpuStateRestorer();
  ~FpuStateRestorer();

 private:
  std::uint16_t cw_;
  std::uint32_t mxcsr_;
};

enum class FpFault { Invalid, ZeroDivide, Overflow, Other };
std::string to_string(FpFault f);

// Runs body; returns the floating-point exception it raised, if any: a signal
// on Linux, a structured exception caught by a frame handler on Windows. After
// a fault the FPU is reset and the control word and MXCSR restored.
std::optional<FpFault> run_catching_fault(const std::function<void()>& body);

}  // namespace korva::test
