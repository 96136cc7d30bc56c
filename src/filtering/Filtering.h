// Filter and window design, products of spectra, FIR filters and Hilbert transformers.
#pragma once

#include "filtering/ComplexProducts.h"
#include "filtering/Design.h"
#include "filtering/Fir.h"
#include "filtering/Hilbert.h"

namespace korva::filtering {

// Compiled loops wait for the FPU after every store, guarded kernels do not.
inline constexpr x87::Sync kLoop = x87::Sync::PerElement;
inline constexpr x87::Sync kKernel = x87::Sync::None;

}  // namespace korva::filtering
