// Where the samples come from: the embedded band or a WAV file, delivered as
// blocks of float I and Q at full scale 1.0, split and converted by the library.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Band.h"

namespace receiver {

// An input the receiver cannot use; the message says why.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Input {
 public:
  virtual ~Input() = default;
  double rate() const { return rate_; }
  // True for I/Q (two channels), false for real samples (Q stays 0).
  bool complex() const { return complex_; }
  std::int64_t frames() const { return frames_; }
  const std::string& description() const { return description_; }
  // Fills up to `count` samples of i and q (each with room for `count`);
  // returns how many it delivered, 0 at the end.
  virtual std::size_t read(float* i, float* q, std::size_t count) = 0;

 protected:
  double rate_ = 0;
  bool complex_ = true;
  std::int64_t frames_ = 0;
  std::string description_;
};

std::unique_ptr<Input> open_band(const Band& band);
// Throws InputError for a file that is missing, not a WAV file, truncated,
// empty or of more than two channels.
std::unique_ptr<Input> open_wav(const std::string& path);

}  // namespace receiver
