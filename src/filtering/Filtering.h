// Filter and window design, products of spectra, FIR filters and Hilbert transformers.
#pragma once

#include "filtering/Design.h"
#include "filtering/Fir.h"
#include "filtering/Hilbert.h"
#include "filtering/SpectrumProducts.h"
