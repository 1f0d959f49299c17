/*
 * Builds a complete sound file in memory, the header first and then the samples, so every size
 * must be known before the first byte is appended.
 */
#include "WavWriter.h"

namespace assetgen {

namespace {

// RIFF is little-endian whatever the machine is.
void putU16(QByteArray& out, std::uint16_t value) {
  out.append(char(value & 0xFF));
  out.append(char(value >> 8));
}

void putU32(QByteArray& out, std::uint32_t value) {
  // The low half goes first: 0x12345678 becomes the bytes 78 56 34 12.
  putU16(out, std::uint16_t(value & 0xFFFF));
  putU16(out, std::uint16_t(value >> 16));
}

} // namespace

QByteArray encodeWavMono16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRateHz) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBitsPerSample = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto dataBytes = std::uint32_t(samples.size() * kBlockAlign);

  QByteArray out;
  out.reserve(int(44 + dataBytes));
  out.append("RIFF", 4);
  // This size leaves out the RIFF tag and the field itself, 8 of the 44 header bytes.
  putU32(out, 36 + dataBytes);
  out.append("WAVE", 4);
  out.append("fmt ", 4);
  putU32(out, 16);
  putU16(out, 1);   // PCM
  putU16(out, kChannels);
  putU32(out, sampleRateHz);
  // Bytes per second: 44100 Hz with blocks of 2 bytes gives 88200.
  putU32(out, sampleRateHz * kBlockAlign);
  putU16(out, kBlockAlign);
  putU16(out, kBitsPerSample);
  out.append("data", 4);
  putU32(out, dataBytes);
  for (const std::int16_t sample : samples)
    putU16(out, std::uint16_t(sample));
  return out;
}

} // namespace assetgen
