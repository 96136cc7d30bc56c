#include "Input.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "korva.h"

namespace receiver {
namespace {

constexpr float kInt16Scale = 1.0f / 32768.0f;

// Interleaved int16 I/Q into two float vectors, scaled to full scale 1.0.
void split_int16(const std::int16_t* interleaved, float* i, float* q, std::size_t pairs) {
  // The count is in pairs, not single values. After scaling, -32768 becomes -1.0 and 16384 becomes
  // 0.5.
  const auto n = static_cast<std::int32_t>(pairs);
  sSplitVector(interleaved, i, q, n);
  Mpy_S_1(kInt16Scale, i, n);
  Mpy_S_1(kInt16Scale, q, n);
}

class BandInput : public Input {
 public:
  explicit BandInput(const Band& band) : band_(band) {
    rate_ = band.rate;
    frames_ = static_cast<std::int64_t>(band.interleaved.size() / 2);
    description_ = "embedded band";
  }
  std::size_t read(float* i, float* q, std::size_t count) override {
    const std::size_t n = std::min<std::size_t>(count, frames_ - position_);
    // Two values make one frame, so frame 400 starts at value 800. At the end n is 0 and nothing
    // moves.
    split_int16(band_.interleaved.data() + 2 * position_, i, q, n);
    position_ += n;
    return n;
  }

 private:
  // Held by reference, not copied: the Band must outlive this input.
  const Band& band_;
  std::int64_t position_ = 0;
};

// A data chunk shorter than its header says: libsndfile reads what is there
// and notes the difference in its log.
bool truncated(SNDFILE* file) {
  char log[8192] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  for (const char* line = log; line && *line;) {
    const char* end = std::strchr(line, '\n');
    const std::string text(line, end ? end - line : std::strlen(line));
    // rfind with position 0 tests only for the prefix, so "should be" in the log line of another
    // chunk does not count.
    if (text.rfind("data", 0) == 0 && text.find("should be") != std::string::npos) return true;
    line = end ? end + 1 : nullptr;
  }
  return false;
}

class WavInput : public Input {
 public:
  explicit WavInput(const std::string& path) {
    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!file_)
      throw InputError(path + ": cannot read it as a WAV file (" + sf_strerror(nullptr) + ")");
    const int container = info.format & SF_FORMAT_TYPEMASK;
    if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX && container != SF_FORMAT_RF64) {
      // A constructor that throws never gets its destructor run, so each rejection from here on
      // closes the file itself.
      sf_close(file_);
      throw InputError(path + ": not a WAV file");
    }
    if (info.channels < 1 || info.channels > 2) {
      sf_close(file_);
      throw InputError(path + ": " + std::to_string(info.channels) +
                       " channels; expected 2 (I/Q) or 1 (real samples)");
    }
    if (truncated(file_)) {
      sf_close(file_);
      throw InputError(path + ": truncated (the data chunk is shorter than its header says)");
    }
    if (info.frames <= 0 || info.samplerate <= 0) {
      sf_close(file_);
      throw InputError(path + ": holds no samples");
    }
    rate_ = info.samplerate;
    complex_ = info.channels == 2;
    frames_ = info.frames;
    pcm16_ = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    description_ = path;
  }
  ~WavInput() override { sf_close(file_); }

  std::size_t read(float* i, float* q, std::size_t count) override {
    return complex_ ? read_pairs(i, q, count) : read_real(i, q, count);
  }

 private:
  std::size_t read_pairs(float* i, float* q, std::size_t count) {
    if (pcm16_) {
      shorts_.resize(2 * count);
      const auto n = static_cast<std::size_t>(sf_readf_short(file_, shorts_.data(), count));
      split_int16(shorts_.data(), i, q, n);
      return n;
    }
    // The float split works on blocks of four pairs: the tail of a short read
    // is padded with zeros and not delivered.
    const std::size_t padded = (count + 3) / 4 * 4;
    // Refilled with zeros on every call, so samples of an earlier block cannot end up in the
    // padding.
    floats_.assign(2 * padded, 0.0f);
    tail_i_.resize(padded);
    tail_q_.resize(padded);
    const auto n = static_cast<std::size_t>(sf_readf_float(file_, floats_.data(), count));
    if (n == 0) return 0;
    // Rounds the pairs read up to whole blocks: 5 pairs become 8, and the split is told 16 floats.
    // Only the 5 real ones are copied out, because the caller's arrays have room for count
    // samples, not for the padding.
    const std::size_t blocks = (n + 3) / 4 * 4;
    DeInterlace_S_2(floats_.data(), tail_i_.data(), tail_q_.data(),
                    static_cast<std::int32_t>(2 * blocks));
    std::copy_n(tail_i_.begin(), n, i);
    std::copy_n(tail_q_.begin(), n, q);
    return n;
  }
  std::size_t read_real(float* i, float* q, std::size_t count) {
    std::size_t n;
    if (pcm16_) {
      shorts_.resize(count);
      n = static_cast<std::size_t>(sf_read_short(file_, shorts_.data(), count));
      Int16ToFloat_S_2(shorts_.data(), i, static_cast<std::int32_t>(n));
      Mpy_S_1(kInt16Scale, i, static_cast<std::int32_t>(n));
    } else {
      n = static_cast<std::size_t>(sf_read_float(file_, i, count));
    }
    // The caller reuses its arrays, so Q must be cleared for each block of real samples.
    std::fill_n(q, n, 0.0f);
    return n;
  }

  SNDFILE* file_ = nullptr;
  bool pcm16_ = false;
  std::vector<std::int16_t> shorts_;
  std::vector<float> floats_, tail_i_, tail_q_;
};

}  // namespace

std::unique_ptr<Input> open_band(const Band& band) { return std::make_unique<BandInput>(band); }
std::unique_ptr<Input> open_wav(const std::string& path) {
  return std::make_unique<WavInput>(path);
}

}  // namespace receiver
