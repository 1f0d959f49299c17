/*
 * Walks the chunks of a RIFF file from offset 12, takes the header fields from the format chunk
 * and returns as soon as the data chunk is decoded. A data chunk ahead of the format chunk is
 * passed over.
 */
#include "WavFile.h"

namespace {

std::uint32_t le(const QByteArray& bytes, qsizetype offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | std::uint8_t(bytes[offset + i]);
  return value;
}

} // namespace

std::optional<WavFile> parseWav(const QByteArray& bytes) {
  if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
    return std::nullopt;
  WavFile wav;
  wav.riffSize = le(bytes, 4, 4);
  bool haveFormat = false;
  for (qsizetype chunk = 12; chunk + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(chunk, 4);
    const std::uint32_t size = le(bytes, chunk + 4, 4);
    const qsizetype body = chunk + 8;
    // Checked before the body is touched, so a size that runs past the end gives no result rather
    // than a read out of range.
    if (body + qsizetype(size) > bytes.size())
      return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wav.format = std::uint16_t(le(bytes, body, 2));
      wav.channels = std::uint16_t(le(bytes, body + 2, 2));
      wav.sampleRateHz = le(bytes, body + 4, 4);
      wav.byteRate = le(bytes, body + 8, 4);
      wav.blockAlign = std::uint16_t(le(bytes, body + 12, 2));
      wav.bitsPerSample = std::uint16_t(le(bytes, body + 14, 2));
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      wav.dataSize = size;
      for (std::uint32_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(std::int16_t(le(bytes, body + i, 2)));
      return wav;
    }
    // Chunks start at even offsets, so a body of 5 bytes is followed by one padding byte that its
    // size does not count.
    chunk = body + size + (size & 1);
  }
  return std::nullopt;
}
