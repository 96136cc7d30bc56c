// The receiver run as a user runs it: on its embedded band in every mode, on
// WAV files made here, and on bad input.
#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// status is the exit code of the shell that ran the receiver, or -1 if that shell did not exit
// normally.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class ReceiverTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run at the same time apart. out() is not created
  // here, because a test checks that a failed run leaves it absent.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korva-receiver-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Blocks until the receiver ends. The shell splits the arguments, so paths in them must not
  // contain spaces. Each call overwrites the two capture files, but the returned Outcome holds its
  // own copies.
  Outcome receive(const std::string& arguments) {
    const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    const std::string command =
        std::string(KORVA_RECEIVER) + " " + arguments + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }
  // A file that cannot be opened reads as an empty string.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path out() const { return dir_ / "out"; }

  fs::path dir_;
};

// Returns no samples when the file cannot be opened, and leaves rate as it was. EXPECT is used
// because ASSERT cannot appear in a function that returns a value.
std::vector<double> read_audio(const fs::path& path, double& rate) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(f, nullptr) << path;
  if (!f) return {};
  EXPECT_EQ(info.channels, 1);
  rate = info.samplerate;
  std::vector<double> samples(info.frames);
  sf_read_double(f, samples.data(), info.frames);
  sf_close(f);
  return samples;
}

// Power of the audio at one frequency (a single DFT bin over the whole
// signal after the filters have settled), relative to the signal's power.
double tone_db(const std::vector<double>& x, double rate, double hz) {
  // At 8000 Hz this skips 2400 samples; x must be longer than that.
  const std::size_t start = static_cast<std::size_t>(0.3 * rate);
  double re = 0, im = 0, total = 0;
  for (std::size_t n = start; n < x.size(); ++n) {
    const double a = 2 * std::numbers::pi * hz * n / rate;
    re += x[n] * std::cos(a);
    im -= x[n] * std::sin(a);
    total += x[n] * x[n];
  }
  const double count = static_cast<double>(x.size() - start);
  // A pure tone of amplitude A sums to about A·N/2, so the first quotient is A²/4; doubled and
  // divided by the mean power A²/2 it gives 1, or 0 dB. The 1e-30 keeps an empty bin from reaching
  // log10(0) and sets a floor of -300 dB.
  return 10 * std::log10((re * re + im * im) / (count * count) * 2 / (total / count) + 1e-30);
}

// The strongest level at the probe frequencies 200 to 3600 Hz, away from the
// given tones.
double strongest_other_db(const std::vector<double>& x, double rate,
                          const std::vector<double>& tones) {
  double best = -300;
  // For a tone at 800 Hz the probes at 755, 792, 829 and 866 Hz are skipped, while 718 Hz, 82 Hz
  // away, still counts.
  for (double hz = 200; hz <= 3600; hz += 37) {
    bool near = false;
    for (double t : tones) near = near || std::abs(hz - t) < 80;
    if (!near) best = std::max(best, tone_db(x, rate, hz));
  }
  return best;
}

// tones are the audio frequencies in Hz that the mode should deliver, not offsets in the band.
struct ModeCase {
  const char* arguments;
  std::vector<double> tones;
};

