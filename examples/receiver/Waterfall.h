// The band over time: one windowed FFT frame per block, as magnitudes in dB,
// kept for the waterfall picture and averaged to find the stations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace receiver {

struct FoundStation {
  double frequency;  // Hz from the band centre
  double level_db;   // peak level, dB relative to a full-scale carrier
  std::string kind;  // "CW", "AM", "SSB" or "carrier"
};

class Waterfall {
 public:
  static constexpr int kLog2Size = 10;
  static constexpr int kSize = 1 << kLog2Size;

  // max_rows: frames beyond it are skipped evenly, so a long recording still
  // fits the picture; expected_frames tells how many will come.
  Waterfall(double rate, bool complex_band, std::int64_t expected_frames, int max_rows = 1200);

  // Adds the spectrum of the latest kSize samples (i, q hold at least that many).
  void add_frame(const float* i, const float* q);

  std::vector<FoundStation> find_stations() const;
  // Writes the picture, the tuned passband marked; returns false on failure.
  bool write_png(const std::string& path, double tuned_low, double tuned_high,
                 double tuned_frequency) const;
  int rows() const { return static_cast<int>(rows_.size() / kSize); }
  int width() const { return kSize; }
  int height() const;

 private:
  double bin_frequency(int bin) const;  // bin in display order, lowest frequency first

  double rate_;
  bool complex_band_;
  int keep_every_;
  std::int64_t frames_seen_ = 0;
  std::int64_t frames_averaged_ = 0;
  std::vector<std::int32_t> bit_reverse_;
  std::vector<float> cos_steps_, neg_sin_steps_, window_;
  std::vector<float> windowed_i_, windowed_q_, spectrum_re_, spectrum_im_, magnitude_, power_;
  std::vector<float> power_sum_;  // natural FFT order
  std::vector<float> rows_;       // dB, display order, row after row
};

}  // namespace receiver
