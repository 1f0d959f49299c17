// Sound/alarm.wav as a player sees it: a valid PCM header, a loop that starts
// and ends silent, and two different tones in it.
#include "GeneratorRun.h"
#include "WavFile.h"

#include <QFileInfo>

#include <cmath>
#include <cstdlib>

namespace {

class SoundTest : public GeneratedAssets {
protected:
  // Parses the file afresh on each call; the result is empty if the bytes do not parse, so tests
  // assert on it before looking inside.
  std::optional<WavFile> alarm() const { return parseWav(readBytes(pathOf(QStringLiteral("Sound/alarm.wav")))); }
};

struct Tone {
  double frequencyHz;
  double lengthS;
};

// The sounding stretches between silences, each with its pitch from its zero crossings.
std::vector<Tone> tonesOf(const std::vector<std::int16_t>& samples, double rateHz) {
  // A sample quieter than this counts as silence. A wave also dips below it at each zero crossing,
  // which is why a tone ends only after a whole gap of quiet samples.
  constexpr int kLoud = 1000;
  constexpr std::size_t kGap = 200;   // samples of quiet that end a tone
  std::vector<Tone> tones;
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && std::abs(samples[i]) < kLoud)
      ++i;
    if (i == samples.size())
      break;
    const std::size_t start = i;
    std::size_t lastLoud = i;
    int crossings = 0;
    // At 44100 samples per second the gap is about 4.5 ms; a shorter pause would join two beeps
    // into one.
    for (; i < samples.size() && i - lastLoud < kGap; ++i) {
      if (std::abs(samples[i]) >= kLoud)
        lastLoud = i;
      if (i > start && (samples[i - 1] < 0) != (samples[i] < 0))
        ++crossings;
    }
    // Measured up to the last loud sample, so the quiet stretch that ended the tone does not
    // lengthen it.
    const double lengthS = double(lastLoud - start + 1) / rateHz;
    // A wave crosses zero twice per period, hence the halving: 200 crossings in 0.2 s give 200 / 2
    // / 0.2 = 500 Hz.
    tones.push_back({crossings / 2.0 / lengthS, lengthS});
  }
  return tones;
}

TEST_F(SoundTest, HeaderIsPcm16BitMono44100) {
  const auto wav = alarm();
  ASSERT_TRUE(wav.has_value()) << "not a RIFF/WAVE file";
  EXPECT_EQ(wav->format, 1) << "PCM";
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->sampleRateHz, 44100u);
  EXPECT_EQ(wav->bitsPerSample, 16);
  EXPECT_EQ(wav->blockAlign, 2);
  EXPECT_EQ(wav->byteRate, 88200u);
  const auto fileSize = QFileInfo(pathOf(QStringLiteral("Sound/alarm.wav"))).size();
  // The RIFF size leaves out its own field and the four-byte tag before it.
  EXPECT_EQ(wav->riffSize, fileSize - 8);
  // The 44 bytes are the 12-byte RIFF header, a format chunk of 8 + 16 bytes and the 8-byte data
  // header. An additional chunk anywhere in the file would break this equality.
  EXPECT_EQ(wav->dataSize, fileSize - 44);
  EXPECT_EQ(wav->samples.size(), wav->dataSize / 2);
  EXPECT_NEAR(wav->samples.size() / 44100.0, 1.0, 0.1) << "seconds";
}

TEST_F(SoundTest, LoopsWithoutAClick) {
  const auto wav = alarm();
  ASSERT_TRUE(wav.has_value());
  ASSERT_GT(wav->samples.size(), 100u);
  const auto& s = wav->samples;
  EXPECT_LE(std::abs(s.front()), 64);
  EXPECT_LE(std::abs(s.back()), 64);
  // The seam of the loop: last sample, then the first again, with no jump.
  EXPECT_LE(std::abs(s.front() - s.back()), 64);
  int peak = 0;
  for (const std::int16_t sample : s)
    peak = std::max(peak, std::abs(int(sample)));
  EXPECT_GT(peak, 10000) << "loud enough to be heard in a brewery";
  // Full scale counts as clipping on both sides: a sample of -32768 is widened to int first,
  // giving a peak of 32768.
  EXPECT_LT(peak, 32767) << "no clipping";
}

TEST_F(SoundTest, BeepsInTwoAlternatingTones) {
  const auto wav = alarm();
  ASSERT_TRUE(wav.has_value());
  const std::vector<Tone> tones = tonesOf(wav->samples, wav->sampleRateHz);
  ASSERT_GE(tones.size(), 2u);
  for (const Tone& tone : tones) {
    EXPECT_GT(tone.lengthS, 0.05);
    EXPECT_GT(tone.frequencyHz, 300.0);
    EXPECT_LT(tone.frequencyHz, 3000.0);
  }
  // Neighbouring beeps must lie more than 100 Hz apart, while beeps two places apart must agree
  // within 20 Hz. Together this forces the pattern A, B, A, B; with only two beeps the second loop
  // has nothing to check.
  for (std::size_t i = 1; i < tones.size(); ++i)
    EXPECT_GT(std::abs(tones[i].frequencyHz - tones[i - 1].frequencyHz), 100.0)
        << "beep " << i << " should change pitch";
  for (std::size_t i = 2; i < tones.size(); ++i)
    EXPECT_NEAR(tones[i].frequencyHz, tones[i - 2].frequencyHz, 20.0) << "beep " << i;
}

} // namespace
