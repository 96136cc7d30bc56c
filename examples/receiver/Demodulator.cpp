#include "Demodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "korva.h"

namespace receiver {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kTargetAudioRate = 8000;
constexpr int kHilbertTaps = 64;  // even, half of it even: the delay lands on an unused tap

std::int32_t count(std::size_t n) { return static_cast<std::int32_t>(n); }

// Windowed taps of the ideal band-pass from `lower` to `upper` (radians per
// sample) in the in-phase or quadrature form, rounded to float32.
std::vector<float> design(int taps, double upper, double lower, bool quadrature, int window) {
  std::vector<double> coefficients(taps), weights(taps);
  CalcBPFilterCoeffs(taps, coefficients.data(), upper, lower, quadrature ? 1 : 0);
  CalcWindowCoeffs_D(taps, weights.data(), window);
  Mpy_D_2(weights.data(), coefficients.data(), taps);
  std::vector<float> single(taps);
  DoubleToSingle_D_2(coefficients.data(), single.data(), taps);
  return single;
}

constexpr int kHamming = 1;
constexpr int kBlackman = 2;

// Channel-filter length: about a 600 Hz transition with a Hamming window.
int channel_taps(double band_rate) {
  const int taps = static_cast<int>(3.3 * band_rate / 600.0) | 1;
  return std::clamp(taps, 31, 1023);
}

}  // namespace

Mode parse_mode(const std::string& name) {
  if (name == "am") return Mode::AM;
  if (name == "usb") return Mode::USB;
  if (name == "lsb") return Mode::LSB;
  if (name == "cw") return Mode::CW;
  throw std::invalid_argument("unknown mode " + name);
}

const char* mode_name(Mode mode) {
  switch (mode) {
    case Mode::AM:
      return "AM";
    case Mode::USB:
      return "USB";
    case Mode::LSB:
      return "LSB";
    case Mode::CW:
      return "CW";
  }
  return "?";
}

double default_bandwidth(Mode mode) {
  switch (mode) {
    case Mode::AM:
      return 6000;
    case Mode::USB:
    case Mode::LSB:
      return 2800;
    case Mode::CW:
      return 500;
  }
  return 0;
}

int Demodulator::decimation_for(double band_rate) {
  return std::max(1, static_cast<int>(band_rate / kTargetAudioRate));
}

Demodulator::Demodulator(double band_rate, const Tuning& tuning, std::size_t block)
    : tuning_(tuning),
      decimation_(decimation_for(band_rate)),
      audio_rate_(band_rate / decimation_),
      block_(block) {
  // CW: the carrier lands on the beat tone above zero, so the audio is the
  // real part of the selected signal.
  const double shift = tuning.frequency - (tuning.mode == Mode::CW ? kCwBeat : 0.0);
  oscillator_step_ = kTwoPi * std::abs(shift) / band_rate;
  shift_down_ = shift >= 0;

  double cutoff = tuning.bandwidth;  // SSB keeps both sides; the Hilbert step rejects one
  if (tuning.mode == Mode::AM) cutoff = tuning.bandwidth / 2;
  if (tuning.mode == Mode::CW) cutoff = kCwBeat + tuning.bandwidth / 2;
  const int taps = channel_taps(band_rate);
  channel_taps_ = design(taps, kTwoPi * cutoff / band_rate, 0.0, false, kHamming);
  fir_work_.resize(taps);
  history_i_.assign(taps - 1 + block, 0.0f);
  history_q_.assign(taps - 1 + block, 0.0f);

  for (auto* v : {&sine_, &cosine_, &product_a_, &product_b_, &mixed_i_, &mixed_q_, &filtered_i_,
                  &filtered_q_}) {
    v->resize(block);
  }
  const std::size_t audio = block / decimation_;
  for (auto* v : {&narrow_i_, &narrow_q_, &envelope_, &delayed_i_, &quadrature_i_, &delayed_q_,
                  &quadrature_q_}) {
    v->resize(audio);
  }

  // The quadrature form of the full band (0 to pi) is the ideal Hilbert
  // transformer; tap 32 of 65 is its centre and the transformer's delay.
  const std::vector<float> hilbert =
      design(kHilbertTaps + 1, std::numbers::pi, 0.0, true, kBlackman);
  hilbert_taps_.assign(hilbert.begin(), hilbert.begin() + kHilbertTaps);
  for (auto* v : {&buffer_i_, &buffer_q_}) v->assign(kHilbertTaps + audio, 0.0f);
  for (auto* v : {&state_i_, &state_q_}) v->assign(kHilbertTaps, 0.0f);
}

