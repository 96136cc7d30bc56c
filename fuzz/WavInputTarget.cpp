// The receiver's WAV input: the fuzz input is the file (after one byte that
// picks the block size). Opening and reading it to the end gives samples or a
// clear InputError; anything else (a crash, another exception, a read past a
// block) is a finding.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Input.h"

namespace {

// The file lives in memory, reached by path like any other.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("korva-fuzz.wav", 0)) {
    if (fd_ < 0 || write(fd_, data, size) != static_cast<ssize_t>(size)) std::abort();
  }
  ~MemoryFile() { close(fd_); }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 64 * 37;
  const MemoryFile file(data + 1, size - 1);
  try {
    const auto input = receiver::open_wav(file.path());
    // A guard sample after each block shows a read that delivers more than asked.
    constexpr std::uint32_t kGuard = 0x7FA5A5A5;
    std::vector<std::uint32_t> i(block + 1), q(block + 1);
    std::int64_t total = 0;
    for (;;) {
      i[block] = q[block] = kGuard;
      const std::size_t n = input->read(reinterpret_cast<float*>(i.data()),
                                        reinterpret_cast<float*>(q.data()), block);
      if (n > block || i[block] != kGuard || q[block] != kGuard) std::abort();
      if (n == 0) break;
      total += static_cast<std::int64_t>(n);
      if (total > input->frames()) std::abort();  // more samples than the header promised
    }
  } catch (const receiver::InputError& e) {
    if (std::string(e.what()).empty()) std::abort();
  }
  return 0;
}
