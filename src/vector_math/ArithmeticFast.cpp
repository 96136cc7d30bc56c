// The dispatch of the arithmetic fast paths: the widest kernel set the
// process may use (ArithmeticKernels.h), the state checks of frame/FastPath.h,
// and the exact path for whatever a kernel leaves to it.
#include "vector_math/ArithmeticFast.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "frame/FastPath.h"
#include "frame/X87.h"
#include "vector_math/Arithmetic.h"
#include "vector_math/ArithmeticKernels.h"

namespace korva::vector_math {
namespace {

using simd::Checks;
using simd::Operands;
using simd::Operation;

const simd::KernelSet* pick_widest_kernels() {
  switch (fast::simd_width()) {
#if defined(__x86_64__)
    case fast::SimdWidth::Avx512:
      return &simd::avx512_kernels();
    case fast::SimdWidth::Avx2:
      return &simd::avx2_kernels();
#endif
    case fast::SimdWidth::Sse2:
      return &simd::sse2_kernels();
    default:
      return nullptr;
  }
}

// Picked as the library loads, so that a call reads a plain pointer (null,
// the exact paths, until then).
const simd::KernelSet* const widest = pick_widest_kernels();

const simd::KernelSet* widest_kernels() { return widest; }

template <class Op>
constexpr Operation operation_of() {
  if constexpr (std::is_same_v<Op, Multiply>) return Operation::Multiply;
  if constexpr (std::is_same_v<Op, Add> || std::is_same_v<Op, AddTo>) return Operation::Add;
  if constexpr (std::is_same_v<Op, SubtractFrom>) return Operation::SubtractFrom;
  if constexpr (std::is_same_v<Op, NegatedQuotient>) return Operation::NegatedQuotient;
  if constexpr (std::is_same_v<Op, NegatedProduct>) return Operation::NegatedProduct;
  if constexpr (std::is_same_v<Op, Negate>) return Operation::Negate;
}

// The steps a compiled loop's kernel starts with between reads of the MXCSR
// flags, carried from one call to the next: a read waits for the work in
// flight, which on a short vector costs more than its arithmetic, so a call
// whose data went through clean leaves the next one the longest interval,
// and one whose data raised a flag leaves it short. Process-wide and only a
// hint: what a call stores and raises does not depend on it.
std::atomic<int32> first_read_interval{1};

// A kernel that, resumed after an exact run, stores fewer than kCleanStretch
// elements before it leaves work to the exact path again has met data that
// keep sending it back (NaNs, infinities, tiny results every few steps):
// each return costs the work it threw away and a new start, which there cost
// more than the exact loop alone (measured here, where the returns came
// every 100 elements; at every 300 the two were even). The exact runs then
// go on past what it left them, twice as far each time, up to
// kLongestExtension, until it stores more again. The exact path stores and
// raises the same for any split of the elements.
constexpr int32 kCleanStretch = 128;
constexpr int32 kFirstExtension = 128;
constexpr int32 kLongestExtension = 4096;

// Kernel, then the exact path for what it leaves, until the end. A kernel
// that stored inexact results raises the x87 inexact flag before the exact
// path runs, as the exact loop's earlier elements would have.
template <class T, class Exact>
void run(simd::Kernel<T> kernel, const Operands<T>& operands, int32 count, std::uint16_t cw,
         Exact exact) {
  const std::uint32_t mxcsr = fast::sse_control(cw);
  const int32 interval = first_read_interval.load(std::memory_order_relaxed);
  simd::Progress progress{0, 0, false, interval};
  int32 extension = 0;
  for (int32 i = 0; i < count;) {
    kernel(operands, i, count, mxcsr, progress);
    if (progress.inexact) fast::raise_x87_inexact();
    if (progress.exact == 0) break;
    const bool soon = i > 0 && progress.next - i < kCleanStretch;
    extension = !soon            ? 0
                : extension == 0 ? kFirstExtension
                                 : std::min(2 * extension, kLongestExtension);
    const int32 n = std::min(progress.exact + extension, count - progress.next);
    exact(progress.next, n);
    i = progress.next + n;
  }
  // Only a change is stored, so that callers on many threads share the line.
  if (progress.read_interval != interval) {
    first_read_interval.store(progress.read_interval, std::memory_order_relaxed);
  }
}

template <class T>
const simd::Kernels<T>& kernels_over(const simd::KernelSet& set) {
  if constexpr (sizeof(T) == 4) {
    return set.float32s;
  } else {
    return set.float64s;
  }
}

// The kernel a compiled loop over T runs for op under cw, or null.
template <class T>
simd::Kernel<T> loop_kernel(std::uint16_t cw, Operation op) {
  const simd::KernelSet* set = widest_kernels();
  if (!set) return nullptr;
  switch (fast::compiled_loop_path<T>(cw)) {
    case fast::LoopPath::Checked:
      return kernels_over<T>(*set).at(Checks::FlagsAndRange, op);
    case fast::LoopPath::CheckedWithMidpoints:
      return kernels_over<T>(*set).at(Checks::FlagsRangeAndMidpoints, op);
    default:
      return nullptr;
  }
}

// The kernel a guarded float32 sum or product runs under its kernel word, or
// null.
simd::Kernel<float32> guarded_kernel(std::uint16_t kernel_word, Operation op) {
  const simd::KernelSet* set = widest_kernels();
  if (!set || !fast::guarded_float32_fast(kernel_word)) return nullptr;
  return set->float32s.at(fast::tiny_float32_results_differ(kernel_word)
                              ? Checks::NanOperandsAndTinyResults
                              : Checks::NanOperands,
                          op);
}

}  // namespace

template <class Op>
void guarded_combine(const float32* a, const float32* b, float32* dest, int32 count, Op op,
                     FpuGuard& guard) {
  const simd::Kernel<float32> kernel = guarded_kernel(guard.kernel_word(), operation_of<Op>());
  if (kernel && fast::same_or_apart(a, dest, count) && fast::same_or_apart(b, dest, count)) {
    run(kernel, Operands<float32>{a, false, b, dest, true}, count, guard.kernel_word(),
        [&](int32 at, int32 n) {
          guard.enter();
          combine<kGuardedKernel>(a + at, b + at, dest + at, n, op);
        });
  } else {
    guard.enter();
    combine<kGuardedKernel>(a, b, dest, count, op);
  }
}

template <class Op>
void guarded_transform(const float32& scalar, float32* vector, int32 count, Op op,
                       FpuGuard& guard) {
  const simd::Kernel<float32> kernel = guarded_kernel(guard.kernel_word(), operation_of<Op>());
  if (kernel && count > 0) {
    run(kernel, Operands<float32>{&scalar, true, vector, vector}, count, guard.kernel_word(),
        [&](int32 at, int32 n) {
          guard.enter();
          transform<kGuardedKernel>(vector + at, n, with_first(scalar, op));
        });
  } else {
    guard.enter();
    transform<kGuardedKernel>(vector, count, with_first(scalar, op));
  }
}

template void guarded_combine(const float32*, const float32*, float32*, int32, Multiply, FpuGuard&);
template void guarded_combine(const float32*, const float32*, float32*, int32, Add, FpuGuard&);
template void guarded_combine(const float32*, const float32*, float32*, int32, AddTo, FpuGuard&);
template void guarded_transform(const float32&, float32*, int32, Multiply, FpuGuard&);
template void guarded_transform(const float32&, float32*, int32, Add, FpuGuard&);

template <class T, class Op>
void loop_combine(const T* a, const T* b, T* dest, int32 count, Op op) {
  const std::uint16_t cw = x87::control_word();
  const simd::Kernel<T> kernel = count > 0 ? loop_kernel<T>(cw, operation_of<Op>()) : nullptr;
  if (kernel && fast::same_or_apart(a, dest, count) && fast::same_or_apart(b, dest, count)) {
    run(kernel, Operands<T>{a, false, b, dest, x87::masks_every_exception(cw)}, count, cw,
        [&](int32 at, int32 n) { combine<kCompiledLoop>(a + at, b + at, dest + at, n, op); });
  } else {
    combine<kCompiledLoop>(a, b, dest, count, op);
  }
}

template <class T, class Op>
void loop_transform(const T& scalar, T* vector, int32 count, Op op) {
  const std::uint16_t cw = x87::control_word();
  const simd::Kernel<T> kernel = count > 0 ? loop_kernel<T>(cw, operation_of<Op>()) : nullptr;
  if (kernel) {
    run(kernel, Operands<T>{&scalar, true, vector, vector}, count, cw, [&](int32 at, int32 n) {
      transform<kCompiledLoop>(vector + at, n, with_first(scalar, op));
    });
  } else {
    transform<kCompiledLoop>(vector, count, with_first(scalar, op));
  }
}

void loop_negate(float32* vector, int32 count) {
  const std::uint16_t cw = x87::control_word();
  const simd::Kernel<float32> kernel =
      count > 0 ? loop_kernel<float32>(cw, Operation::Negate) : nullptr;
  if (kernel) {
    run(kernel, Operands<float32>{nullptr, true, vector, vector}, count, cw,
        [&](int32 at, int32 n) { transform<kCompiledLoop>(vector + at, n, Negate{}); });
  } else {
    transform<kCompiledLoop>(vector, count, Negate{});
  }
}

template void loop_combine(const float32*, const float32*, float32*, int32, SubtractFrom);
template void loop_combine(const float64*, const float64*, float64*, int32, Multiply);
template void loop_combine(const float64*, const float64*, float64*, int32, Add);
template void loop_combine(const float64*, const float64*, float64*, int32, AddTo);
template void loop_transform(const float32&, float32*, int32, SubtractFrom);
template void loop_transform(const float32&, float32*, int32, NegatedQuotient);
template void loop_transform(const float32&, float32*, int32, NegatedProduct);
template void loop_transform(const float64&, float64*, int32, Multiply);
template void loop_transform(const float64&, float64*, int32, Add);

// The cursor variable moves one element per element; the exact loop reads it
// anew each time, so it is set where the exact path takes over, and at the end.
void loop_multiply_at_cursor(const float64& scale, float64** cursor, int32 count) {
  const std::uint16_t cw = x87::control_word();
  const simd::Kernel<float64> kernel =
      count > 0 ? loop_kernel<float64>(cw, Operation::Multiply) : nullptr;
  float64* const start = kernel ? *cursor : nullptr;
  if (kernel && fast::outside(cursor, start, count)) {
    run(kernel, Operands<float64>{&scale, true, start, start}, count, cw, [&](int32 at, int32 n) {
      *cursor = start + at;
      multiply_at_cursor<kCompiledLoop>(scale, cursor, n);
    });
    *cursor = start + count;
  } else {
    multiply_at_cursor<kCompiledLoop>(scale, cursor, count);
  }
}

// The three variables may be one and the same: each ends one element further
// on per element, so setting them in the exact loop's order gives its values.
void loop_multiply_at_cursors(float64** cursor_a, float64** cursor_b, float64** cursor_dest,
                              int32 count) {
  const std::uint16_t cw = x87::control_word();
  const simd::Kernel<float64> kernel =
      count > 0 ? loop_kernel<float64>(cw, Operation::Multiply) : nullptr;
  if (kernel) {
    float64* const a = *cursor_a;
    float64* const b = *cursor_b;
    float64* const dest = *cursor_dest;
    const auto outside_all = [&](float64** variable) {
      return fast::outside(variable, a, count) && fast::outside(variable, b, count) &&
             fast::outside(variable, dest, count);
    };
    const auto move_to = [&](int32 at) {
      *cursor_dest = dest + at;
      *cursor_a = a + at;
      *cursor_b = b + at;
    };
    if (outside_all(cursor_a) && outside_all(cursor_b) && outside_all(cursor_dest) &&
        fast::same_or_apart(a, dest, count) && fast::same_or_apart(b, dest, count)) {
      run(kernel, Operands<float64>{a, false, b, dest, x87::masks_every_exception(cw)}, count, cw,
          [&](int32 at, int32 n) {
            move_to(at);
            multiply_at_cursors<kCompiledLoop>(cursor_a, cursor_b, cursor_dest, n);
          });
      move_to(count);
      return;
    }
  }
  multiply_at_cursors<kCompiledLoop>(cursor_a, cursor_b, cursor_dest, count);
}

void multiply_int16(const int16* a, const int16* b, int16* dest, int32 count) {
  const simd::KernelSet* set = widest_kernels();
  if (set && fast::same_or_apart(a, dest, count) && fast::same_or_apart(b, dest, count)) {
    set->int16_products(a, false, b, dest, count);
  } else {
    combine<kCompiledLoop>(a, b, dest, count, Multiply{});
  }
}

void multiply_int16(int16 scale, int16* vector, int32 count) {
  const simd::KernelSet* set = widest_kernels();
  if (set && count > 0) {
    set->int16_products(&scale, true, vector, vector, count);
  } else {
    transform<kCompiledLoop>(vector, count, with_first(scale, Multiply{}));
  }
}

}  // namespace korva::vector_math
