/*
 * Maps whole read-write pages plus one page that is then made inaccessible, through VirtualAlloc
 * on Windows and mmap elsewhere. The constructor fixes which side the guard page is on, place()
 * returns an address flush against it, and the destructor unmaps everything.
 */
#include "support/PageBuffer.h"

#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korva::test {
namespace {

std::size_t page_size() {
#ifdef _WIN32
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

}  // namespace

PageRegion::PageRegion(std::size_t bytes, PageEdge edge) : edge_(edge) {
  const std::size_t page = page_size();
  // Rounds up to whole pages: with 4096-byte pages, 40000 bytes become 40960. Zero stays zero, so
  // the next line raises it to one page.
  usable_bytes_ = (bytes + page - 1) / page * page;
  if (usable_bytes_ == 0) usable_bytes_ = page;
  mapped_ = usable_bytes_ + page;
#ifdef _WIN32
  void* p = VirtualAlloc(nullptr, mapped_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!p) throw std::runtime_error("VirtualAlloc failed");
  base_ = static_cast<unsigned char*>(p);
#else
  void* p = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
  base_ = static_cast<unsigned char*>(p);
#endif
  unsigned char* guard = edge == PageEdge::End ? base_ + usable_bytes_ : base_;
  usable_ = edge == PageEdge::End ? base_ : base_ + page;
#ifdef _WIN32
  // VirtualProtect fails without a valid pointer for the old protection.
  DWORD old;
  if (!VirtualProtect(guard, page, PAGE_NOACCESS, &old)) throw std::runtime_error("VirtualProtect");
#else
  if (mprotect(guard, page, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
#endif
}

// Nulling the source's base_ leaves one owner, so its destructor unmaps nothing.
PageRegion::PageRegion(PageRegion&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      mapped_(other.mapped_),
      usable_(other.usable_),
      usable_bytes_(other.usable_bytes_),
      edge_(other.edge_) {}

PageRegion::~PageRegion() {
  if (!base_) return;
#ifdef _WIN32
  // MEM_RELEASE requires size 0.
  VirtualFree(base_, 0, MEM_RELEASE);
#else
  munmap(base_, mapped_);
#endif
}

// Requires bytes <= usable_bytes_; with End, 12 bytes in a 4096-byte page start at offset 4084.
unsigned char* PageRegion::place(std::size_t bytes) const {
  return edge_ == PageEdge::End ? usable_ + usable_bytes_ - bytes : usable_;
}

}  // namespace korva::test
