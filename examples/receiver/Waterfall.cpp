#include "Waterfall.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "korva.h"

namespace receiver {
namespace {

constexpr int kHann = 0;
constexpr int kMarkerHeight = 14;
constexpr double kFloorDb = -110;  // bottom of the picture's colour scale
constexpr double kTopDb = -10;

// dB of magnitude m, where a full-scale carrier gives 0: the Hann window
// keeps half of its amplitude.
constexpr double kFullScale = Waterfall::kSize * 0.5;

struct Rgb {
  png_byte r, g, b;
};

// Dark blue through cyan and yellow to white.
Rgb colour(double db) {
  const double x = std::clamp((db - kFloorDb) / (kTopDb - kFloorDb), 0.0, 1.0);
  const double r = std::clamp(3 * x - 1.2, 0.0, 1.0);
  const double g = std::clamp(2.2 * x - 0.35, 0.0, 1.0);
  const double b = std::clamp(0.35 + 1.6 * x - 1.9 * std::max(0.0, x - 0.55), 0.0, 1.0);
  return {static_cast<png_byte>(255 * r), static_cast<png_byte>(255 * g),
          static_cast<png_byte>(255 * b)};
}

}  // namespace

Waterfall::Waterfall(double rate, bool complex_band, std::int64_t expected_frames, int max_rows)
    : rate_(rate),
      complex_band_(complex_band),
      keep_every_(
          static_cast<int>(std::max<std::int64_t>(1, (expected_frames + max_rows - 1) / max_rows))),
      bit_reverse_(kSize),
      cos_steps_(kLog2Size + 1),
      neg_sin_steps_(kLog2Size + 1),
      window_(kSize) {
  MakeReverseBitsLUT(bit_reverse_.data(), kLog2Size);
  MakeSinCosLUT_S(neg_sin_steps_.data(), cos_steps_.data(), kLog2Size);
  std::vector<double> window(kSize);
  CalcWindowCoeffs_D(kSize, window.data(), kHann);
  DoubleToSingle_D_2(window.data(), window_.data(), kSize);
  for (auto* v : {&windowed_i_, &windowed_q_, &spectrum_re_, &spectrum_im_, &magnitude_, &power_})
    v->resize(kSize);
  power_sum_.assign(kSize, 0.0f);
}

void Waterfall::add_frame(const float* i, const float* q) {
  Mpy_S_3(window_.data(), i, windowed_i_.data(), kSize);
  Mpy_S_3(window_.data(), q, windowed_q_.data(), kSize);
  FFT_S_2(windowed_i_.data(), windowed_q_.data(), spectrum_re_.data(), spectrum_im_.data(), kSize,
          kLog2Size, bit_reverse_.data(), cos_steps_.data(), neg_sin_steps_.data());
  PowerSpectrum_S_2(spectrum_re_.data(), spectrum_im_.data(), magnitude_.data(), kSize);
  Mpy_S_3(magnitude_.data(), magnitude_.data(), power_.data(), kSize);
  Add_S_2(power_.data(), power_sum_.data(), kSize);
  ++frames_averaged_;

  if (frames_seen_++ % keep_every_ != 0) return;
  // 20 log10(m / full scale); a tiny offset keeps empty bins finite.
  Mpy_S_1(static_cast<float>(1.0 / kFullScale), magnitude_.data(), kSize);
  Add_S_1(1e-9f, magnitude_.data(), kSize);
  Log10_S_1(magnitude_.data(), kSize);
  Mpy_S_1(20.0f, magnitude_.data(), kSize);
  // Display order: negative frequencies on the left.
  const std::size_t row = rows_.size();
  rows_.resize(row + kSize);
  for (int k = 0; k < kSize; ++k) rows_[row + k] = magnitude_[(k + kSize / 2) % kSize];
}

double Waterfall::bin_frequency(int bin) const { return (bin - kSize / 2) * rate_ / kSize; }

int Waterfall::height() const { return rows() + kMarkerHeight; }

std::vector<FoundStation> Waterfall::find_stations() const {
  std::vector<FoundStation> found;
  if (frames_averaged_ == 0) return found;
  // Mean power per bin in dB, display order.
  std::vector<float> mean(power_sum_);
  const float scale = static_cast<float>(1.0 / (frames_averaged_ * kFullScale * kFullScale));
  Mpy_S_1(scale, mean.data(), kSize);
  Add_S_1(1e-18f, mean.data(), kSize);
  Log10_S_1(mean.data(), kSize);
  Mpy_S_1(10.0f, mean.data(), kSize);
  std::vector<double> db(kSize);
  for (int k = 0; k < kSize; ++k) db[k] = mean[(k + kSize / 2) % kSize];

  std::vector<double> sorted(db);
  std::nth_element(sorted.begin(), sorted.begin() + kSize / 2, sorted.end());
  const double floor = sorted[kSize / 2];
  const double threshold = floor + 15;
  const int first = complex_band_ ? 1 : kSize / 2 + 1;  // a real band has no negative side
  const int gap = std::max(2, static_cast<int>(1500 / (rate_ / kSize)));
  const double bin_hz = rate_ / kSize;

  for (int k = first; k < kSize;) {
    if (db[k] < threshold) {
      ++k;
      continue;
    }
    // A cluster: bins above the threshold with gaps shorter than `gap`.
    int last = k, peak = k;
    for (int j = k; j < kSize && j - last <= gap; ++j) {
      if (db[j] >= threshold) {
        last = j;
        if (db[j] > db[peak]) peak = j;
      }
    }
    // Is the peak a carrier standing out of the rest of the cluster?
    double rest = -1e9;
    for (int j = k; j <= last; ++j) {
      if (std::abs(j - peak) > 3) rest = std::max(rest, db[j]);
    }
    const double span = (last - k + 1) * bin_hz;
    // How often the peak bin is on, over the frames kept: keying shows.
    int on = 0;
    for (int r = 0; r < rows(); ++r) on += rows_[r * kSize + peak] > threshold - 3 ? 1 : 0;
    const double duty = rows() ? static_cast<double>(on) / rows() : 1.0;

    FoundStation s{bin_frequency(peak), db[peak], "carrier"};
    if (span <= 400) {
      s.kind = duty < 0.9 ? "CW" : "carrier";
    } else if (db[peak] - rest >= 6) {
      s.kind = "AM";
    } else {
      // Voice energy without a carrier: the suppressed carrier sits a little
      // below the lowest energy of an upper sideband.
      s.kind = "SSB";
      s.frequency = bin_frequency(k) - 300;
    }
    found.push_back(s);
    k = last + 1;
  }
  return found;
}

bool Waterfall::write_png(const std::string& path, double tuned_low, double tuned_high,
                          double tuned_frequency) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kSize, height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);

  auto column = [&](double hz) {
    return std::clamp(static_cast<int>(std::lround(hz / (rate_ / kSize))) + kSize / 2, 0,
                      kSize - 1);
  };
  const int low = column(tuned_low), high = column(tuned_high), centre = column(tuned_frequency);
  std::vector<png_byte> line(3 * kSize);
  // The marker strip: the tuned passband as a bar, the tuned frequency as a
  // triangle pointing down into the picture.
  for (int y = 0; y < kMarkerHeight; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Rgb c{24, 24, 24};
      if (x >= low && x <= high && y >= kMarkerHeight - 4) c = {255, 80, 40};
      if (std::abs(x - centre) <= (y * 6) / kMarkerHeight && y < kMarkerHeight - 4)
        c = {255, 80, 40};
      line[3 * x] = c.r, line[3 * x + 1] = c.g, line[3 * x + 2] = c.b;
    }
    png_write_row(png, line.data());
  }
  for (int r = 0; r < rows(); ++r) {
    for (int x = 0; x < kSize; ++x) {
      Rgb c = colour(rows_[r * kSize + x]);
      // The passband's edges as faint lines.
      if ((x == low || x == high) && r % 4 < 2) c = {255, 80, 40};
      line[3 * x] = c.r, line[3 * x + 1] = c.g, line[3 * x + 2] = c.b;
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace receiver
