/*
 * Turns wide linear samples into 16-bit PCM in two steps. ZanAudioFindWideLinear reads the
 * little-endian format record and accepts a layout only when its block size agrees with its
 * channels and bits. ZanAudioWideLinearToPcm16 relies on those checks: it divides by the block
 * size and steps through the data by the sample size without testing either again, so it must be
 * given a layout the finder returned.
 */
#include "platform/audio/ZanAudioWidePcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr uint16_t kExtensibleTag = 0xFFFE;
constexpr uint32_t kPlainRecordSize = 16;
constexpr uint32_t kExtensibleRecordSize = 40;
constexpr uint32_t kSubFormatAt = 24;
// The sub-format identifiers share these last 14 bytes; the first two hold the format tag.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t{Le16(p)} | uint32_t{Le16(p + 2)} << 16; }

// The tag that says how samples are stored: the record's own, or the extensible sub-format's.
std::optional<uint16_t> StorageTag(const uint8_t* fmt, uint32_t size) {
  const uint16_t tag = Le16(fmt);
  if (tag != kExtensibleTag) {
    return tag;
  }
  // The size is tested first because the comparison reads up to byte 40 of the record. An empty
  // answer equals neither tag the finder accepts, so such a record is turned down there.
  if (size < kExtensibleRecordSize ||
      std::memcmp(fmt + kSubFormatAt + 2, kSubFormatTail, sizeof kSubFormatTail) != 0) {
    return std::nullopt;
  }
  return Le16(fmt + kSubFormatAt);
}

// The 24-bit bytes 56 34 12 are read from p + 1 and give 0x1234; the low byte is cut off, not
// rounded.
int16_t FromInteger(const uint8_t* p, uint16_t bytes) {
  // The top two bytes of a little-endian sample are its 16 most significant bits.
  return static_cast<int16_t>(Le16(p + bytes - 2));
}

int16_t FromFloat(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  // The inner clamp bounds infinities and huge values before lround, whose result must fit a long.
  // The outer one holds full scale: 1.0 gives 32768 and becomes 32767, while 0.5 gives 16384.
  return static_cast<int16_t>(std::clamp(std::lround(std::clamp(value, -2.0, 2.0) * 32768.0),
                                         long{-32768}, long{32767}));
}

int16_t Sample(const ZanWideLinearFormat& wide, const uint8_t* p) {
  if (!wide.isFloat) {
    return FromInteger(p, static_cast<uint16_t>(wide.bits / 8));
  }
  if (wide.bits == 32) {
    float f = 0;
    std::memcpy(&f, p, sizeof f);
    return FromFloat(f);
  }
  double d = 0;
  std::memcpy(&d, p, sizeof d);
  return FromFloat(d);
}

}  // namespace

std::optional<ZanWideLinearFormat> ZanAudioFindWideLinear(const uint8_t* fmt, uint32_t size) {
  if (fmt == nullptr || size < kPlainRecordSize) {
    return std::nullopt;
  }
  const std::optional<uint16_t> tag = StorageTag(fmt, size);
  ZanWideLinearFormat wide{tag == WAVE_FORMAT_IEEE_FLOAT, Le16(fmt + 2), Le32(fmt + 4),
                           Le16(fmt + 12), Le16(fmt + 14)};
  const bool widePcm = tag == WAVE_FORMAT_PCM && (wide.bits == 24 || wide.bits == 32);
  const bool wideFloat = wide.isFloat && (wide.bits == 32 || wide.bits == 64);
  // Stereo at 24 bits must have a blockAlign of 2 * 3 = 6; padded frames are refused.
  if ((!widePcm && !wideFloat) || wide.channels == 0 || wide.rate == 0 ||
      wide.blockAlign != uint32_t{wide.channels} * (wide.bits / 8)) {
    return std::nullopt;
  }
  return wide;
}

bool ZanAudioWideLinearToPcm16(const ZanWideLinearFormat& wide, const uint8_t* data,
                               uint32_t dataSize, std::vector<uint8_t>& pcm, WAVEFORMATEX& format) {
  // With 6-byte frames, 20 bytes make 3 frames and the last 2 bytes are dropped.
  const uint32_t frames = data == nullptr ? 0 : dataSize / wide.blockAlign;
  if (frames == 0) {
    return false;
  }
  const size_t samples = size_t{frames} * wide.channels;
  const size_t sampleBytes = wide.bits / 8;
  std::vector<uint8_t> out;
  try {
    out.resize(samples * 2);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t i = 0; i < samples; ++i) {
    const auto s = static_cast<uint16_t>(Sample(wide, data + i * sampleBytes));
    out[2 * i] = static_cast<uint8_t>(s);
    out[2 * i + 1] = static_cast<uint8_t>(s >> 8);
  }
  const auto align = static_cast<uint16_t>(wide.channels * 2);
  format = WAVEFORMATEX{WAVE_FORMAT_PCM, wide.channels, wide.rate, wide.rate * align, align, 16, 0};
  // pcm and format change only on success.
  pcm = std::move(out);
  return true;
}
