// The vector arithmetic families.
#pragma once

#include "vector_math/Arithmetic.h"
#include "vector_math/ElementWise.h"
#include "vector_math/Extremes.h"
#include "vector_math/Sums.h"
