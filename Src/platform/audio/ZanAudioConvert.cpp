/*
 * Turns WAV data described by a separate format chunk into 16-bit PCM. Wide linear formats go to
 * their own converter; the rest are wrapped as an in-memory RIFF file, decoded by SDL and, where
 * needed, converted to little-endian 16-bit samples. On the SDL path the caller's outputs are
 * assigned only after every step has succeeded.
 */
#include "platform/audio/ZanAudioConvert.h"

#include <SDL.h>

#include <cstring>
#include <limits>
#include <new>

#include "platform/audio/ZanAudioWidePcm.h"

namespace {

constexpr uint32_t kMinFmtSize = 16;

void PutTag(std::vector<uint8_t>& out, const char* tag, uint32_t size) {
  out.insert(out.end(), tag, tag + 4);
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<uint8_t>(size >> (8 * i)));
  }
}

// SDL's loader reads whole files, so the two chunks are put back into one.
bool BuildRiff(const uint8_t* fmt, uint32_t fmtSize, const uint8_t* data, uint32_t dataSize,
               std::vector<uint8_t>& riff) {
  uint64_t fmtPadded = fmtSize + (fmtSize & 1u);
  // Counts the WAVE tag, two 8-byte chunk headers and both bodies, but not the outer 8-byte
  // header. An 18-byte format with 100 data bytes gives 138, and a 146-byte file. The sum is
  // 64-bit so it cannot wrap before the limit check, which keeps the size within the int that
  // SDL_RWFromConstMem takes.
  uint64_t total = 4 + 8 + fmtPadded + 8 + static_cast<uint64_t>(dataSize);
  if (total + 8 > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  // Reserving the full size here means the appends below never reallocate.
  try {
    riff.reserve(static_cast<size_t>(total + 8));
  } catch (const std::bad_alloc&) {
    return false;
  }
  PutTag(riff, "RIFF", static_cast<uint32_t>(total));
  riff.insert(riff.end(), {'W', 'A', 'V', 'E'});
  PutTag(riff, "fmt ", fmtSize);
  riff.insert(riff.end(), fmt, fmt + fmtSize);
  if (fmtSize & 1u) {
    riff.push_back(0);
  }
  PutTag(riff, "data", dataSize);
  riff.insert(riff.end(), data, data + dataSize);
  return true;
}

// Converts what SDL decoded into signed 16-bit little-endian samples.
bool ToS16(const SDL_AudioSpec& spec, const uint8_t* buf, uint32_t len, std::vector<uint8_t>& pcm) {
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16LSB,
                                spec.channels, spec.freq);
  if (built < 0) {
    return false;
  }
  // Zero means the decoded samples already have the target format.
  if (built == 0) {
    pcm.assign(buf, buf + len);
    return true;
  }
  std::vector<uint8_t> work;
  try {
    // SDL converts in place, so the buffer must hold the largest intermediate stage, len_mult
    // times the input, and not just the result.
    work.resize(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::memcpy(work.data(), buf, len);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (SDL_ConvertAudio(&cvt) != 0) {
    return false;
  }
  // Trims the working space down to the bytes the conversion really produced.
  work.resize(static_cast<size_t>(cvt.len_cvt));
  pcm = std::move(work);
  return true;
}

}  // namespace

bool ZanAudioConvertToPcm16(const uint8_t* fmtChunk, uint32_t fmtSize, const uint8_t* data,
                            uint32_t dataSize, std::vector<uint8_t>& pcm, WAVEFORMATEX& format) {
  if (fmtChunk == nullptr || fmtSize < kMinFmtSize || (data == nullptr && dataSize != 0)) {
    return false;
  }
  // SDL reads the wide linear formats only in some records (float of 64 bits in none), so
  // those are converted here, alike whichever record describes them.
  if (const auto wide = ZanAudioFindWideLinear(fmtChunk, fmtSize)) {
    return ZanAudioWideLinearToPcm16(*wide, data, dataSize, pcm, format);
  }
  std::vector<uint8_t> riff;
  if (!BuildRiff(fmtChunk, fmtSize, data, dataSize, riff)) {
    return false;
  }
  // SDL reads straight from riff without copying it, so the vector must stay alive and unchanged
  // until loading ends.
  SDL_RWops* rw = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
  if (rw == nullptr) {
    return false;
  }
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 hands rw to SDL, which closes it on failure too.
  if (SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len) == nullptr) {
    return false;
  }
  std::vector<uint8_t> out;
  // Data that decodes to nothing makes no sound either.
  bool ok = buf != nullptr && len > 0 && spec.channels > 0 && spec.freq > 0 &&
            ToS16(spec, buf, len, out);
  SDL_FreeWAV(buf);
  if (!ok) {
    return false;
  }
  // Two bytes per channel: stereo at 22050 Hz gives an alignment of 4 and 88200 bytes per second.
  uint16_t align = static_cast<uint16_t>(spec.channels * 2);
  format = WAVEFORMATEX{WAVE_FORMAT_PCM, spec.channels, static_cast<uint32_t>(spec.freq),
                        static_cast<uint32_t>(spec.freq) * align, align, 16, 0};
  pcm = std::move(out);
  return true;
}
