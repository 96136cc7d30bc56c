// The embedded band: a few seconds of I/Q samples synthesised at start-up, so
// the receiver runs with no input file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace receiver {

struct SynthesisedStation {
  std::string kind;  // "CW", "AM" or "SSB"
  double frequency;  // Hz from the band centre; the suppressed carrier for SSB
};

struct Band {
  double rate = 0;
  std::vector<std::int16_t> interleaved;  // I, Q, I, Q, ... at full scale 32767
  std::vector<SynthesisedStation> stations;
};

// 48 kHz wide, six seconds: a keyed CW carrier, an AM station carrying a
// tone, an upper-sideband voice-like signal and white noise.
Band synthesise_band();

}  // namespace receiver
