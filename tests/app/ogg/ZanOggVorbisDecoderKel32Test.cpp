/*
 * Decodes a sine encoded to Ogg in memory, and a block of junk bytes, to pin the format and size
 * that the decoder reports under each mix of the two global audio options.
 */
#include <gtest/gtest.h>

#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "contentwriters/OggWriter.h"

namespace {

class OggDecoderObjectTest : public ::testing::Test {
protected:
  // The options are globals that outlive the decoder; the last row below leaves both true, which
  // would otherwise leak into the next test.
  void TearDown() override {
    g_bConvertSounds44to22 = false;
    g_bConvertSoundsTo8Bit = false;
  }
};

TEST_F(OggDecoderObjectTest, TypeCodeIsThePackedExtension) {
  CZanOggVorbisDecoderKel32 decoder;
  EXPECT_EQ(decoder.m_dwType, 0x004F4747u);
}

TEST_F(OggDecoderObjectTest, TheAudioOptionsChooseRateAndWidth) {
  ZanOgg::Track track;
  track.rate = 44100;
  track.samples = ZanOgg::Sine(440, track.rate, 4410, 1, 0.5f);
  const std::vector<uint8_t> ogg = ZanOgg::MakeOgg(track);
  // The input is 4410 mono frames: 8820 bytes at 16 bits, 4410 when either the rate or the width
  // is halved, 2205 when both are.
  const struct {
    bool halve, eight;
    uint32_t rate;
    uint16_t bits;
    uint32_t size;
  } table[] = {{false, false, 44100, 16, 8820}, {true, false, 22050, 16, 4410},
               {false, true, 44100, 8, 4410},   {true, true, 22050, 8, 2205}};
  CZanOggVorbisDecoderKel32 decoder;
  for (const auto& row : table) {
    g_bConvertSounds44to22 = row.halve;
    g_bConvertSoundsTo8Bit = row.eight;
    std::unique_ptr<uint8_t[]> pcm;
    std::unique_ptr<WAVEFORMATEX> format;
    uint32_t size = 0;
    ASSERT_TRUE(decoder.Decode(ogg.data(), static_cast<uint32_t>(ogg.size()), pcm, format, size));
    EXPECT_EQ(format->nSamplesPerSec, row.rate);
    EXPECT_EQ(format->wBitsPerSample, row.bits);
    EXPECT_EQ(size, row.size);
  }
}

TEST_F(OggDecoderObjectTest, FailureIsFalse) {
  const uint8_t junk[100] = {1, 2, 3};
  CZanOggVorbisDecoderKel32 decoder;
  std::unique_ptr<uint8_t[]> pcm;
  std::unique_ptr<WAVEFORMATEX> format;
  uint32_t size = 0;
  EXPECT_FALSE(decoder.Decode(junk, sizeof junk, pcm, format, size));
  EXPECT_EQ(pcm, nullptr);
}

}  // namespace