// (I + jQ) times e^(-+j w n): the oscillator's sine and cosine from the
// computed oscillator, the products from the vector arithmetic.
void Demodulator::mix(const float* i, const float* q) {
  const std::int32_t n = count(block_);
  GenFreq_S(&oscillator_phase_, oscillator_step_, sine_.data(), cosine_.data(), n);
  oscillator_phase_ = std::fmod(oscillator_phase_, kTwoPi);
  // re = I cos +- Q sin, im = Q cos -+ I sin
  Mpy_S_3(i, cosine_.data(), product_a_.data(), n);
  Mpy_S_3(q, sine_.data(), product_b_.data(), n);
  if (shift_down_) {
    Add_S_3(product_a_.data(), product_b_.data(), mixed_i_.data(), n);
  } else {
    Sub_S_3(product_b_.data(), product_a_.data(), mixed_i_.data(), n);
  }
  Mpy_S_3(q, cosine_.data(), product_a_.data(), n);
  Mpy_S_3(i, sine_.data(), product_b_.data(), n);
  if (shift_down_) {
    Sub_S_3(product_b_.data(), product_a_.data(), mixed_q_.data(), n);
  } else {
    Add_S_3(product_a_.data(), product_b_.data(), mixed_q_.data(), n);
  }
}

// The FIR filter reads the previous block's tail in front of the new samples.
void Demodulator::select(std::vector<float>& history, const float* mixed, std::vector<float>& out) {
  const std::size_t keep = channel_taps_.size() - 1;
  std::copy(history.end() - keep, history.end(), history.begin());
  std::copy_n(mixed, block_, history.begin() + keep);
  FIR_S_2(history.data(), channel_taps_.data(), out.data(), fir_work_.data(),
          count(channel_taps_.size()), count(block_));
}

void Demodulator::demodulate(std::vector<float>& audio) {
  const std::int32_t n = count(block_ / decimation_);
  switch (tuning_.mode) {
    case Mode::AM: {
      // The envelope is the magnitude; its mean is the carrier.
      PowerSpectrum_S_2(narrow_i_.data(), narrow_q_.data(), envelope_.data(), n);
      const float mean = Sum_S_1(envelope_.data(), n) / static_cast<float>(n);
      Add_S_1(-mean, envelope_.data(), n);
      audio.insert(audio.end(), envelope_.begin(), envelope_.end());
      break;
    }
    case Mode::USB:
    case Mode::LSB: {
      // Phasing: the delayed I minus (USB) or plus (LSB) the Hilbert
      // transform of Q cancels the other sideband.
      std::copy(narrow_i_.begin(), narrow_i_.end(), buffer_i_.begin() + kHilbertTaps);
      std::copy(narrow_q_.begin(), narrow_q_.end(), buffer_q_.begin() + kHilbertTaps);
      HilbertTransform_S_2(buffer_i_.data(), delayed_i_.data(), quadrature_i_.data(),
                           state_i_.data(), hilbert_taps_.data(), kHilbertTaps, n);
      HilbertTransform_S_2(buffer_q_.data(), delayed_q_.data(), quadrature_q_.data(),
                           state_q_.data(), hilbert_taps_.data(), kHilbertTaps, n);
      if (tuning_.mode == Mode::USB) {
        Sub_S_3(quadrature_q_.data(), delayed_i_.data(), envelope_.data(), n);
      } else {
        Add_S_3(quadrature_q_.data(), delayed_i_.data(), envelope_.data(), n);
      }
      audio.insert(audio.end(), envelope_.begin(), envelope_.end());
      break;
    }
    case Mode::CW:
      audio.insert(audio.end(), narrow_i_.begin(), narrow_i_.end());
      break;
  }
}

void Demodulator::process(const float* i, const float* q, std::vector<float>& audio) {
  mix(i, q);
  select(history_i_, mixed_i_.data(), filtered_i_);
  select(history_q_, mixed_q_.data(), filtered_q_);
  Decimate_S_2(decimation_, filtered_i_.data(), narrow_i_.data(), count(block_));
  Decimate_S_2(decimation_, filtered_q_.data(), narrow_q_.data(), count(block_));
  demodulate(audio);
}

}  // namespace receiver
