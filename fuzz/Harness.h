// The fuzz harness shared by every family's target: the input chooses an
// export, the caller's control word, MXCSR, the module control word, the
// counts and parameters, where each vector sits against an inaccessible page
// and the bit patterns of its elements. Each call runs twice, under the
// default MXCSR and under the chosen one, and the checks after it hold for
// every export (see Harness.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "support/PageBuffer.h"

namespace korva::fuzz {

// The fuzz input, read front to back; past its end every byte reads as 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <class T>
  T raw() {
    std::uint8_t b[sizeof(T)];
    for (auto& x : b) x = byte();
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
  }
  std::size_t position() const { return pos_; }
  void rewind(std::size_t pos) { pos_ = pos; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// One vector of a call: its elements end where an inaccessible page begins
// (or start right after one), with guard bytes on the other side.
struct Operand {
  std::unique_ptr<test::PageRegion> region;
  unsigned char* data;
  std::size_t bytes;
  unsigned char* area;  // the elements and the guard bytes around them
  std::size_t area_bytes;
  bool read_only;
  std::vector<unsigned char> before;  // the elements as passed, for read-only operands
};

// The arguments of one call, drawn from the input. Vector sizes are what the
// export's arguments describe, so touching one element more faults.
class Call {
 public:
  explicit Call(Input& in) : in_(in) {}

  // A count: mostly small, sometimes larger, often a bad one (0, negative,
  // the most negative, one whose low 16 bits are small).
  std::int32_t count(std::int32_t typical);
  // The same, but never above `typical`: for a count that multiplies another
  // (taps, rows), so the work and the vectors stay small.
  std::int32_t short_count(std::int32_t typical) {
    const std::int32_t n = count(typical);
    return n > typical ? n % (typical + 1) : n;
  }
  // A parameter in lo ... hi.
  std::int32_t in_range(std::int32_t lo, std::int32_t hi);
  std::uint8_t byte() { return in_.byte(); }

  // A scalar of the element type: a special value or raw bits.
  template <class T>
  T scalar() {
    const std::uint64_t pattern = element_pattern(sizeof(T), in_.byte());
    T v;
    std::memcpy(&v, &pattern, sizeof v);
    return v;
  }
  // Vectors of n elements (n < 0 counts as 0) that the export only reads,
  // or may write.
  template <class T>
  const T* in(std::int64_t n) {
    return reinterpret_cast<const T*>(place(n, sizeof(T), true));
  }
  template <class T>
  T* out(std::int64_t n) {
    return reinterpret_cast<T*>(place(n, sizeof(T), false));
  }

  // The last vector, filled by the caller after it was placed, is one the
  // export only reads.
  void seal_last() {
    Operand& o = operands_.back();
    o.read_only = true;
    o.before.assign(o.data, o.data + o.bytes);
  }

  const std::vector<Operand>& operands() const { return operands_; }

 private:
  unsigned char* place(std::int64_t n, std::size_t element_size, bool read_only);
  // A bit pattern of the given size: a special value of the type (by the
  // selector's low bits) or, for high selectors, raw input bits.
  std::uint64_t element_pattern(std::size_t size, std::uint8_t selector);

  Input& in_;
  std::vector<Operand> operands_;
};

// The bits of a result, for comparing two runs.
template <class R>
std::uint64_t result(R r) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &r, sizeof r);
  return bits;
}

// n as a footprint: counts below 0 describe no elements.
inline std::int64_t span(std::int64_t n) { return n > 0 ? n : 0; }

// How an export runs: a compiled loop under the caller's word; a guarded
// kernel; or set-up work under the caller's word (which may fault where it
// unmasks an exception) and then a guarded kernel.
enum Kind { kCompiled, kGuarded, kSetUpThenGuarded };

struct Export {
  const char* name;
  Kind kind;
  std::uint64_t (*call)(Call&);
  // The export's exact path, where it has a faster one: drawn like `call`, it
  // must store the same bits, return the same result, raise the same fault
  // and, for a compiled loop, leave the same x87 flags.
  std::uint64_t (*exact)(Call&) = nullptr;
};

// The family's table, defined by each target.
std::span<const Export> family_exports();

// Called before each of the two runs, so both start from the same module
// state; a family with state of its own (the DDS) defines it.
void reset_family_state();

}  // namespace korva::fuzz
