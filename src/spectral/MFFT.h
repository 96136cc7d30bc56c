// The transforms and the spectrum conversions.
#pragma once

#include "spectral/ComplexFft.h"
#include "spectral/RealFft.h"
#include "spectral/SpectrumConversion.h"
