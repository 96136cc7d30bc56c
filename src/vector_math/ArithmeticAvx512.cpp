// The arithmetic fast-path kernels in AVX-512.
#include "frame/SimdAvx512.h"
#include "vector_math/ArithmeticBlocks.h"

namespace korva::vector_math::simd {

const KernelSet& avx512_kernels() { return kernel_set<korva::simd::Avx512>; }

}  // namespace korva::vector_math::simd
