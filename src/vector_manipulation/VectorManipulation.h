// The vector manipulation families.
#pragma once

#include "vector_manipulation/Conversion.h"
#include "vector_manipulation/FillCopyShift.h"
#include "vector_manipulation/Interleave.h"
#include "vector_manipulation/SplitMerge.h"
