/*
 * Encodes generated audio to Ogg Vorbis in memory, runs it through Zan_DecodeOggVorbisMemory and
 * checks the result code, wave format, size and samples. Expected values come from a second decode
 * by DecodeReference, which Expected resizes, halves and narrows by its own arithmetic; Samples
 * unpacks the real output for comparison. Further tests vary the announced size in the ORIGSIZE
 * comment, cut the stream short or append another one, and check what the decoder makes of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/ogg/ZanOggVorbisDecode.h"
#include "contentwriters/OggWriter.h"
#include "support/TestNames.h"

namespace {

using ZanOgg::Decoded;
using ZanOgg::MakeOgg;
using ZanOgg::Track;

struct Result {
  int code = -1;
  std::unique_ptr<WAVEFORMATEX> format;
  std::unique_ptr<uint8_t[]> pcm;
  uint32_t size = 0;

  std::vector<uint8_t> Bytes() const { return {pcm.get(), pcm.get() + size}; }
};

Result Decode(const std::vector<uint8_t>& bytes, uint32_t limit, uint32_t flags) {
  Result r;
  r.code = Zan_DecodeOggVorbisMemory(r.format, r.pcm, bytes.data(),
                                     static_cast<uint32_t>(bytes.size()), r.size, limit, flags);
  return r;
}

// Saturates before the cast, which would be undefined for values out of range, and truncates
// toward zero: 0.5 gives 16383.5 and so 16383. A sample of -1.0 gives -32767, so -32768 needs an
// overshoot.
int16_t Convert(float f) {
  const float x = f * 32767.0f;
  if (x >= 32767.0f) return 32767;
  if (x <= -32768.0f) return -32768;
  return static_cast<int16_t>(x);
}

uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// What the decoder must write for the reference decode: the 16-bit samples resized to the
// announced size, then halved per channel and/or narrowed to 8 bits.
std::vector<int> Expected(const Decoded& ref, uint32_t origSize, bool halve, bool eightBit) {
  std::vector<int16_t> s(origSize / 2, 0);
  for (size_t i = 0; i < s.size() && i < ref.samples.size(); ++i) {
    s[i] = Convert(ref.samples[i]);
  }
  std::vector<int> out;
  const size_t ch = static_cast<size_t>(ref.channels);
  if (halve) {
    // A pair needs two whole frames, so an odd last frame is dropped. Five stereo frames make 10
    // samples: f = 0 and 2 fit, f = 4 would need 12, and two frames come out.
    for (size_t f = 0; (f + 2) * ch <= s.size(); f += 2) {
      for (size_t c = 0; c < ch; ++c) {
        const int sum = s[f * ch + c] + s[(f + 1) * ch + c];
        // Averages and narrows in one division, and the sum is an int, so two samples cannot
        // overflow it. Two of -32768 give -65536 / 512 + 127 = -1, clamped to 0; two of 32767 give
        // 254.
        out.push_back(eightBit ? Byte(sum / 512 + 127) : sum / 2);
      }
    }
  } else {
    for (int16_t v : s) {
      out.push_back(eightBit ? Byte(v / 256 + 127) : v);
    }
  }
  return out;
}

std::vector<int> Samples(const Result& r) {
  std::vector<int> out;
  if (r.format->wBitsPerSample == 8) {
    out.assign(r.pcm.get(), r.pcm.get() + r.size);
  } else {
    for (uint32_t i = 0; i + 1 < r.size; i += 2) {
      // The low byte comes first. The cast restores the sign: bytes 0xFF and 0xFF join to 65535
      // and become -1.
      out.push_back(static_cast<int16_t>(r.pcm[i] | (r.pcm[i + 1] << 8)));
    }
  }
  return out;
}

struct MatrixCase {
  int channels;
  uint32_t rate;
  bool eightBit;
  bool limit;
};

// GoogleTest finds PrintTo by the argument's type, so it has to stay in the same namespace as the
// struct.
void PrintTo(const MatrixCase& c, std::ostream* os) {
  *os << c.channels << " channels, " << c.rate << " Hz, " << (c.eightBit ? 8 : 16) << " bits"
      << (c.limit ? ", limit 44100" : "");
}

class OggDecodeMatrixTest : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(OggDecodeMatrixTest, FormatSizeAndSamplesFollowTheReference) {
  const MatrixCase& c = GetParam();
  Track track;
  track.rate = c.rate;
  track.channels = c.channels;
  // The added 1 makes the frame count odd at all three rates, for example 44100 / 5 + 1 = 8821, so
  // halving has to deal with a frame that has no partner.
  track.samples = ZanOgg::Sine(440, c.rate, c.rate / 5 + 1, c.channels, 0.6f);
  const std::vector<uint8_t> ogg = MakeOgg(track);
  Decoded ref;
  ASSERT_TRUE(ZanOgg::DecodeReference(ogg, ref));

  const uint32_t origSize = ZanOgg::PcmSize(track);
  const bool halve = c.limit && c.rate >= 44100;
  Result r = Decode(ogg, c.limit ? 44100 : kZanOggNoRateLimit, c.eightBit ? kZanOggFlag8Bit : 0);
  ASSERT_EQ(r.code, kZanOggDone);

  // Rounds the halved rate down to an even number; 44100 / 4 * 2 is 22050.
  const uint32_t rate = halve ? c.rate / 4 * 2 : c.rate;
  const uint32_t bytes = c.eightBit ? 1 : 2;
  // With 8821 stereo frames of 16 bits, origSize is 35284 and the halved size 17642 bytes, or 8821
  // samples. Expected pairs whole frames and yields only 8820, which is why the decoder's output
  // may be longer than the wanted list.
  const uint32_t size = halve ? (c.eightBit ? origSize / 4 : (origSize / 2) & ~1u)
                              : (c.eightBit ? origSize / 2 : origSize);
  const auto ch = static_cast<uint16_t>(c.channels);
  EXPECT_EQ(r.format->wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(r.format->nChannels, ch);
  EXPECT_EQ(r.format->nSamplesPerSec, rate);
  EXPECT_EQ(r.format->nAvgBytesPerSec, rate * ch * bytes);
  EXPECT_EQ(r.format->nBlockAlign, ch * bytes);
  EXPECT_EQ(r.format->wBitsPerSample, bytes * 8);
  EXPECT_EQ(r.format->cbSize, 0);
  ASSERT_EQ(r.size, size);

  const std::vector<int> want = Expected(ref, origSize, halve, c.eightBit);
  const std::vector<int> got = Samples(r);
  ASSERT_GE(got.size(), want.size());
  int worst = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    worst = std::max(worst, std::abs(got[i] - want[i]));
  }
  EXPECT_LE(worst, 1);
}

std::vector<MatrixCase> Matrix() {
  std::vector<MatrixCase> cases;
  for (int ch : {1, 2}) {
    for (uint32_t rate : {22050u, 44100u, 48000u}) {
      for (bool eight : {false, true}) {
        for (bool limit : {false, true}) {
          cases.push_back({ch, rate, eight, limit});
        }
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, OggDecodeMatrixTest, ::testing::ValuesIn(Matrix()),
                         [](const ::testing::TestParamInfo<MatrixCase>& info) {
                           const MatrixCase& c = info.param;
                           return std::string(c.channels == 1 ? "Mono" : "Stereo") +
                                  std::to_string(c.rate) + (c.eightBit ? "Bits8" : "Bits16") +
                                  (c.limit ? "Limit" : "NoLimit");
                         });

struct ShapeCase {
  const char* name;
  uint32_t rate;
  uint32_t flags;
  uint32_t limit;
  uint32_t outRate;
  uint32_t avgBytes;
  uint16_t blockAlign;
  uint32_t size;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class OggDecodeShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// One second of stereo announced as 176400 bytes, whatever the rate.
TEST_P(OggDecodeShapeTest, OneSecondOfStereo) {
  const ShapeCase& c = GetParam();
  Track track;
  track.rate = c.rate;
  track.channels = 2;
  track.samples = ZanOgg::Sine(300, c.rate, 4000, 2, 0.3f);
  // The audio holds only 4000 frames, while 176400 bytes stand for 44100 frames of 16-bit stereo.
  // The output size must therefore follow the comment and not the audio.
  track.origSize = "176400";
  Result r = Decode(MakeOgg(track), c.limit, c.flags);
  ASSERT_EQ(r.code, kZanOggDone);
  EXPECT_EQ(r.format->nSamplesPerSec, c.outRate);
  EXPECT_EQ(r.format->nAvgBytesPerSec, c.avgBytes);
  EXPECT_EQ(r.format->nBlockAlign, c.blockAlign);
  EXPECT_EQ(r.size, c.size);
}

// In LimitZeroHalvesAll, 22050 / 4 * 2 gives 11024 Hz, times 4 bytes a frame 44096 bytes a second.
// Rate48000Halved still yields 88200 bytes, because the size is half the announced one and does
// not depend on the rate.
INSTANTIATE_TEST_SUITE_P(
    Rates, OggDecodeShapeTest,
    ::testing::Values(ShapeCase{"Halved16", 44100, 0, 44100, 22050, 88200, 4, 88200},
                      ShapeCase{"Halved8", 44100, kZanOggFlag8Bit, 44100, 22050, 44100, 2, 44100},
                      ShapeCase{"NoLimit16", 44100, 0, kZanOggNoRateLimit, 44100, 176400, 4,
                                176400},
                      ShapeCase{"Rate48000Halved", 48000, 0, 44100, 24000, 96000, 4, 88200},
                      ShapeCase{"Rate22050Kept", 22050, 0, 44100, 22050, 88200, 4, 176400},
                      ShapeCase{"LimitZeroHalvesAll", 22050, 0, 0, 11024, 44096, 4, 88200}),
    ZanNameFromLabel());

// A full-scale square wave overshoots and clips at -32768: narrowed to 8 bits that is 0, never
// a wrapped 255.
TEST(OggDecodeTest, ClippedSamplesClampInEightBits) {
  Track track;
  track.rate = 44100;
  track.channels = 2;
  track.samples = ZanOgg::Square(100, 8000, 2);
  const std::vector<uint8_t> ogg = MakeOgg(track);
  for (uint32_t limit : {kZanOggNoRateLimit, 44100u}) {
    Result r = Decode(ogg, limit, kZanOggFlag8Bit);
    ASSERT_EQ(r.code, kZanOggDone);
    const std::vector<uint8_t> b = r.Bytes();
    // The highest sample gives 32767 / 256 + 127 = 254, so a 255 can only be a wrapped value. The
    // count of zeros then shows that the signal really reached the bottom of the range.
    EXPECT_EQ(std::count(b.begin(), b.end(), 255), 0) << limit;
    EXPECT_GT(std::count(b.begin(), b.end(), 0), 0) << limit;
  }
}

// Five channels take 819 frames per read from the synthesis, an odd count: a halving pair then
// straddles two reads and must still average the same channel of two consecutive frames.
TEST(OggDecodeTest, HalvingPairsStraddleReadsFromTheSynthesis) {
  Track track;
  track.rate = 44100;
  track.channels = 5;
  track.samples = ZanOgg::Sine(300, track.rate, 6000, track.channels, 0.5f);
  const std::vector<uint8_t> ogg = MakeOgg(track);
  Decoded ref;
  ASSERT_TRUE(ZanOgg::DecodeReference(ogg, ref));
  for (uint32_t flags : {0u, kZanOggFlag8Bit}) {
    Result r = Decode(ogg, 44100, flags);
    ASSERT_EQ(r.code, kZanOggDone);
    ASSERT_EQ(r.format->nSamplesPerSec, 22050u);
    // Halving applies at a rate equal to the limit, here 44100, not only above it.
    const std::vector<int> want = Expected(ref, ZanOgg::PcmSize(track), true, flags != 0);
    const std::vector<int> got = Samples(r);
    ASSERT_GE(got.size(), want.size());
    int worst = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      worst = std::max(worst, std::abs(got[i] - want[i]));
    }
    EXPECT_LE(worst, 1) << flags;
  }
}

// Padding is silence in the output's own terms: 0 in 16 bits, but 127 in 8 bits, since a zero
// sample becomes 0 / 256 + 127. Cutting must not alter what remains, so the short result has to
// equal the start of the long one.
TEST(OggDecodeTest, ShortAudioIsPaddedWithSilenceAndLongAudioCut) {
  Track track;
  track.samples = ZanOgg::Sine(440, track.rate, 3000, 1, 0.5f);
  const uint32_t truth = ZanOgg::PcmSize(track);
  track.origSize = std::to_string(truth + 1000);
  const std::vector<uint8_t> longer = MakeOgg(track);
  Result r16 = Decode(longer, kZanOggNoRateLimit, 0);
  ASSERT_EQ(r16.code, kZanOggDone);
  ASSERT_EQ(r16.size, truth + 1000);
  EXPECT_TRUE(std::all_of(r16.pcm.get() + truth, r16.pcm.get() + r16.size,
                          [](uint8_t b) { return b == 0; }));
  Result r8 = Decode(longer, kZanOggNoRateLimit, kZanOggFlag8Bit);
  ASSERT_EQ(r8.size, (truth + 1000) / 2);
  EXPECT_TRUE(std::all_of(r8.pcm.get() + truth / 2, r8.pcm.get() + r8.size,
                          [](uint8_t b) { return b == 127; }));

  track.origSize = std::to_string(truth / 2);
  Result cut = Decode(MakeOgg(track), kZanOggNoRateLimit, 0);
  ASSERT_EQ(cut.code, kZanOggDone);
  ASSERT_EQ(cut.size, truth / 2);
  EXPECT_EQ(cut.Bytes(), std::vector<uint8_t>(r16.pcm.get(), r16.pcm.get() + truth / 2));
}

struct SizeCommentCase {
  const char* name;
  const char* value;  // null: no comment
};

void PrintTo(const SizeCommentCase& c, std::ostream* os) { *os << c.name; }

class OggDecodeSizeCommentTest : public ::testing::TestWithParam<SizeCommentCase> {};

TEST_P(OggDecodeSizeCommentTest, UnusableSizeGivesFourAndNoOutput) {
  Track track;
  track.samples = ZanOgg::Sine(440, track.rate, 2000, 1, 0.5f);
  track.omitOrigSize = GetParam().value == nullptr;
  if (!track.omitOrigSize) {
    track.origSize = GetParam().value;
  }
  const std::vector<uint8_t> ogg = MakeOgg(track);
  ::testing::internal::CaptureStdout();
  // The message belongs to an absent comment alone; one that is present but unusable fails without
  // printing anything.
  Result r = Decode(ogg, kZanOggNoRateLimit, 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.code, kZanOggSizeError);
  EXPECT_EQ(r.pcm, nullptr);
  EXPECT_EQ(r.format, nullptr);
  EXPECT_EQ(out, track.omitOrigSize ? "ORIGSIZE comment query failed!\n" : "");
}

// Spaced and Negative are forms that strtoul would accept, and it would read 12 from Letters, so
// the decoder has to be stricter. 268435457 is one byte over 256 MiB.
INSTANTIATE_TEST_SUITE_P(
    Comments, OggDecodeSizeCommentTest,
    ::testing::Values(SizeCommentCase{"Absent", nullptr}, SizeCommentCase{"Zero", "0"},
                      SizeCommentCase{"Empty", ""}, SizeCommentCase{"Letters", "12x"},
                      SizeCommentCase{"Negative", "-4000"}, SizeCommentCase{"Spaced", " 4000"},
                      SizeCommentCase{"Overflow", "99999999999999999999999"},
                      SizeCommentCase{"Over256MiB", "268435457"}),
    ZanNameFromLabel());

TEST(OggDecodeTest, ExactlyTheSizeCapIsAccepted) {
  Track track;
  track.samples = ZanOgg::Sine(440, track.rate, 100, 1, 0.5f);
  track.origSize = "268435456";
  Result r = Decode(MakeOgg(track), kZanOggNoRateLimit, kZanOggFlag8Bit);
  ASSERT_EQ(r.code, kZanOggDone);
  EXPECT_EQ(r.size, 134217728u);
}

// Neighbouring bytes differ by 7 modulo 256, so the page marker OggS, whose two g's are equal,
// cannot turn up by chance at any length.
std::vector<uint8_t> Junk(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
  return v;
}

TEST(OggDecodeTest, DataWithoutAStreamGivesOne) {
  for (size_t n : {size_t{0}, size_t{10}, size_t{4095}, size_t{4096}, size_t{20000}}) {
    Result r = Decode(Junk(n), kZanOggNoRateLimit, 0);
    EXPECT_EQ(r.code, kZanOggStreamError) << n;
    EXPECT_EQ(r.pcm, nullptr) << n;
  }
}

TEST(OggDecodeTest, EveryPrefixCutInsideTheHeadersGivesOne) {
  Track track;
  track.samples = ZanOgg::Sine(440, track.rate, 2000, 1, 0.5f);
  const std::vector<uint8_t> ogg = MakeOgg(track);
  // The headers are flushed onto their own pages ahead of the audio: find where they end.
  size_t headerEnd = 0;
  // Finds the shortest prefix that decodes. Audio missing after the headers is no failure, because
  // the output is filled up to the announced size.
  for (size_t n = 1; n <= ogg.size(); ++n) {
    std::vector<uint8_t> prefix(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(n));
    if (Decode(prefix, kZanOggNoRateLimit, 0).code == kZanOggDone) {
      headerEnd = n;
      break;
    }
  }
  // If no prefix decoded, headerEnd would still be 0 and the loop below would check nothing.
  ASSERT_GT(headerEnd, 100u);
  for (size_t n = 0; n < headerEnd; n += 7) {
    std::vector<uint8_t> prefix(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(Decode(prefix, kZanOggNoRateLimit, 0).code, kZanOggStreamError) << n;
  }
}

// The second stream differs in rate, channels and length, so anything taken from it would show in
// the format or the bytes. Its own serial number keeps the two streams apart.
TEST(OggDecodeTest, AChainedStreamKeepsTheFirst) {
  Track first;
  first.samples = ZanOgg::Sine(440, first.rate, 3000, 1, 0.5f);
  Track second;
  second.rate = 44100;
  second.channels = 2;
  second.serial = 2;
  second.samples = ZanOgg::Sine(880, second.rate, 9000, 2, 0.5f);
  std::vector<uint8_t> alone = MakeOgg(first);
  std::vector<uint8_t> chained = alone;
  const std::vector<uint8_t> tail = MakeOgg(second);
  chained.insert(chained.end(), tail.begin(), tail.end());

  Result a = Decode(alone, kZanOggNoRateLimit, 0);
  Result c = Decode(chained, kZanOggNoRateLimit, 0);
  ASSERT_EQ(c.code, kZanOggDone);
  EXPECT_EQ(c.format->nSamplesPerSec, 22050u);
  EXPECT_EQ(c.format->nChannels, 1);
  EXPECT_EQ(c.Bytes(), a.Bytes());
}

}  // namespace
