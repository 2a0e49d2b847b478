/*
 * Decodes an Ogg Vorbis stream held in memory into one PCM block and a matching WAVEFORMATEX. The
 * block's size comes from the stream's ORIGSIZE comment, not from the audio: surplus sound is cut
 * off and a shortfall is filled with silence. OggFeed yields pages, NextPacket turns them into
 * packets, ReadHeaders must consume the three header packets before DecodeAudio can start, and
 * DrainSynthesis passes converted samples to PcmWriter, which narrows or halves them.
 */
#include "app/ogg/ZanOggVorbisDecode.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kPiece = 4096;
constexpr uint32_t kWorkSamples = 4096;
// Larger announced sizes are refused before anything is allocated.
constexpr uint64_t kMaxOrigSize = 256ull << 20;

// Hands the data to the Ogg sync layer in pieces and takes pages out of it.
class OggFeed {
public:
  OggFeed(const uint8_t* data, uint32_t size) : m_pData(data), m_nSize(size) {
    ogg_sync_init(&m_Sync);
  }
  ~OggFeed() { ogg_sync_clear(&m_Sync); }
  OggFeed(const OggFeed&) = delete;
  OggFeed& operator=(const OggFeed&) = delete;

  // False when the data has ended without another page.
  bool NextPage(ogg_page& page) {
    for (;;) {
      const int r = ogg_sync_pageout(&m_Sync, &page);
      if (r == 1) {
        return true;
      }
      // Zero asks for more bytes. A negative result means libogg skipped bytes to find a page
      // start, so the loop simply asks again without feeding.
      if (r == 0 && !FeedPiece()) {
        return false;
      }
    }
  }

private:
  bool FeedPiece() {
    if (m_nPos >= m_nSize) {
      return false;
    }
    // The last piece may be short: 10000 bytes go in as 4096, 4096 and 1808.
    const uint32_t n = std::min(kPiece, m_nSize - m_nPos);
    char* buffer = ogg_sync_buffer(&m_Sync, n);
    if (buffer == nullptr) {
      return false;
    }
    std::memcpy(buffer, m_pData + m_nPos, n);
    ogg_sync_wrote(&m_Sync, n);
    m_nPos += n;
    return true;
  }

  ogg_sync_state m_Sync{};
  const uint8_t* m_pData;
  uint32_t m_nSize;
  uint32_t m_nPos = 0;
};

// The logical stream with its Vorbis records; everything is released however decoding ends.
struct VorbisStream {
  VorbisStream() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~VorbisStream() {
    // Block and dsp exist only once DecodeAudio has set them up. The block goes before the dsp
    // state it was built on, and the info that both rely on goes after them.
    if (synthesis) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (streamStarted) {
      ogg_stream_clear(&stream);
    }
  }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  ogg_stream_state stream{};
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  bool streamStarted = false;
  bool synthesis = false;
  bool ended = false;
};

// Reads pages into the stream until a packet comes out; pages of other streams are passed over.
// 1 with a packet, 0 when the stream or the data has ended, -1 for a gap in the stream.
int NextPacket(OggFeed& feed, VorbisStream& s, ogg_packet& packet) {
  for (;;) {
    const int r = ogg_stream_packetout(&s.stream, &packet);
    if (r != 0) {
      return r;
    }
    ogg_page page;
    // Checked after ogg_stream_packetout, so packets still queued from the last page come out
    // before the end is reported.
    if (s.ended || !feed.NextPage(page)) {
      return 0;
    }
    // ogg_stream_pagein refuses a page with another serial number, so the end mark of a foreign
    // stream cannot end this one.
    if (ogg_stream_pagein(&s.stream, &page) == 0 && ogg_page_eos(&page)) {
      s.ended = true;
    }
  }
}

bool ReadHeaders(OggFeed& feed, ogg_page& first, VorbisStream& s) {
  ogg_stream_init(&s.stream, ogg_page_serialno(&first));
  s.streamStarted = true;
  // The caller already took this page from the feed, so it is put in by hand. It points into the
  // sync layer's buffer and has to be used before the next page is fetched.
  if (ogg_stream_pagein(&s.stream, &first) < 0) {
    return false;
  }
  s.ended = ogg_page_eos(&first) != 0;
  for (int i = 0; i < 3; ++i) {
    ogg_packet packet;
    if (NextPacket(feed, s, packet) != 1 ||
        vorbis_synthesis_headerin(&s.info, &s.comment, &packet) < 0) {
      return false;
    }
  }
  return true;
}

