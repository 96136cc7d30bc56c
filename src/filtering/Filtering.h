// Filter and window design, products of spectra, FIR filters and Hilbert transformers.
#pragma once
