// The FFT table and complex FFT exports on a Workspace. A count c gives the
// largest transform whose source and destination pairs fit in the halves of
// vectors 1 and 3: N = 2^L ≤ c/2, real parts in the first N elements,
// imaginary parts in the next N. Vector 2 holds the cosine table in front and
// the negated sine table from element N; the int32 vector 1 the bit-reversal
// table. Counts of 0 or less go to the transforms as N, with stages asked
// for, which must do nothing.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

constexpr std::int32_t kStagesForEmpty = 3;

struct Shape {
  std::int32_t n;
  std::int32_t log2n;
};

Shape shape_for(std::int32_t count) {
  if (count <= 0) return {count, kStagesForEmpty};
  const auto n = std::max<std::uint32_t>(1, std::bit_floor(static_cast<std::uint32_t>(count) / 2));
  return {static_cast<std::int32_t>(n), std::countr_zero(n)};
}

// Bits whose table has at most `count` entries; counts of 0 or less as they are.
std::int32_t bits_for(std::int32_t count) {
  if (count <= 0) return count;
  return std::bit_width(static_cast<std::uint32_t>(count)) - 1;
}

template <class T, class Fft>
void run_fft(Operands<T>& o, Workspace& w, std::int32_t count, Fft fft) {
  const Shape s = shape_for(count);
  if (s.n > 0) MakeReverseBitsLUT(w.i.first.data(), s.log2n);
  const std::int32_t offset = std::max(s.n, 1);
  fft(o.first.data(), o.first.data() + offset, o.dest.data(), o.dest.data() + offset, s.n, s.log2n,
      w.i.first.data(), o.second.data(), o.second.data() + offset);
}

// The fixed transforms take 2048 points whatever the count: the source is
// vector 1 repeated, and the first 8 bins (real, then imaginary parts) come
// back in vector 3.
template <class T, class Fft>
void run_fft_2048(Operands<T>& o, Fft fft) {
  std::vector<T> src_re(2048), src_im(2048), dst_re(2048), dst_im(2048);
  for (std::size_t i = 0; i < 2048; ++i) {
    std::memcpy(&src_re[i], &o.first[i % o.first.size()], sizeof(T));
    std::memcpy(&src_im[i], &o.first[(i + 5) % o.first.size()], sizeof(T));
  }
  fft(src_re.data(), src_im.data(), dst_re.data(), dst_im.data());
  const std::size_t bins = std::min<std::size_t>(8, o.dest.size() / 2);
  std::memcpy(o.dest.data(), dst_re.data(), bins * sizeof(T));
  std::memcpy(o.dest.data() + bins, dst_im.data(), bins * sizeof(T));
}

}  // namespace

const std::vector<ExportCall>& fft_calls() {
  static const std::vector<ExportCall> calls = {
      {"MakeReverseBitsLUT", false,
       [](Workspace& w, std::int32_t n) { MakeReverseBitsLUT(w.i.dest.data(), bits_for(n)); },
       ZeroCount::OwnRule},
      {"MakeSinCosLUT_S", false,
       [](Workspace& w, std::int32_t n) {
         MakeSinCosLUT_S(w.f.first.data(), w.f.dest.data(), n > 0 ? n - 1 : n);
       }},
      {"MakeSinCosLUT_D", false,
       [](Workspace& w, std::int32_t n) {
         MakeSinCosLUT_D(w.d.first.data(), w.d.dest.data(), n > 0 ? n - 1 : n);
       }},
      {"FFT_S_2", false, [](Workspace& w, std::int32_t n) { run_fft(w.f, w, n, FFT_S_2); }},
      {"FFT_D_2", false, [](Workspace& w, std::int32_t n) { run_fft(w.d, w, n, FFT_D_2); }},
      {"FFT_2048_S_2", false, [](Workspace& w, std::int32_t) { run_fft_2048(w.f, FFT_2048_S_2); },
       ZeroCount::OwnRule},
      {"FFT_2048_D_2", false, [](Workspace& w, std::int32_t) { run_fft_2048(w.d, FFT_2048_D_2); },
       ZeroCount::OwnRule},
  };
  return calls;
}

}  // namespace korva::test