// The announced 16-bit size: plain decimal digits only, 1 to kMaxOrigSize; 0 when unusable.
uint64_t ReadOrigSize(vorbis_comment& comment) {
  char tag[] = "ORIGSIZE";
  const char* value = vorbis_comment_query(&comment, tag, 0);
  if (value == nullptr) {
    std::fputs("ORIGSIZE comment query failed!\n", stdout);
    return 0;
  }
  uint64_t size = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') {
      return 0;
    }
    size = size * 10 + static_cast<uint64_t>(*p - '0');
    // Tested after each digit, so even an endless run of digits cannot overflow the 64-bit sum. An
    // empty value falls through and returns 0.
    if (size > kMaxOrigSize) {
      return 0;
    }
  }
  return size;
}

int16_t ToSample(float f) {
  const float x = f * 32767.0f;
  if (x >= 32767.0f) {
    return 32767;
  }
  if (x <= -32768.0f) {
    return -32768;
  }
  return x == x ? static_cast<int16_t>(x) : 0;
}

uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Writes converted work blocks into the output block. Halving averages each channel over two
// consecutive frames; a pair may straddle two work blocks.
class PcmWriter {
public:
  PcmWriter(uint8_t* out, uint32_t size, int channels, bool eightBit, bool halve)
      : m_pOut(out), m_nLeft(size), m_nChannels(channels), m_bEightBit(eightBit), m_bHalve(halve) {}

  bool Full() const { return m_nLeft == 0; }

  void Write(const int16_t* samples, uint32_t frames) {
    if (m_bHalve) {
      WriteHalved(samples, frames);
    } else if (m_bEightBit) {
      const uint32_t n = std::min(m_nLeft, frames * m_nChannels);
      for (uint32_t i = 0; i < n; ++i) {
        // Zero maps to 127, 32767 to 254, and -32768 to -1, which ToByte raises to 0. FillSilence
        // uses the same 127.
        m_pOut[i] = ToByte(samples[i] / 256 + 127);
      }
      Advance(n);
    } else {
      const uint32_t n = std::min<uint32_t>(m_nLeft, frames * m_nChannels * 2);
      std::memcpy(m_pOut, samples, n);
      Advance(n);
    }
  }

  void FillSilence() { std::memset(m_pOut, m_bEightBit ? 127 : 0, m_nLeft); }

private:
  void Advance(uint32_t n) {
    m_pOut += n;
    m_nLeft -= n;
  }

  void WriteHalved(const int16_t* samples, uint32_t frames) {
    for (uint32_t f = 0; f < frames && m_nLeft > 0; ++f) {
      const int16_t* frame = samples + static_cast<size_t>(f) * m_nChannels;
      // The first frame of a pair is parked here, even across calls: of three frames, two are
      // averaged and the third waits. One left over at the very end is not written.
      if (!m_bPending) {
        std::copy(frame, frame + m_nChannels, m_Pending.begin());
        m_bPending = true;
        continue;
      }
      m_bPending = false;
      for (int c = 0; c < m_nChannels && m_nLeft > 0; ++c) {
        WritePair(m_Pending[static_cast<size_t>(c)], frame[c]);
      }
    }
  }

  void WritePair(int32_t a, int32_t b) {
    // Dividing by 512 averages and scales in one step: 1000 and 3000 give 7 + 127 = 134 here, or
    // 2000 as a 16-bit sample.
    if (m_bEightBit) {
      *m_pOut = ToByte((a + b) / 512 + 127);
      Advance(1);
      return;
    }
    const auto v = static_cast<int16_t>((a + b) / 2);
    const uint32_t n = std::min<uint32_t>(m_nLeft, 2);
    std::memcpy(m_pOut, &v, n);
    Advance(n);
  }

  uint8_t* m_pOut;
  uint32_t m_nLeft;
  int m_nChannels;
  bool m_bEightBit;
  bool m_bHalve;
  bool m_bPending = false;
  // Holds one frame. Vorbis stores its channel count in one byte, so 256 slots are enough.
  std::array<int16_t, 256> m_Pending{};
};

