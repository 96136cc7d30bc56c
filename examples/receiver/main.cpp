// korva-receiver: a software-defined-radio receiver built on KORVA. It reads a
// band of I/Q (or real) samples, tunes one station, demodulates it to audio and
// draws the band as a waterfall.
#include <sndfile.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "Band.h"
#include "Demodulator.h"
#include "Input.h"
#include "Waterfall.h"
#include "korva.h"

namespace fs = std::filesystem;
using namespace receiver;

namespace {

constexpr const char* kAudioName = "audio.wav";
constexpr const char* kWaterfallName = "waterfall.png";
// The band block is this times the decimation: with a decimation of 6, 2400 band samples go in for
// 400 audio samples.
constexpr int kAudioBlock = 400;  // audio samples per block

// An empty input selects the embedded band. The optional fields stay unset unless given, because
// their defaults depend on the input and the mode.
struct Options {
  std::string input;
  std::optional<double> frequency;
  std::string mode = "am";
  std::optional<double> bandwidth;
  std::string output = "receiver-out";
  bool force = false;
};

// Thrown by run for a request it cannot carry out; main prints the message and returns 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Progress {
 public:
  // The bar is drawn only when stderr is a terminal, so redirected output stays free of control
  // characters.
  explicit Progress(std::int64_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
  void update(std::int64_t done) {
    if (!shown_ || total_ <= 0) return;
    const int percent = static_cast<int>(100 * done / total_);
    // Blocks arrive far more often than the percentage changes, so equal values are not drawn
    // again.
    if (percent == last_) return;
    last_ = percent;
    const int filled = percent * 40 / 100;
    // The precision cuts the string of 40 marks to the filled part and the width pads it back to
    // 40: 50 % shows 20 marks and 20 blanks.
    std::fprintf(stderr, "\r[%-40.*s] %3d%%", filled, "########################################",
                 percent);
    std::fflush(stderr);
  }
  ~Progress() {
    // 60 blanks cover the 47 characters of the bar. A negative last_ means nothing was drawn.
    if (shown_ && last_ >= 0) std::fprintf(stderr, "\r%60s\r", "");
  }

 private:
  std::int64_t total_;
  bool shown_;
  int last_ = -1;
};

// Scales the audio to 70 % of full scale and converts it to 16-bit samples.
std::vector<std::int16_t> to_pcm16(std::vector<float>& audio) {
  // Works in place, so the caller's audio is scaled too. A peak of 0.5 gives a factor of about
  // 45874 and ends up at about 22937.
  const auto n = static_cast<std::int32_t>(audio.size());
  std::vector<std::int16_t> pcm(audio.size());
  const float peak = MaxValueAbs_S(audio.data(), n);
  // Silence has a peak of 0 and skips the scaling, which would divide by zero.
  if (peak > 0) Mpy_S_1(0.7f * 32767.0f / peak, audio.data(), n);
  FloatToInt16_S_2(audio.data(), pcm.data(), n);
  return pcm;
}

bool write_wav(const fs::path& path, const std::vector<std::int16_t>& pcm, double rate) {
  SF_INFO info{};
  info.samplerate = static_cast<int>(std::lround(rate));
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const auto written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  // The close comes first in the condition so that it happens even after a short write; it can
  // also report an error of its own.
  return sf_close(file) == 0 && written == static_cast<sf_count_t>(pcm.size());
}

// The highest audio frequency the tuning asks for.
double audio_top(const Tuning& t) {
  // AM folds both sidebands onto the same audio, so 6000 Hz of band gives 3000 Hz. CW is centred
  // on the beat tone, and a single sideband keeps its whole width.
  switch (t.mode) {
    case Mode::AM:
      return t.bandwidth / 2;
    case Mode::CW:
      return kCwBeat + t.bandwidth / 2;
    default:
      return t.bandwidth;
  }
}

std::string signed_hz(double hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.0f", hz);
  return text;
}

int run(const Options& options) {
  // Declared before input, which keeps a reference into it, and therefore destroyed after it.
  std::optional<Band> band;
  std::unique_ptr<Input> input;
  if (options.input.empty()) {
    band = synthesise_band();
    input = open_band(*band);
  } else {
    if (!fs::exists(options.input)) throw Failure(options.input + ": no such file");
    input = open_wav(options.input);
  }
  const double rate = input->rate();

  const Mode mode = parse_mode(options.mode);
  // The 0.0 for a recording is only a placeholder: the check below rejects a recording without a
  // frequency.
  Tuning tuning{options.frequency.value_or(band ? 3000.0 : 0.0), mode,
                options.bandwidth.value_or(default_bandwidth(mode))};
  if (!options.frequency && !band) {
    throw Failure("--frequency is needed for a recording (Hz from the band centre)");
  }
  const double half = rate / 2;
  // Real samples carry no separate negative side. At 48000 Hz the range is -24000 to +24000 for
  // I/Q and 0 to +24000 for real input.
  const double lowest = input->complex() ? -half : 0.0;
  if (tuning.frequency < lowest || tuning.frequency > half) {
    throw Failure("--frequency " + signed_hz(tuning.frequency) + " Hz lies outside the band (" +
                  signed_hz(lowest) + " to " + signed_hz(half) + " Hz)");
  }
  if (rate < 8000)
    throw Failure("sample rate " + std::to_string(rate) + " Hz: at least 8000 needed");
  // The audio must stay below 0.45 of its own rate, which leaves a margin under the Nyquist limit
  // of 0.5. At an audio rate of 8000 Hz the top is 3600 Hz.
  const double audio_rate = rate / Demodulator::decimation_for(rate);
  if (tuning.bandwidth < 100 || audio_top(tuning) > 0.45 * audio_rate) {
    throw Failure("--bandwidth " + std::to_string(std::lround(tuning.bandwidth)) +
                  " Hz does not fit: the audio passband must lie between 100 Hz and " +
                  std::to_string(std::lround(0.45 * audio_rate)) + " Hz");
  }

  const fs::path folder(options.output);
  const fs::path audio_path = folder / kAudioName, picture_path = folder / kWaterfallName;
  // Checked before the processing, so a long recording is not worked through only to be refused at
  // the end.
  for (const auto& p : {audio_path, picture_path}) {
    if (fs::exists(p) && !options.force) {
      throw Failure(p.string() + " exists; use --force to overwrite it");
    }
  }

  const int decimation = Demodulator::decimation_for(rate);
  const std::size_t block = static_cast<std::size_t>(kAudioBlock) * decimation;
  Demodulator demodulator(rate, tuning, block);
  // Rounds up, since a partial last block also gives a spectrum frame: 10000 frames in blocks of
  // 2400 make 5.
  const std::size_t expected_blocks = (input->frames() + block - 1) / block;
  Waterfall waterfall(rate, input->complex(), static_cast<std::int64_t>(expected_blocks));

  // The band samples of this block after the last Waterfall::kSize of the
  // blocks before, so every block gives a full spectrum frame.
  const std::size_t tail = Waterfall::kSize;
  std::vector<float> band_i(tail + block, 0.0f), band_q(tail + block, 0.0f);
  std::vector<float> audio;
  std::int64_t done = 0;
  double seconds_in_chain = 0;
  Progress progress(input->frames());
  for (;;) {
    // Must come before the read, which overwrites the end of the buffer. Copying forwards to the
    // front is valid even when the block is shorter than the tail and the two ranges overlap.
    std::copy(band_i.end() - tail, band_i.end(), band_i.begin());
    std::copy(band_q.end() - tail, band_q.end(), band_q.begin());
    const std::size_t got = input->read(band_i.data() + tail, band_q.data() + tail, block);
    if (got == 0) break;
    // The last block is padded with silence.
    std::fill(band_i.begin() + tail + got, band_i.end(), 0.0f);
    std::fill(band_q.begin() + tail + got, band_q.end(), 0.0f);
    const auto start = std::chrono::steady_clock::now();
    demodulator.process(band_i.data() + tail, band_q.data() + tail, audio);
    // Starting at block leaves exactly the last kSize samples, whatever the block size. The
    // demodulator above gets only the new samples, as it must not see the tail twice.
    waterfall.add_frame(band_i.data() + block, band_q.data() + block);
    // Only demodulation and spectrum are timed; reading the input is left out of the speed figure.
    seconds_in_chain +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done += static_cast<std::int64_t>(got);
    progress.update(done);
    if (got < block) break;
  }
  // A short block ends the loop like a normal end of input, so only this comparison tells the two
  // apart.
  if (done < input->frames()) throw Failure(input->description() + ": ended early (truncated)");
  // Drops the audio made from the padding: 10000 band samples at a decimation of 6 keep 1666.
  audio.resize(static_cast<std::size_t>(done / decimation));
  const std::vector<std::int16_t> pcm = to_pcm16(audio);

  double low = tuning.frequency - tuning.bandwidth / 2,
         high = tuning.frequency + tuning.bandwidth / 2;
  // AM and CW lie on both sides of the tuned frequency, a sideband on one: USB at 14000 Hz with
  // 2800 Hz marks 14000 to 16800.
  if (mode == Mode::USB) low = tuning.frequency, high = tuning.frequency + tuning.bandwidth;
  if (mode == Mode::LSB) low = tuning.frequency - tuning.bandwidth, high = tuning.frequency;

  fs::create_directories(folder);
  if (!write_wav(audio_path, pcm, demodulator.audio_rate()) ||
      !waterfall.write_png(picture_path, low, high, tuning.frequency)) {
    // The error_code overloads do not throw, so a failed removal cannot replace the Failure below.
    std::error_code ignored;
    fs::remove(audio_path, ignored);
    fs::remove(picture_path, ignored);
    throw Failure("cannot write into " + folder.string());
  }

  const double seconds = done / rate;
  std::printf("Input: %s, %.0f Hz %s, %.1f s\n", input->description().c_str(), rate,
              input->complex() ? "I/Q" : "real", seconds);
  std::printf("Stations found:\n  %10s  %10s  %s\n", "freq (Hz)", "level (dB)", "kind");
  for (const FoundStation& s : waterfall.find_stations()) {
    std::printf("  %10s  %10.1f  %s\n", signed_hz(s.frequency).c_str(), s.level_db, s.kind.c_str());
  }
  std::printf("Tuned: %s Hz, %s, bandwidth %.0f Hz\n", signed_hz(tuning.frequency).c_str(),
              mode_name(mode), tuning.bandwidth);
  std::printf("Audio: %s (%.0f Hz, 16-bit mono)\n", audio_path.c_str(), demodulator.audio_rate());
  std::printf("Waterfall: %s (%d x %d)\n", picture_path.c_str(), waterfall.width(),
              waterfall.height());
  std::printf("Speed: %.1f times faster than real time\n",
              seconds_in_chain > 0 ? seconds / seconds_in_chain : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "korva-receiver: tunes one station of a band of I/Q samples, writes its audio as a WAV\n"
      "file and the band as a waterfall picture. Without an input file it receives an\n"
      "embedded band of three stations: CW at -10000 Hz, AM at +3000 Hz, USB at +14000 Hz."};
  Options options;
  app.add_option("input", options.input,
                 "WAV file: stereo I/Q (16-bit or float) or mono real samples");
  app.add_option("-f,--frequency", options.frequency,
                 "station frequency in Hz from the band centre (the carrier; for SSB the "
                 "suppressed carrier); default +3000 on the embedded band");
  app.add_option("-m,--mode", options.mode, "am, usb, lsb or cw")
      ->check(CLI::IsMember({"am", "usb", "lsb", "cw"}))
      ->capture_default_str();
  app.add_option("-b,--bandwidth", options.bandwidth,
                 "passband in Hz (default: am 6000, usb/lsb 2800, cw 500)");
  app.add_option("-o,--output", options.output, "folder for audio.wav and waterfall.png")
      ->capture_default_str();
  app.add_flag("--force", options.force, "overwrite existing output files");
  // CLI11 also reports a request for help as a ParseError; exit prints the matching text and
  // returns the status.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korva-receiver: %s\n", e.what());
    return 1;
  }
}
