#pragma once
// A canonical 44-byte-header RIFF/WAVE file of 16-bit PCM, mono.
#include <QByteArray>

#include <cstdint>
#include <vector>

namespace assetgen {

QByteArray encodeWavMono16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRateHz);

} // namespace assetgen
