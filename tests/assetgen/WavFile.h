#pragma once
// A canonical PCM WAV file taken apart: header fields as stored, and samples.
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

struct WavFile {
  std::uint16_t format = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRateHz = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint32_t riffSize = 0;
  std::uint32_t dataSize = 0;
  std::vector<std::int16_t> samples;
};

// Nothing when the bytes are not a RIFF/WAVE file with a "fmt " and a "data" chunk.
std::optional<WavFile> parseWav(const QByteArray& bytes);
