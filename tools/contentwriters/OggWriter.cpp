/*
 * Encodes float samples to Ogg Vorbis in memory and decodes such bytes again through
 * libvorbisfile. In MakeOgg the samples pass through the Vorbis analysis into packets, the packets
 * into Ogg pages, and the pages into the output vector; Encoder holds the library states for that
 * path and frees them. DecodeReference runs the other way, reading from a MemorySource through
 * callbacks. Sine and Square make plain test signals in the same interleaved layout.
 */
#include "contentwriters/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace ZanOgg {

namespace {

// The page points into memory that libogg reuses on later calls, so both parts are copied at once.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

struct Encoder {
  Encoder() {
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
  }
  // The states are cleared in the reverse order of their set-up. They start zeroed, so the clears
  // also work when MakeOgg returns before the later ones are initialised.
  ~Encoder() {
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
  // Forces out pages that are not yet full, whereas Drain takes a page when libogg considers it
  // filled.
  void Flush(std::vector<uint8_t>& out) {
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) {
      AppendPage(page, out);
    }
  }
  void Drain(std::vector<uint8_t>& out) {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&os, &page) != 0) {
          AppendPage(page, out);
        }
      }
    }
  }
  vorbis_info vi{};
  vorbis_comment vc{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
  ogg_stream_state os{};
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  // Reads stop at the end of the bytes: with 100 left, a request for 4096 single bytes returns 100
  // and the next one 0, which libvorbisfile takes as the end.
  const size_t n = std::min(size * count, m->bytes->size() - m->pos);
  std::memcpy(ptr, m->bytes->data() + m->pos, n);
  m->pos += n;
  return size == 0 ? 0 : n / size;
}

}  // namespace

// Without a seek callback libvorbisfile treats the source as a plain stream, and without a close
// callback the bytes stay with the caller.
ov_callbacks MemoryCallbacks() { return ov_callbacks{MemRead, nullptr, nullptr, nullptr}; }

// The sample count already covers the channels: one second of stereo at 44,100 Hz is 88,200
// samples and 176,400 bytes.
uint32_t PcmSize(const Track& track) { return static_cast<uint32_t>(track.samples.size() * 2); }

std::vector<uint8_t> MakeOgg(const Track& track) {
  Encoder e;
  std::vector<uint8_t> out;
  if (vorbis_encode_init_vbr(&e.vi, track.channels, static_cast<long>(track.rate), track.quality) !=
      0) {
    return out;
  }
  // The tag has to be in place before vorbis_analysis_headerout, which packs the comments into
  // their header packet.
  if (!track.omitOrigSize) {
    const std::string size = track.origSize.value_or(std::to_string(PcmSize(track)));
    vorbis_comment_add_tag(&e.vc, "ORIGSIZE", size.c_str());
  }
  vorbis_analysis_init(&e.vd, &e.vi);
  vorbis_block_init(&e.vd, &e.vb);
  ogg_stream_init(&e.os, track.serial);
  ogg_packet id, comment, code;
  vorbis_analysis_headerout(&e.vd, &e.vc, &id, &comment, &code);
  ogg_stream_packetin(&e.os, &id);
  ogg_stream_packetin(&e.os, &comment);
  ogg_stream_packetin(&e.os, &code);
  // Vorbis in Ogg requires the audio to begin on a fresh page after the three headers.
  e.Flush(out);
  const size_t frames = track.samples.size() / static_cast<size_t>(track.channels);
  constexpr size_t kChunk = 1024;
  for (size_t start = 0; start < frames; start += kChunk) {
    const size_t n = std::min(kChunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      for (int c = 0; c < track.channels; ++c) {
        // The encoder wants one buffer per channel, so the interleaved frame is split here: stereo
        // frame 3 comes from samples 6 and 7.
        buffer[c][i] = track.samples[(start + i) * static_cast<size_t>(track.channels) +
                                     static_cast<size_t>(c)];
      }
    }
    vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
    e.Drain(out);
  }
  // A count of 0 tells the encoder that the input has ended; the drain then yields the last blocks
  // and the flush their unfilled page.
  vorbis_analysis_wrote(&e.vd, 0);
  e.Drain(out);
  e.Flush(out);
  return out;
}

std::vector<float> Sine(double hz, uint32_t rate, uint32_t frames, int channels, float amplitude) {
  std::vector<float> s(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (uint32_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Channel c sounds at c + 1 times the pitch, 440 and 880 Hz in stereo, so swapped channels
      // can be told apart.
      const double phase = 2 * std::numbers::pi * hz * (c + 1) * i / rate;
      s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<float>(amplitude * std::sin(phase));
    }
  }
  return s;
}

std::vector<float> Square(uint32_t period, uint32_t frames, int channels) {
  std::vector<float> s(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (uint32_t i = 0; i < frames; ++i) {
    const float v = (i % period) < period / 2 ? 1.0f : -1.0f;
    std::fill_n(s.begin() + static_cast<std::ptrdiff_t>(i) * channels, channels, v);
  }
  return s;
}

bool DecodeReference(const std::vector<uint8_t>& bytes, Decoded& out) {
  MemorySource memory{&bytes};
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, MemoryCallbacks()) != 0) {
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  out.rate = static_cast<uint32_t>(info->rate);
  out.channels = info->channels;
  out.samples.clear();
  float** pcm = nullptr;
  int section = 0;
  long n;
  // The rate and channel count were read once, so decoding stops where a chained stream starts its
  // next section. A negative result ends it too, keeping the samples read so far.
  while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0 && section == 0) {
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < out.channels; ++c) {
        out.samples.push_back(pcm[c][i]);
      }
    }
  }
  ov_clear(&file);
  return true;
}

}  // namespace ZanOgg
