/*
 * Computes the alarm tone sample by sample and writes it as a mono 16-bit WAV file. The beeps of
 * kPattern are laid into one second of silence, shaped by envelope, then scaled to integers and
 * encoded.
 */
#include "AlarmSound.h"

#include "WavWriter.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

constexpr std::uint32_t kAlarmSampleRateHz = 44100;

struct Beep {
  double startS;
  double lengthS;
  double frequencyHz;
};

// High, low, high, low, then a short rest before the loop comes round again.
constexpr Beep kPattern[] = {
    {0.000, 0.200, 988.0},
    {0.250, 0.200, 784.0},
    {0.500, 0.200, 988.0},
    {0.750, 0.200, 784.0},
};
// The last beep ends at 0.95 s, so the loop point has the same 50 ms gap as the others.
constexpr double kLengthS = 1.0;
constexpr double kFadeS = 0.006;     // soft edges: no click at a beep's start or end
constexpr double kAmplitude = 0.6;   // of full scale

double envelope(double t, double lengthS) {
  // Half a cosine wave rises from 0 to 1, passing 0.5 at 3 ms; the end mirrors it.
  if (t < kFadeS)
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / kFadeS);
  if (t > lengthS - kFadeS)
    return 0.5 - 0.5 * std::cos(std::numbers::pi * (lengthS - t) / kFadeS);
  return 1.0;
}

std::vector<std::int16_t> alarmSamples() {
  const auto count = std::size_t(kLengthS * kAlarmSampleRateHz);
  std::vector<double> signal(count, 0.0);
  for (const Beep& beep : kPattern) {
    const auto first = std::size_t(beep.startS * kAlarmSampleRateHz);
    const auto length = std::size_t(beep.lengthS * kAlarmSampleRateHz);
    for (std::size_t i = 0; i <= length && first + i < count; ++i) {
      const double t = double(i) / kAlarmSampleRateHz;
      // Assigned, not added, so beeps must not overlap.
      signal[first + i] = envelope(t, beep.lengthS) * std::sin(2 * std::numbers::pi * beep.frequencyHz * t);
    }
  }
  std::vector<std::int16_t> samples;
  samples.reserve(count);
  // The peak is 0.6 * 32767, about 19660, well inside 16 bits.
  for (const double value : signal)
    samples.push_back(std::int16_t(std::lround(value * kAmplitude * 32767.0)));
  return samples;
}

} // namespace

void writeAlarmSound(const OutputFolder& out) {
  out.write(QStringLiteral("Sound/alarm.wav"), encodeWavMono16(alarmSamples(), kAlarmSampleRateHz));
}

} // namespace assetgen
