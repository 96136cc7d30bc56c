// The FPU guard around hand-coded kernels, and the module control word it
// derives the kernel's control word from.
#pragma once

#include <atomic>
#include <cstdint>

#include "frame/X87.h"

namespace korva {

// Process-wide, initially 0x1332. Guard entries and exits and loader
// notifications overwrite it; its value decides the precision and rounding of
// the next kernel, whichever thread that runs on. Relaxed: each access is a
// plain load or store, as before, but concurrent calls are no data race.
extern std::atomic<std::uint16_t> module_control_word;

inline constexpr std::uint16_t kInitialModuleControlWord = 0x1332;

// Runs a kernel with every exception masked and the module word's precision
// and rounding; on exit the caller's control word is back in force, no
// exception flag is left set (not even one the caller had before), and the
// module word holds the caller's word.
//
// A guard made OnDemand leaves the unit alone until the kernel calls enter()
// before its first x87 instruction: a kernel that finishes on SIMD alone
// never loads the kernel word, which costs more than a short kernel where it
// changes the exception masks (a caller running 0x1332). The visible steps
// are the same: the module word, and the flags cleared at the exit.
class FpuGuard {
 public:
  enum OnDemand { kOnDemand };

  FpuGuard() : FpuGuard(kOnDemand) { enter(); }
  explicit FpuGuard(OnDemand)
      : saved_(x87::control_word()),
        kernel_word_((module_control_word.load(std::memory_order_relaxed) & 0xFFC0) |
                     x87::kAllExceptionsMasked) {
    module_control_word.store(kernel_word_, std::memory_order_relaxed);
  }
  ~FpuGuard() {
    module_control_word.store(saved_, std::memory_order_relaxed);
    if (entered_ && caller_unmasks()) {
      caller_environment_.status &= ~x87::kExceptionStatusBits;
      x87::load_environment(caller_environment_);
      return;
    }
    x87::clear_exceptions();
    if (entered_) x87::set_control_word(saved_);
  }
  FpuGuard(const FpuGuard&) = delete;
  FpuGuard& operator=(const FpuGuard&) = delete;

  // The word the kernel runs under, in force once entered.
  std::uint16_t kernel_word() const { return kernel_word_; }
  // Under a caller's word that unmasks exceptions, the masks change twice:
  // through the environment, which the exit loads back with no flag set
  // (the stack is empty again, as on entry).
  void enter() {
    if (entered_) return;
    entered_ = true;
    if (caller_unmasks()) {
      x87::save_environment_and_mask(caller_environment_);
      x87::clear_exceptions_if_any(caller_environment_.status);
    } else {
      x87::clear_exceptions();
    }
    x87::set_control_word(kernel_word_);
  }

 private:
  bool caller_unmasks() const { return !x87::masks_every_exception(saved_); }

  const std::uint16_t saved_;
  const std::uint16_t kernel_word_;
  bool entered_ = false;
  x87::Environment caller_environment_;
};

template <class Kernel>
inline void guarded(Kernel&& kernel) {
  FpuGuard guard;
  kernel();
}

// What the loader's entry-point notifications do: take the calling thread's
// control word as the module word; at process attach also reinitialise that
// thread's FPU and give it its own control word back.
void on_loader_notification(bool process_attach);

}  // namespace korva
