/*
 * Encodes 16-bit samples into several WAV codecs and wraps the bytes in a RIFF file. Each public
 * codec function produces its data bytes, describes them in a Format and ends in MakeWav, which
 * writes the fmt and data chunks. The two ADPCM encoders work in fixed blocks and carry the
 * decoder's state along, so every nibble is chosen against what a decoder would have rebuilt so
 * far.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace ZanTestWav {

namespace {

constexpr uint32_t kBlock = 256;

// Writes the low 16 bits, low byte first whatever the host's byte order; higher bits are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The size field is separate from the number of bytes written, so a damaged header can sit on an
// intact body. An odd body gets a zero pad byte, as RIFF requires, which the size field does not
// count.
void PutChunk(std::vector<uint8_t>& out, const char* tag, uint32_t sizeField,
              const std::vector<uint8_t>& body, size_t bytes) {
  PutTag(out, tag);
  Put32(out, sizeField);
  out.insert(out.end(), body.begin(), body.begin() + static_cast<long>(bytes));
  if (bytes & 1u) {
    out.push_back(0);
  }
}

Format Simple(uint16_t tag, uint32_t rate, uint16_t bits) {
  uint16_t align = static_cast<uint16_t>(bits / 8);
  return Format{tag, 1, rate, rate * align, align, bits, {}};
}

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The bias guarantees a set bit at position 7 or above, which the exponent search finds, and the
// clip keeps the biased value within 15 bits. For 1000 the biased value is 1132, whose top bit
// 0x400 gives exponent 3; the mantissa is 1, and inverting 0x31 yields 0xCE.
uint8_t EncodeMuLaw(int16_t sample) {
  constexpr int32_t kBias = 0x84;
  constexpr int32_t kClip = 32635;
  int32_t s = sample;
  uint8_t sign = s < 0 ? 0x80 : 0;
  s = std::min(std::abs(s), kClip) + kBias;
  int exponent = 7;
  for (int32_t mask = 0x4000; (s & mask) == 0 && exponent > 0; mask >>= 1) {
    --exponent;
  }
  int mantissa = (s >> (exponent + 3)) & 0x0f;
  return static_cast<uint8_t>(~(sign | (exponent << 4) | mantissa));
}

// Works on the top 13 bits. For 1000, v is 125, which passes the limits 31 and 63 but not 127, so
// the segment is 2; the next four bits are 15, and 0x2F xor 0xD5 gives 0xFA.
uint8_t EncodeALaw(int16_t sample) {
  int32_t v = sample >> 3;
  uint8_t mask = 0xD5;
  if (v < 0) {
    mask = 0x55;
    // Ones' complement maps -1 to 0 and -4096 to 4095, so negative values have the same range as
    // positive ones.
    v = -v - 1;
  }
  int seg = 0;
  while (seg < 8 && v > (0x20 << seg) - 1) {
    ++seg;
  }
  if (seg >= 8) {
    return static_cast<uint8_t>(0x7F ^ mask);
  }
  int aval = seg << 4;
  aval |= seg < 2 ? (v >> 1) & 0x0f : (v >> seg) & 0x0f;
  return static_cast<uint8_t>(aval ^ mask);
}

constexpr int kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kImaStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Quantises the difference to a sign bit and three magnitude bits worth step, step/2 and step/4.
// With predictor 0, index 0 and sample 10, the step is 7: bits 4 and 2 are taken (7 + 3), so the
// nibble is 6, the predictor becomes 10 and the index rises to 6.
uint8_t EncodeIma(int16_t sample, int32_t& predictor, int& index) {
  int32_t diff = sample - predictor;
  uint8_t nibble = 0;
  if (diff < 0) {
    nibble = 8;
    diff = -diff;
  }
  int32_t step = kImaStep[index];
  // Starting at an eighth of the step matches the rounding term a decoder adds, so both sides
  // reach the same predictor.
  int32_t delta = step >> 3;
  for (uint8_t bit = 4; bit != 0; bit >>= 1, step >>= 1) {
    if (diff >= step) {
      nibble |= bit;
      diff -= step;
      delta += step;
    }
  }
  predictor = Clamp16(predictor + ((nibble & 8) ? -delta : delta));
  index = std::clamp(index + kImaIndex[nibble], 0, 88);
  return nibble;
}

constexpr int32_t kMsAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                  768, 614, 512, 409, 307, 230, 230, 230};
// Coefficients are in 1/256 units. MsAdpcm writes all seven pairs into the format data, though the
// encoder predicts with the first pair only.
constexpr int16_t kMsCoef[7][2] = {{256, 0},   {512, -256}, {0, 0},     {192, 64},
                                   {240, 0},   {460, -208}, {392, -232}};

// Predictor 0 (the previous sample) keeps the encoder short.
uint8_t EncodeMs(int16_t sample, int32_t& s1, int32_t& s2, int32_t& delta) {
  int32_t predicted = (s1 * kMsCoef[0][0] + s2 * kMsCoef[0][1]) / 256;
  // The error is measured in units of delta and limited to a signed nibble. With s1 = 0, delta =
  // 16 and sample 100, n is 6, s1 becomes 96 and delta doubles to 32.
  int32_t n = static_cast<int32_t>(std::lround(static_cast<double>(sample - predicted) / delta));
  n = std::clamp(n, -8, 7);
  s2 = s1;
  s1 = Clamp16(predicted + n * delta);
  uint8_t nibble = static_cast<uint8_t>(n & 0x0f);
  // The floor of 16 keeps the next division away from zero. The table is indexed by the raw
  // nibble, so -1 looks up entry 15.
  delta = std::max(16, kMsAdapt[nibble] * delta / 256);
  return nibble;
}

// Rounds up to whole blocks: 600 samples at 505 per block become 1010. Empty input still yields
// one block, of zeros.
std::vector<int16_t> PadToBlocks(std::vector<int16_t> s, uint32_t perBlock) {
  size_t blocks = std::max<size_t>(1, (s.size() + perBlock - 1) / perBlock);
  s.resize(blocks * perBlock, s.empty() ? 0 : s.back());
  return s;
}

}  // namespace

std::vector<uint8_t> FormatChunk(const Format& f) {
  std::vector<uint8_t> out;
  Put16(out, f.tag);
  Put16(out, f.channels);
  Put32(out, f.rate);
  Put32(out, f.avgBytes);
  Put16(out, f.blockAlign);
  Put16(out, f.bits);
  if (f.tag != 1 || !f.extra.empty()) {
    Put16(out, static_cast<uint32_t>(f.extra.size()));
    out.insert(out.end(), f.extra.begin(), f.extra.end());
  }
  return out;
}

std::vector<uint8_t> MakeWav(const Format& f, const std::vector<uint8_t>& data, const Damage& d) {
  std::vector<uint8_t> fmt = FormatChunk(f);
  // A cut fmt body also lowers the default size field, so header and body agree unless fmtSize is
  // set as well. The limit stops the copy from running past the body.
  size_t fmtBytes = d.fmtBytes != 0 ? std::min<size_t>(d.fmtBytes, fmt.size()) : fmt.size();
  auto fmtField =
      static_cast<uint32_t>(d.fmtSize >= 0 ? d.fmtSize : static_cast<int64_t>(fmtBytes));
  auto dataField =
      static_cast<uint32_t>(d.dataSize >= 0 ? d.dataSize : static_cast<int64_t>(data.size()));
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  if (d.dataBeforeFmt) {
    PutChunk(body, "data", dataField, data, data.size());
    PutChunk(body, "fmt ", fmtField, fmt, fmtBytes);
  } else {
    PutChunk(body, "fmt ", fmtField, fmt, fmtBytes);
    PutChunk(body, "data", dataField, data, data.size());
  }
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The default counts "WAVE" and both chunks, but not the eight bytes of the RIFF tag and this
  // field.
  Put32(out,
        static_cast<uint32_t>(d.riffSize >= 0 ? d.riffSize : static_cast<int64_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The phase follows from the frame number, so no error builds up. At 1000 Hz and rate 8000, frame
// 2 is the positive peak.
std::vector<int16_t> Sine(double hz, uint32_t rate, uint32_t frames, int16_t amplitude) {
  std::vector<int16_t> out(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    out[i] = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
  }
  return out;
}

std::vector<uint8_t> Pcm16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) {
    Put16(data, static_cast<uint16_t>(s));
  }
  uint16_t align = static_cast<uint16_t>(channels * 2);
  return MakeWav(Format{1, channels, rate, rate * align, align, 16, {}}, data);
}

std::vector<uint8_t> Pcm8(uint16_t channels, uint32_t rate, const std::vector<uint8_t>& samples) {
  return MakeWav(Format{1, channels, rate, rate * channels, channels, 8, {}}, samples);
}

std::vector<uint8_t> Float32(uint32_t rate, const std::vector<int16_t>& mono) {
  std::vector<uint8_t> data;
  for (int16_t s : mono) {
    // Dividing by a power of two is exact: 16384 becomes 0.5 and -32768 becomes -1.0.
    float f = static_cast<float>(s) / 32768.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Put32(data, bits);
  }
  return MakeWav(Simple(3, rate, 32), data);
}

namespace {

// One sample in the wide layout; integers get low bits below the 16 that matter, so a
// converter that rounds instead of keeping the top bits shows.
void PutWide(std::vector<uint8_t>& out, Wide kind, int16_t s) {
  const auto top = static_cast<uint16_t>(s);
  switch (kind) {
    case Wide::Pcm24:
      // The filler goes first because the low byte leads: 0x1234 is stored as C3 34 12.
      out.push_back(0xC3);
      Put16(out, top);
      break;
    case Wide::Pcm32:
      Put16(out, 0xC35A);
      Put16(out, top);
      break;
    case Wide::Float64: {
      const double d = s / 32768.0;
      uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      Put32(out, static_cast<uint32_t>(bits));
      Put32(out, static_cast<uint32_t>(bits >> 32));
      break;
    }
  }
}

}  // namespace

std::vector<uint8_t> WideLinear(Wide kind, bool extensible, uint16_t channels, uint32_t rate,
                                const std::vector<int16_t>& samples) {
  const uint16_t bits = kind == Wide::Pcm24 ? 24 : kind == Wide::Pcm32 ? 32 : 64;
  const uint16_t tag = kind == Wide::Float64 ? 3 : 1;
  const auto align = static_cast<uint16_t>(channels * bits / 8);
  Format f{extensible ? uint16_t{0xFFFE} : tag, channels, rate, rate * align, align, bits, {}};
  if (extensible) {
    Put16(f.extra, bits);                      // valid bits
    Put32(f.extra, channels == 1 ? 0x4 : 0x3);  // speaker mask
    // With the outer tag set to 0xFFFE, the real tag opens the 16-byte subformat identifier and
    // the 14 bytes below complete it, for 22 extra bytes in all.
    Put16(f.extra, tag);
    f.extra.insert(f.extra.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA,
                                   0x00, 0x38, 0x9B, 0x71});
  }
  std::vector<uint8_t> data;
  for (const int16_t s : samples) {
    PutWide(data, kind, s);
  }
  return MakeWav(f, data);
}

std::vector<uint8_t> ALaw(uint32_t rate, const std::vector<int16_t>& mono) {
  std::vector<uint8_t> data;
  std::transform(mono.begin(), mono.end(), std::back_inserter(data), EncodeALaw);
  return MakeWav(Simple(6, rate, 8), data);
}

std::vector<uint8_t> MuLaw(uint32_t rate, const std::vector<int16_t>& mono) {
  std::vector<uint8_t> data;
  std::transform(mono.begin(), mono.end(), std::back_inserter(data), EncodeMuLaw);
  return MakeWav(Simple(7, rate, 8), data);
}

// A block is a 4-byte header holding the first sample, then 504 samples at two per byte: 4 + 252 =
// 256. The predictor restarts from that exact sample, while the step index runs on from block to
// block and is stored in the header.
std::vector<uint8_t> ImaAdpcm(uint32_t rate, const std::vector<int16_t>& mono) {
  std::vector<int16_t> s = PadToBlocks(mono, kImaSamplesPerBlock);
  std::vector<uint8_t> data;
  int index = 0;
  for (size_t b = 0; b < s.size(); b += kImaSamplesPerBlock) {
    int32_t predictor = s[b];
    Put16(data, static_cast<uint16_t>(s[b]));
    data.push_back(static_cast<uint8_t>(index));
    data.push_back(0);
    for (size_t i = 1; i < kImaSamplesPerBlock; i += 2) {
      uint8_t lo = EncodeIma(s[b + i], predictor, index);
      uint8_t hi = EncodeIma(s[b + i + 1], predictor, index);
      // The earlier sample goes into the low nibble, the reverse of MsAdpcm.
      data.push_back(static_cast<uint8_t>(lo | (hi << 4)));
    }
  }
  Format f{0x11, 1, rate, rate * kBlock / kImaSamplesPerBlock, kBlock, 4, {}};
  Put16(f.extra, kImaSamplesPerBlock);
  return MakeWav(f, data);
}

// Each block has a 7-byte header with two raw samples, then 498 samples in 249 bytes, 256 in all.
// Delta restarts at 16 in every block.
std::vector<uint8_t> MsAdpcm(uint32_t rate, const std::vector<int16_t>& mono) {
  std::vector<int16_t> s = PadToBlocks(mono, kMsSamplesPerBlock);
  std::vector<uint8_t> data;
  for (size_t b = 0; b < s.size(); b += kMsSamplesPerBlock) {
    int32_t delta = 16;
    int32_t s2 = s[b];
    int32_t s1 = s[b + 1];
    data.push_back(0);
    Put16(data, static_cast<uint16_t>(delta));
    // The newer sample, s[b + 1], is stored before the older one.
    Put16(data, static_cast<uint16_t>(s1));
    Put16(data, static_cast<uint16_t>(s2));
    for (size_t i = 2; i < kMsSamplesPerBlock; i += 2) {
      uint8_t hi = EncodeMs(s[b + i], s1, s2, delta);
      uint8_t lo = EncodeMs(s[b + i + 1], s1, s2, delta);
      data.push_back(static_cast<uint8_t>((hi << 4) | lo));
    }
  }
  Format f{2, 1, rate, rate * kBlock / kMsSamplesPerBlock, kBlock, 4, {}};
  Put16(f.extra, kMsSamplesPerBlock);
  Put16(f.extra, 7);
  for (const auto& c : kMsCoef) {
    Put16(f.extra, static_cast<uint16_t>(c[0]));
    Put16(f.extra, static_cast<uint16_t>(c[1]));
  }
  return MakeWav(f, data);
}

}  // namespace ZanTestWav
