// The arithmetic fast-path kernels in AVX2 (with FMA).
#include "frame/SimdAvx2.h"
#include "vector_math/ArithmeticBlocks.h"

namespace korva::vector_math::simd {

const KernelSet& avx2_kernels() { return kernel_set<korva::simd::Avx2>; }

}  // namespace korva::vector_math::simd
