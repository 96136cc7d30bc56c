// The receiving chain for one station, block by block: shift the station to
// baseband, select it with a windowed band-pass, decimate, demodulate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace receiver {

enum class Mode { AM, USB, LSB, CW };

Mode parse_mode(const std::string& name);  // throws std::invalid_argument
const char* mode_name(Mode mode);
double default_bandwidth(Mode mode);

// The beat tone a CW carrier is heard at.
inline constexpr double kCwBeat = 700;

struct Tuning {
  double frequency;  // Hz from the band centre (the carrier; for SSB the suppressed one)
  Mode mode;
  double bandwidth;  // Hz: AM the whole signal, SSB and CW the audio passband
};

class Demodulator {
 public:
  // block: the number of band samples every process call gets; a multiple of
  // decimation(), giving at least a Hilbert transformer's delay of audio.
  Demodulator(double band_rate, const Tuning& tuning, std::size_t block);
  static int decimation_for(double band_rate);
  int decimation() const { return decimation_; }
  double audio_rate() const { return audio_rate_; }

  // One block of band samples in; block / decimation() audio samples appended.
  void process(const float* i, const float* q, std::vector<float>& audio);

 private:
  void mix(const float* i, const float* q);
  void select(std::vector<float>& history, const float* mixed, std::vector<float>& out);
  void demodulate(std::vector<float>& audio);

  Tuning tuning_;
  int decimation_;
  double audio_rate_;
  std::size_t block_;
  double oscillator_step_;  // radians per band sample, the magnitude of the shift
  bool shift_down_;         // the station lies above the centre: multiply by e^(-jwn)
  double oscillator_phase_ = 0;

  std::vector<float> sine_, cosine_, product_a_, product_b_, mixed_i_, mixed_q_;
  std::vector<float> channel_taps_, fir_work_, history_i_, history_q_, filtered_i_, filtered_q_;
  std::vector<float> narrow_i_, narrow_q_, envelope_;
  // SSB: the Hilbert transformer's taps, buffers and caller-held histories.
  std::vector<float> hilbert_taps_, buffer_i_, buffer_q_, state_i_, state_q_;
  std::vector<float> delayed_i_, quadrature_i_, delayed_q_, quadrature_q_;
};

}  // namespace receiver
