// Every export called on vectors sized exactly to what it may touch for a
// count, each against an inaccessible page: one element read or written
// outside faults at once. A call's count is the raw 32-bit argument; each
// entry maps it to the export's arguments and to the footprint of every
// vector it passes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "korva.h"
#include "support/PageBuffer.h"

namespace korva::test {

// The vectors of one call, all placed against the same kind of edge. A vector
// of no elements is the first byte of an inaccessible page, whichever the edge.
class EdgeArena {
 public:
  explicit EdgeArena(PageEdge edge) : edge_(edge) {}

  // n elements of moderate positive values (for integers 1 ... 7).
  template <class T>
  T* vec(std::int64_t n) {
    T* v = place<T>(n);
    for (std::int64_t i = 0; i < n; ++i) v[i] = static_cast<T>(fill_value(i));
    return v;
  }
  // n elements, left as the page gave them (zero bytes).
  template <class T>
  T* place(std::int64_t n) {
    const std::size_t bytes = n > 0 ? static_cast<std::size_t>(n) * sizeof(T) : 0;
    regions_.push_back(std::make_unique<PageRegion>(bytes, bytes ? edge_ : PageEdge::End));
    return reinterpret_cast<T*>(regions_.back()->place(bytes));
  }
  PageEdge edge() const { return edge_; }

 private:
  static double fill_value(std::int64_t i) { return 1.0 + static_cast<double>(i % 7); }
  PageEdge edge_;
  std::vector<std::unique_ptr<PageRegion>> regions_;
};

struct EdgeCall {
  const char* name;
  std::function<void(EdgeArena&, std::int32_t count)> run;
  // The largest count the standard list ends with: big enough to cross
  // several pages, small enough for exports whose work grows faster.
  std::int32_t large = 70000;
};

inline void PrintTo(const EdgeCall& call, std::ostream* os) { *os << call.name; }

// Footprints: elements of one vector an export may touch at count n.
inline std::int64_t each(std::int64_t n) { return n > 0 ? n : 0; }
inline std::int64_t pairs(std::int64_t n) { return 2 * each(n); }
inline std::int64_t one_more(std::int64_t n) { return n > 0 ? n + 1 : 0; }
inline std::int64_t untouched(std::int64_t) { return 0; }
using Footprint = std::int64_t (*)(std::int64_t);

// Whole blocks of b elements, `per_block` elements of this vector each.
template <int b, int per_block>
std::int64_t blocks(std::int64_t n) {
  return n > 0 ? n / b * per_block : 0;
}

// The scalar every plain call passes: moderate and nonzero in every type.
template <class T>
T plain_scalar() {
  return static_cast<T>(2);
}

namespace detail {

template <class Arg>
Arg plain_argument(EdgeArena& arena, const Footprint*& next, std::int32_t count, bool last) {
  if constexpr (std::is_pointer_v<Arg>) {
    using T = std::remove_const_t<std::remove_pointer_t<Arg>>;
    return arena.vec<T>((*next++)(count));
  } else if (last) {
    return static_cast<Arg>(count);
  } else {
    return plain_scalar<Arg>();
  }
}

template <class R, class... A, std::size_t... I>
void call_plain(R(KORVA_CALL* fn)(A...), EdgeArena& arena, const Footprint* footprints,
                std::int32_t count, std::index_sequence<I...>) {
  // Braced initialisation allocates the vectors in argument order.
  std::tuple<A...> args{plain_argument<A>(arena, footprints, count, I + 1 == sizeof...(A))...};
  fn(std::get<I>(args)...);
}

}  // namespace detail

// An export whose pointers are vectors with the given footprints, in order,
// whose last argument is the count and whose other arguments are scalars.
template <class R, class... A>
EdgeCall plain(const char* name, R(KORVA_CALL* fn)(A...), std::vector<Footprint> footprints,
               std::int32_t large = 70000) {
  return {name,
          [fn, footprints](EdgeArena& arena, std::int32_t count) {
            detail::call_plain(fn, arena, footprints.data(), count,
                               std::index_sequence_for<A...>{});
          },
          large};
}

// The export's name from the export itself, so the two cannot disagree.
#define KORVA_EDGE_PLAIN(name, ...) ::korva::test::plain(#name, name, __VA_ARGS__)

// One list a family.
std::vector<EdgeCall> arithmetic_edge_calls();
std::vector<EdgeCall> manipulation_edge_calls();
std::vector<EdgeCall> spectral_edge_calls();
std::vector<EdgeCall> filtering_edge_calls();
std::vector<EdgeCall> oscillator_edge_calls();

}  // namespace korva::test
