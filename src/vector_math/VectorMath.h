// The vector arithmetic families.
#pragma once

#include "vector_math/Arithmetic.h"
