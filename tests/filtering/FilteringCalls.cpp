// The filtering exports on a Workspace. Each vector has 16 elements; an
// export that needs more vectors than a type has takes halves of them, and
// counts are mapped so that no call reaches past the 16 elements.
#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

constexpr int kHalf = 8;  // the second half of a 16-element vector

// Complex operands from halves: A = first, B = second, the result = dest.
template <class T, class Product>
void run_product_3(Operands<T>& o, std::int32_t n, Product product) {
  product(o.first.data(), o.first.data() + kHalf, o.second.data(), o.second.data() + kHalf,
          o.dest.data(), o.dest.data() + kHalf, n / 2);
}
template <class T, class Product>
void run_product_2(Operands<T>& o, std::int32_t n, Product product) {
  product(o.first.data(), o.first.data() + kHalf, o.second.data(), o.second.data() + kHalf, n / 2);
}

// Eight taps (h = 4): n / 2 outputs read up to 15 inputs; Hilbert_S_2's
// products go to the second half of dest.
template <class T, class Hilbert>
void run_hilbert(Operands<T>& o, std::int32_t n, Hilbert hilbert) {
  hilbert(o.first.data(), o.second.data(), o.dest.data(), 8, n / 2);
}

// Four taps (h = 2): a buffer of 4 + n / 2 in first, the history and the taps
// in the halves of second, delayed and quadrature outputs in those of dest.
template <class T, class Stream>
void run_stream(Operands<T>& o, std::int32_t n, Stream stream) {
  stream(o.first.data(), o.dest.data(), o.dest.data() + kHalf, o.second.data(),
         o.second.data() + kHalf, 4, n / 2);
}

}  // namespace

const std::vector<ExportCall>& filtering_calls() {
  static const std::vector<ExportCall> calls = {
      // The designs write at a count of 0 (a centre tap, a one-tap band-stop):
      // their own tests check what they do at small counts.
      {"CalcBPFilterCoeffs", false,
       [](Workspace& w, std::int32_t n) {
         CalcBPFilterCoeffs(n, w.d.dest.data(), w.d.second[0], w.d.scalar, n % 2);
       },
       ZeroCount::OwnRule},
      {"CalcBSFilterCoeffs", false,
       [](Workspace& w, std::int32_t n) {
         CalcBSFilterCoeffs(n > 0 ? n - 1 : n, w.d.dest.data(), w.f.dest.data(), w.d.first.data(),
                            w.d.second[1], w.d.second[0], 0);
       },
       ZeroCount::OwnRule},
      {"CalcWindowCoeffs_D", false,
       [](Workspace& w, std::int32_t n) {
         for (std::int32_t type = 0; type < 4; ++type) {
           CalcWindowCoeffs_D(n, w.d.dest.data(), type);
         }
       }},
      {"Filter_S_Cart_2", false,
       [](Workspace& w, std::int32_t n) { run_product_3(w.f, n, Filter_S_Cart_2); }},
      {"Convolve_Cart_S_3", false,
       [](Workspace& w, std::int32_t n) { run_product_3(w.f, n, Convolve_Cart_S_3); }},
      {"Convolve_Cart_D_3", false,
       [](Workspace& w, std::int32_t n) { run_product_3(w.d, n, Convolve_Cart_D_3); }},
      {"Filter_S_Cart_1", false,
       [](Workspace& w, std::int32_t n) { run_product_2(w.f, n, Filter_S_Cart_1); }},
      {"Convolve_Cart_S_2", true,
       [](Workspace& w, std::int32_t n) { run_product_2(w.f, n, Convolve_Cart_S_2); }},
      {"Convolve_Cart_D_2", false,
       [](Workspace& w, std::int32_t n) { run_product_2(w.d, n, Convolve_Cart_D_2); }},
      // Four taps in the first half of second, the work vector in its second.
      {"FIR_S_2", false,
       [](Workspace& w, std::int32_t n) {
         FIR_S_2(w.f.first.data(), w.f.second.data(), w.f.dest.data(), w.f.second.data() + kHalf, 4,
                 n / 2);
       }},
      // Four tap pairs and n / 4 samples: 14 input elements at most.
      {"FIRI_S_2", false,
       [](Workspace& w, std::int32_t n) {
         FIRI_S_2(w.f.first.data(), w.f.second.data(), w.f.dest.data(), 8,
                  static_cast<std::uint32_t>(n / 2));
       }},
      {"FIRQ_S_2", false,
       [](Workspace& w, std::int32_t n) {
         FIRQ_S_2(w.f.first.data(), w.f.second.data(), w.f.dest.data(), 8,
                  static_cast<std::uint32_t>(n / 2));
       }},
      {"Hilbert_S_2", false,
       [](Workspace& w, std::int32_t n) {
         Hilbert_S_2(w.f.first.data(), w.f.second.data(), w.f.dest.data() + kHalf, w.f.dest.data(),
                     8, n / 2);
       }},
      {"sHilbert", false, [](Workspace& w, std::int32_t n) { run_hilbert(w.f, n, sHilbert); }},
      {"dHilbert", false, [](Workspace& w, std::int32_t n) { run_hilbert(w.d, n, dHilbert); }},
      // A count of 0 still copies the history into the buffer.
      {"HilbertTransform_S_2", false,
       [](Workspace& w, std::int32_t n) { run_stream(w.f, n, HilbertTransform_S_2); },
       ZeroCount::OwnRule},
      {"HilbertTransform_D_2", false,
       [](Workspace& w, std::int32_t n) { run_stream(w.d, n, HilbertTransform_D_2); },
       ZeroCount::OwnRule},
  };
  return calls;
}

}  // namespace korva::test
