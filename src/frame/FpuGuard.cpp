/*
 * Holds the module word and refreshes it on loader notifications.
 */
#include "frame/FpuGuard.h"

namespace korva {

constinit std::atomic<std::uint16_t> module_control_word{kInitialModuleControlWord};

void on_loader_notification(bool process_attach) {
  const std::uint16_t cw = x87::control_word();
  module_control_word.store(cw, std::memory_order_relaxed);
  if (process_attach) {
    // Resetting loses the control word, hence the earlier read.
    x87::reset();
    x87::set_control_word(cw);
  }
}

}  // namespace korva