// Takes every frame the synthesis holds, in reads of at most one work block.
void DrainSynthesis(vorbis_dsp_state& dsp, int channels, PcmWriter& writer) {
  std::array<int16_t, kWorkSamples> work;
  // The work block is shared by all channels: stereo gets 2048 frames per read.
  const int maxFrames = static_cast<int>(kWorkSamples) / channels;
  float** pcm = nullptr;
  int available;
  while ((available = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
    const int frames = std::min(available, maxFrames);
    // libvorbis delivers one array per channel; starting at c and stepping by channels interleaves
    // them.
    for (int c = 0; c < channels; ++c) {
      const float* in = pcm[c];
      int16_t* out = work.data() + c;
      for (int i = 0; i < frames; ++i, out += channels) {
        *out = ToSample(in[i]);
      }
    }
    writer.Write(work.data(), static_cast<uint32_t>(frames));
    // vorbis_synthesis_pcmout consumes nothing itself, so without this call the loop would see the
    // same frames again.
    vorbis_synthesis_read(&dsp, frames);
  }
}

void DecodeAudio(OggFeed& feed, VorbisStream& s, PcmWriter& writer) {
  if (vorbis_synthesis_init(&s.dsp, &s.info) != 0) {
    return;
  }
  vorbis_block_init(&s.dsp, &s.block);
  s.synthesis = true;
  ogg_packet packet;
  int r;
  // A gap (-1) or a packet that fails to decode is passed over and decoding goes on; only 0 or a
  // full output block stops it.
  while ((r = NextPacket(feed, s, packet)) != 0 && !writer.Full()) {
    if (r == 1 && vorbis_synthesis(&s.block, &packet) == 0) {
      vorbis_synthesis_blockin(&s.dsp, &s.block);
      DrainSynthesis(s.dsp, s.info.channels, writer);
    }
  }
}

struct OutputShape {
  uint32_t rate;
  uint32_t size;
  bool halved;
};

// At or above the limit, rate and frame count are halved. 44100 becomes 22050, and 1002 bytes of
// 16-bit data become 501, rounded down to 500 to keep whole samples. Eight-bit output halves the
// bytes once more.
OutputShape Shape(uint32_t rate, uint32_t origSize, bool eightBit, uint32_t rateLimit) {
  if (rateLimit != kZanOggNoRateLimit && rate >= rateLimit) {
    return {rate / 4 * 2, eightBit ? origSize / 4 : (origSize / 2) & ~1u, true};
  }
  return {rate, eightBit ? origSize / 2 : origSize, false};
}

}  // namespace

int Zan_DecodeOggVorbisMemory(std::unique_ptr<WAVEFORMATEX>& format,
                              std::unique_ptr<uint8_t[]>& pcm, const void* data, uint32_t size,
                              uint32_t& pcmSize, uint32_t rateLimit, uint32_t flags) {
  const bool eightBit = (flags & kZanOggFlag8Bit) != 0;
  OggFeed feed(static_cast<const uint8_t*>(data), data == nullptr ? 0 : size);
  ogg_page first;
  if (!feed.NextPage(first)) {
    return kZanOggStreamError;
  }
  VorbisStream s;
  if (!ReadHeaders(feed, first, s)) {
    return kZanOggStreamError;
  }
  const uint64_t origSize = ReadOrigSize(s.comment);
  if (origSize == 0) {
    return kZanOggSizeError;
  }
  const auto channels = static_cast<uint32_t>(s.info.channels);
  const OutputShape shape = Shape(static_cast<uint32_t>(s.info.rate),
                                  static_cast<uint32_t>(origSize), eightBit, rateLimit);
  const uint32_t sampleBytes = eightBit ? 1 : 2;
  // Multiplied in 64 bits so that an excessive rate is refused before the value is narrowed for
  // the format record.
  const uint64_t avgBytes = static_cast<uint64_t>(shape.rate) * channels * sampleBytes;
  if (avgBytes > UINT32_MAX) {
    return kZanOggStreamError;
  }
  auto record = std::unique_ptr<WAVEFORMATEX>(new (std::nothrow) WAVEFORMATEX{
      WAVE_FORMAT_PCM, static_cast<uint16_t>(channels), shape.rate, static_cast<uint32_t>(avgBytes),
      static_cast<uint16_t>(channels * sampleBytes), static_cast<uint16_t>(sampleBytes * 8), 0});
  // A tiny announced size can shrink to 0 bytes, such as 1 in eight-bit mode; the call then still
  // succeeds with an empty block.
  auto block = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[shape.size]);
  if (record == nullptr || block == nullptr) {
    return kZanOggSizeError;
  }
  PcmWriter writer(block.get(), shape.size, s.info.channels, eightBit, shape.halved);
  DecodeAudio(feed, s, writer);
  writer.FillSilence();
  // The caller's three outputs are first touched here, so each failing return leaves them as they
  // were.
  format = std::move(record);
  pcm = std::move(block);
  pcmSize = shape.size;
  return kZanOggDone;
}