TEST_F(ReceiverTest, EachModeCarriesItsStationIntoTheAudio) {
  const ModeCase cases[] = {
      {"-m am -f 3000", {800}},
      {"-m usb -f 14000", {500, 1100, 1900}},
      {"-m cw -f -10000", {700}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The receiver refuses a folder that already holds its output, so each mode needs a clean one.
    fs::remove_all(out());
    const Outcome run = receive(std::string(c.arguments) + " -o " + out().string());
    ASSERT_EQ(run.status, 0) << run.err;
    double rate = 0;
    const std::vector<double> audio = read_audio(out() / "audio.wav", rate);
    EXPECT_EQ(rate, 8000);
    EXPECT_NEAR(audio.size() / rate, 6.0, 0.1);
    const double other = strongest_other_db(audio, rate, c.tones);
    // Each tone must stand 15 dB, about 32 times in power, above the strongest other probe.
    for (double tone : c.tones) EXPECT_GT(tone_db(audio, rate, tone), other + 15) << tone << " Hz";
  }
}

// The other sideband of the upper-sideband station is nearly empty: the
// phasing cancels the wanted tones there.
TEST_F(ReceiverTest, LowerSidebandRejectsTheUpperSidebandStation) {
  double rate = 0;
  // Separate subfolders let the second run start without --force.
  ASSERT_EQ(receive("-m usb -f 14000 -o " + (out() / "usb").string()).status, 0);
  const std::vector<double> usb = read_audio(out() / "usb" / "audio.wav", rate);
  ASSERT_EQ(receive("-m lsb -f 14000 -o " + (out() / "lsb").string()).status, 0);
  std::vector<double> lsb = read_audio(out() / "lsb" / "audio.wav", rate);
  // Both files are scaled to the same peak: compare the tone against the
  // other sideband's own noise.
  for (double tone : {500.0, 1100.0, 1900.0}) {
    EXPECT_GT(tone_db(usb, rate, tone), tone_db(lsb, rate, tone) + 15) << tone << " Hz";
  }
}

TEST_F(ReceiverTest, WaterfallDecodesAndSummaryListsTheStations) {
  const Outcome run = receive("-o " + out().string());
  ASSERT_EQ(run.status, 0) << run.err;

  std::FILE* f = std::fopen((out() / "waterfall.png").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, so this must come before
  // the calls that can fail.
  ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
  png_init_io(png, f);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  EXPECT_EQ(png_get_image_width(png, info), 1024u);
  // One row per 50 ms block of the six-second band, below a 14-row marker strip.
  EXPECT_EQ(png_get_image_height(png, info), 120u + 14u);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);

  struct Expected {
    const char* kind;
    double frequency, tolerance;
  };
  const Expected expected[] = {{"CW", -10000, 100}, {"AM", 3000, 100}, {"SSB", 14000, 600}};
  // A station line: a signed frequency, a level and a kind.
  std::vector<std::pair<double, std::string>> found;
  std::istringstream lines(run.out);
  for (std::string l; std::getline(lines, l);) {
    std::istringstream fields(l);
    std::string frequency, kind, rest;
    double level;
    // Exactly three fields are accepted. The line "Tuned: +3000 Hz, AM" is rejected: it reads as
    // "Tuned:", 3000 and "Hz,", and still has "AM" left over.
    if (fields >> frequency >> level >> kind && !(fields >> rest) &&
        (frequency[0] == '+' || frequency[0] == '-')) {
      found.push_back({std::stod(frequency), kind});
    }
  }
  // Together with the loop below this excludes extra stations: three lines, and each expected one
  // matched within ranges that do not overlap.
  EXPECT_EQ(found.size(), 3u) << run.out;
  for (const Expected& e : expected) {
    bool seen = false;
    for (const auto& [hz, kind] : found) {
      seen = seen || (kind == e.kind && std::abs(hz - e.frequency) <= e.tolerance);
    }
    EXPECT_TRUE(seen) << e.kind << " near " << e.frequency << " Hz in\n" << run.out;
  }
  EXPECT_NE(run.out.find("Tuned: +3000 Hz, AM"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("times faster than real time"), std::string::npos) << run.out;
}

void write_wav(const fs::path& path, int format, int channels, int rate,
               const std::vector<float>& interleaved) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  // libsndfile counts frames, one sample per channel, and converts the floats to the file's
  // format.
  sf_writef_float(f, interleaved.data(), interleaved.size() / channels);
  sf_close(f);
}

// An AM station with a 600 Hz tone at `carrier` Hz, two seconds long, as
// float I/Q pairs (channels 2) or real samples (channels 1).
std::vector<float> am_signal(int rate, double carrier, int channels) {
  std::vector<float> x;
  for (int n = 0; n < 2 * rate; ++n) {
    const double t = static_cast<double>(n) / rate;
    // The envelope runs from 0.12 to 0.48, so it neither crosses zero nor clips in 16-bit PCM.
    const double envelope = 0.3 * (1 + 0.6 * std::sin(2 * std::numbers::pi * 600 * t));
    x.push_back(static_cast<float>(envelope * std::cos(2 * std::numbers::pi * carrier * t)));
    if (channels == 2) {
      // The sine as Q gives the carrier its sign: -20000 Hz turns the other way. With one channel
      // the sign would be lost.
      x.push_back(static_cast<float>(envelope * std::sin(2 * std::numbers::pi * carrier * t)));
    }
  }
  return x;
}

TEST_F(ReceiverTest, ReceivesRecordingsOfEveryKind) {
  struct Recording {
    const char* name;
    int format, channels, rate;
    double carrier;
  };
  // The carriers lie within half of each rate: 20000 of 48000, 7000 of 24000 and 10000 of 22050
  // Hz.
  const Recording recordings[] = {
      {"float-iq.wav", SF_FORMAT_FLOAT, 2, 96000, -20000},
      {"pcm16-iq.wav", SF_FORMAT_PCM_16, 2, 48000, 7000},
      {"real.wav", SF_FORMAT_PCM_16, 1, 44100, 10000},
  };
  for (const Recording& r : recordings) {
    SCOPED_TRACE(r.name);
    const fs::path file = dir_ / r.name;
    write_wav(file, r.format, r.channels, r.rate, am_signal(r.rate, r.carrier, r.channels));
    const fs::path folder = out() / r.name;
    // std::to_string writes the carrier with six decimals, as in -20000.000000, so -f has to
    // accept a fraction.
    const Outcome run = receive(file.string() + " -m am -f " + std::to_string(r.carrier) + " -o " +
                                folder.string());
    ASSERT_EQ(run.status, 0) << run.err;
    double rate = 0;
    const std::vector<double> audio = read_audio(folder / "audio.wav", rate);
    EXPECT_NEAR(audio.size() / rate, 2.0, 0.1);
    EXPECT_GT(tone_db(audio, rate, 600), strongest_other_db(audio, rate, {600}) + 15);
  }
}

TEST_F(ReceiverTest, BadInputGivesAClearErrorAndWritesNothing) {
  const fs::path text = dir_ / "notes.wav";
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // receiver runs.
  std::ofstream(text) << "not a sound file\n";
  // A WAV cut in the middle of its data.
  const fs::path whole = dir_ / "whole.wav", cut = dir_ / "cut.wav";
  write_wav(whole, SF_FORMAT_PCM_16, 2, 48000, am_signal(48000, 5000, 2));
  fs::copy_file(whole, cut);
  // The header still announces the full length, and only half of the file remains.
  fs::resize_file(cut, fs::file_size(whole) / 2);

  const struct {
    std::string arguments;
    const char* says;
  } cases[] = {
      {(dir_ / "missing.wav").string(), "no such file"},
      {text.string() + " -f 0", "WAV"},
      {cut.string() + " -f 5000", "truncated"},
      {"-f 30000", "outside the band"},
      {"-m am -b 20000", "bandwidth"},
      {"-m fm", "fm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = receive(c.arguments + " -o " + out().string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out()));
  }
}

TEST_F(ReceiverTest, KeepsExistingOutputUnlessForced) {
  fs::create_directories(out());
  std::ofstream(out() / "audio.wav") << "keep me";
  const Outcome refused = receive("-o " + out().string());
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(slurp(out() / "audio.wav"), "keep me");
  // A refusal must come before anything is written, not just before audio.wav is replaced.
  EXPECT_FALSE(fs::exists(out() / "waterfall.png"));

  ASSERT_EQ(receive("--force -o " + out().string()).status, 0);
  EXPECT_NE(slurp(out() / "audio.wav"), "keep me");
}

TEST_F(ReceiverTest, HelpNamesTheOptions) {
  // Help goes to standard output and counts as success.
  const Outcome run = receive("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--frequency", "--mode", "--bandwidth", "--output", "--force"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
