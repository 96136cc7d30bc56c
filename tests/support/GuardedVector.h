// A vector with guard elements on both sides, to show that a function writes
// nothing outside the elements its arguments describe.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace korva::test {

template <class T>
class GuardedVector {
 public:
  static constexpr std::size_t kGuard = 4;

  explicit GuardedVector(std::size_t size) : storage_(size + 2 * kGuard) {
    std::memset(storage_.data(), kGuardByte, storage_.size() * sizeof(T));
  }
  GuardedVector(std::initializer_list<T> values) : GuardedVector(values.size()) {
    std::size_t i = 0;
    for (T v : values) (*this)[i++] = v;
  }

  T* data() { return storage_.data() + kGuard; }
  const T* data() const { return storage_.data() + kGuard; }
  std::size_t size() const { return storage_.size() - 2 * kGuard; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }

  bool guards_intact() const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(storage_.data());
    const std::size_t guard_bytes = kGuard * sizeof(T);
    const std::size_t tail = (kGuard + size()) * sizeof(T);
    for (std::size_t i = 0; i < guard_bytes; ++i) {
      if (bytes[i] != kGuardByte || bytes[tail + i] != kGuardByte) return false;
    }
    return true;
  }
  // Byte-wise equality of the described elements, so NaNs and signed zeros
  // compare by their bits.
  bool same_bits(const GuardedVector& other) const {
    return size() == other.size() && std::memcmp(data(), other.data(), size() * sizeof(T)) == 0;
  }

 private:
  static constexpr unsigned char kGuardByte = 0xA5;
  std::vector<T> storage_;
};

// The bit pattern of a value, for exact comparisons and readable failures.
template <class T>
auto bits(T v) {
  using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
  return std::bit_cast<U>(v);
}

}  // namespace korva::test
