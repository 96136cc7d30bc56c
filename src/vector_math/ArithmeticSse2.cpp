// The arithmetic fast-path kernels in SSE2.
#include "frame/SimdSse2.h"
#include "vector_math/ArithmeticBlocks.h"

namespace korva::vector_math::simd {

const KernelSet& sse2_kernels() { return kernel_set<korva::simd::Sse2>; }

}  // namespace korva::vector_math::simd
