/*
 * Builds the band sample by sample: noise first, then each station's complex tones at its offset
 * from the centre, and last a clamped int16 pair. key_down supplies the on/off state that the CW
 * envelope follows. The station list uses the same frequency constants as the signals, so the two
 * agree, and the noise seed is fixed.
 */
#include "Band.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace receiver {
namespace {

constexpr double kRate = 48000;
constexpr double kSeconds = 6;
constexpr double kTwoPi = 2 * std::numbers::pi;

constexpr double kCwFrequency = -10000;
constexpr double kAmFrequency = 3000;
constexpr double kSsbFrequency = 14000;
constexpr double kAmTone = 800;
// Formant-like tones of the voice, each swelling with its own syllable rate.
constexpr double kVoiceTones[] = {500, 1100, 1900};
constexpr double kSyllableRates[] = {3.1, 4.3, 2.2};

// "CQ CQ" in Morse at 20 words per minute, looped: 1 a dit, 3 a dah, with the
// gaps between them.
bool key_down(double t) {
  static const char kPattern[] = "-.-. --.-   -.-. --.-       ";
  constexpr double kDit = 0.06;
  std::vector<bool> units;
  for (const char* c = kPattern; *c; ++c) {
    const int on = *c == '-' ? 3 : *c == '.' ? 1 : 0;
    for (int i = 0; i < on; ++i) units.push_back(true);
    units.push_back(false);
  }
  // At 0.2 s the unit is 3, the gap after the first dah; the modulo loops the pattern.
  const auto unit = static_cast<std::size_t>(t / kDit) % units.size();
  return units[unit];
}

}  // namespace

Band synthesise_band() {
  Band band;
  band.rate = kRate;
  band.stations = {{"CW", kCwFrequency}, {"AM", kAmFrequency}, {"SSB", kSsbFrequency}};
  const auto n = static_cast<std::size_t>(kRate * kSeconds);
  band.interleaved.resize(2 * n);
  std::mt19937 rng(4711);
  std::normal_distribution<double> noise(0.0, 0.002);
  double keying = 0;  // the CW envelope, ramped over 5 ms against key clicks
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Each sample closes 1/240 of the remaining distance to on or off.
    keying += (key_down(t) ? 1.0 - keying : -keying) * (1.0 / (0.005 * kRate));
    double re = noise(rng), im = noise(rng);
    auto add = [&](double amplitude, double frequency) {
      re += amplitude * std::cos(kTwoPi * frequency * t);
      im += amplitude * std::sin(kTwoPi * frequency * t);
    };
    add(0.1 * keying, kCwFrequency);
    // The envelope swings between 0.036 and 0.204 and never goes negative, so its magnitude still
    // carries the tone.
    add(0.12 * (1 + 0.7 * std::sin(kTwoPi * kAmTone * t)), kAmFrequency);
    for (int k = 0; k < 3; ++k) {
      const double syllable = 0.5 + 0.5 * std::sin(kTwoPi * kSyllableRates[k] * t + k);
      // Tones are added above the suppressed carrier alone, such as 14500 Hz without a mirror at
      // 13500, which makes this upper sideband.
      add(0.05 * syllable, kSsbFrequency + kVoiceTones[k]);
    }
    for (int c = 0; c < 2; ++c) {
      // Clamping comes before the narrowing cast, so a noise peak cannot wrap around.
      const double v = std::clamp((c == 0 ? re : im) * 32767.0, -32767.0, 32767.0);
      band.interleaved[2 * i + c] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return band;
}

}  // namespace receiver
