// Vectors placed against an inaccessible page, so that touching one element
// outside them faults at once instead of landing in guard elements: the last
// element ends where the page begins, or the first starts right after it.
#pragma once

#include <cstddef>
#include <cstring>

namespace korva::test {

enum class PageEdge { End, Start };

// Whole pages of read-write memory with one inaccessible page after them
// (PageEdge::End) or before them (PageEdge::Start).
class PageRegion {
 public:
  PageRegion(std::size_t bytes, PageEdge edge);
  ~PageRegion();
  PageRegion(const PageRegion&) = delete;
  PageRegion& operator=(const PageRegion&) = delete;
  PageRegion(PageRegion&& other) noexcept;
  PageRegion& operator=(PageRegion&&) = delete;

  // The first usable byte for `bytes` bytes against the edge.
  unsigned char* place(std::size_t bytes) const;

 private:
  unsigned char* base_ = nullptr;  // the whole mapping, guard page included
  std::size_t mapped_ = 0;
  unsigned char* usable_ = nullptr;  // the read-write pages
  std::size_t usable_bytes_ = 0;
  PageEdge edge_;
};

template <class T>
class PageBuffer {
 public:
  PageBuffer(std::size_t size, PageEdge edge)
      : region_(size * sizeof(T), edge),
        data_(reinterpret_cast<T*>(region_.place(size * sizeof(T)))),
        size_(size) {}

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  // Fills the elements from bytes, so no value passes through the x87 unit.
  void fill_bytes(const void* bytes) { std::memcpy(data_, bytes, size_ * sizeof(T)); }

 private:
  PageRegion region_;
  T* data_;
  std::size_t size_;
};

}  // namespace korva::test
