/*
 * Checks how a WAV item in memory is taken apart and how it becomes a playable buffer. The parser
 * tests damage well-formed items in one place each and compare the format and sample bytes found.
 * The loading tests send items through the manager, which converts the encodings it knows to
 * 16-bit PCM, and then read the samples back out of the device buffer. One tone serves as the
 * reference for the conversions. An item that cannot be used must give null and leave no buffer
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/sound/ZanDirectSoundMgr.h"
#include "app/sound/ZanWav.h"
#include "platform/audio/DsTestHooks.h"
#include "support/LogCapture.h"
#include "support/WavWriter.h"

namespace {

using namespace ZanTestWav;

// The encoders below start from these 2000 samples, and the decoded output is compared with them.
const std::vector<int16_t> kTone = Sine(440, 22050, 2000, 8000);

TEST(ParseWavTest, FixtureTable) {
  const std::vector<uint8_t> pcm(400, 0x11);
  const Format mono{};
  struct Row {
    const char* name;
    std::vector<uint8_t> item;
    bool ok;
    uint32_t samples;
    uint16_t cbSize = 0;
  };
  // 30 bytes hold the 12-byte RIFF header, the 8-byte chunk header and only 10 of the 16 format
  // bytes.
  std::vector<uint8_t> shortItem = MakeWav(mono, pcm);
  shortItem.resize(30);
  std::vector<uint8_t> notRiff = MakeWav(mono, pcm);
  notRiff[0] = 'X';
  std::vector<uint8_t> junkFirst = MakeWav(mono, pcm);
  // A chunk of 3 bytes is followed by a pad byte that its size does not count. A parser that skips
  // only 3 would look for the format chunk one byte too early.
  const uint8_t junk[] = {'J', 'U', 'N', 'K', 3, 0, 0, 0, 1, 2, 3, 0};
  junkFirst.insert(junkFirst.begin() + 12, std::begin(junk), std::end(junk));
  // The RIFF size has to grow by the 12 inserted bytes. Changing its low byte is enough: 436 is
  // 0x1B4, and 0xB4 plus 12 is 0xC0, without a carry.
  junkFirst[4] = static_cast<uint8_t>(junkFirst[4] + sizeof junk);
  // Sizes that promise too much are tolerated for the data and for the RIFF as a whole, and the
  // samples are cut to the 400 bytes present. The format chunk must be complete and come before
  // the data. A RIFF size of 28 covers just the WAVE tag and the format chunk (4 + 24), so the
  // data lies outside it.
  const Row rows[] = {
      {"16-byte fmt", MakeWav(mono, pcm), true, 400},
      {"fmt with codec data", MakeWav(Format{1, 1, 22050, 44100, 2, 16, {7, 0}}, pcm), true, 400,
       2},
      {"odd chunk before fmt", junkFirst, true, 400},
      {"data larger than the item", MakeWav(mono, pcm, Damage{.dataSize = 1000000}), true, 400},
      {"RIFF size past the item", MakeWav(mono, pcm, Damage{.riffSize = 0x7fffffff}), true, 400},
      {"fmt of 14 bytes", MakeWav(mono, pcm, Damage{.fmtBytes = 14}), false, 0},
      {"fmt past the item", MakeWav(mono, {}, Damage{.fmtSize = 4000}), false, 0},
      {"data before fmt", MakeWav(mono, pcm, Damage{.dataBeforeFmt = true}), false, 0},
      {"RIFF ends before data", MakeWav(mono, pcm, Damage{.riffSize = 28}), false, 0},
      {"cut in the fmt chunk", shortItem, false, 0},
      {"not RIFF", notRiff, false, 0},
      {"empty", {}, false, 0},
  };
  for (const Row& r : rows) {
    ZanWavData wav;
    bool ok = Zan_ParseWav(r.item.data(), static_cast<uint32_t>(r.item.size()), wav);
    EXPECT_EQ(ok, r.ok) << r.name;
    if (ok) {
      EXPECT_EQ(wav.nSamplesSize, r.samples) << r.name;
      EXPECT_EQ(wav.format.wFormatTag, 1) << r.name;
      EXPECT_EQ(wav.format.nSamplesPerSec, 22050u) << r.name;
      // A 16-byte fmt reads as zero past its end, not as the next chunk's id.
      EXPECT_EQ(wav.format.cbSize, r.cbSize) << r.name;
      EXPECT_EQ(std::memcmp(wav.pSamples, pcm.data(), r.samples), 0) << r.name;
    }
  }
}

class LoadWavTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZanAudioSetBackend(ZanAudioBackend::Manual);
    ASSERT_TRUE(m_Mgr.Init(DSSCL_NORMAL, this));
  }
  void TearDown() override {
    m_Mgr.Term();
    ZanAudioResetForTests();
  }
  // With the entire-buffer flag the size argument of 0 is ignored and n1 receives the full length
  // in bytes. Unlock reports 0 bytes written because the samples are only read.
  static std::vector<int16_t> Samples(CZanDirectSoundBuffer* b) {
    void* p1 = nullptr;
    uint32_t n1 = 0;
    EXPECT_EQ(
        b->GetDirectSoundBuffer()->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER),
        DS_OK);
    std::vector<int16_t> out(n1 / 2);
    std::memcpy(out.data(), p1, out.size() * 2);
    EXPECT_EQ(b->GetDirectSoundBuffer()->Unlock(p1, 0, nullptr, 0), DS_OK);
    return out;
  }

  CZanDirectSoundMgr m_Mgr;
};

TEST_F(LoadWavTest, CompressedFormatsBecome16BitPcm) {
  struct Row {
    const char* name;
    std::vector<uint8_t> item;
    size_t frames;
    int tolerance;
  };
  // The ADPCM formats decode in whole blocks, so their length is four blocks and not the 2000
  // samples of the tone. PCM must come back exactly and float may be off by rounding; the lossy
  // formats get wider limits.
  const Row rows[] = {
      {"PCM", Pcm16(1, 22050, kTone), 2000, 0},
      {"float", Float32(22050, kTone), 2000, 1},
      {"A-law", ALaw(22050, kTone), 2000, 100},
      {"mu-law", MuLaw(22050, kTone), 2000, 100},
      {"IMA ADPCM", ImaAdpcm(22050, kTone), 4 * kImaSamplesPerBlock, 300},
      {"MS ADPCM", MsAdpcm(22050, kTone), 4 * kMsSamplesPerBlock, 300},
  };
  for (const Row& r : rows) {
    CZanDirectSoundBuffer* b = m_Mgr.LoadWav(r.item.data(), static_cast<uint32_t>(r.item.size()));
    ASSERT_NE(b, nullptr) << r.name;
    WAVEFORMATEX f{};
    ASSERT_TRUE(b->GetFormat(&f));
    EXPECT_EQ(f.wFormatTag, WAVE_FORMAT_PCM) << r.name;
    EXPECT_EQ(f.wBitsPerSample, 16) << r.name;
    EXPECT_EQ(f.nSamplesPerSec, 22050u) << r.name;
    EXPECT_EQ(b->GetBaseFrequency(), 22050u) << r.name;
    std::vector<int16_t> got = Samples(b);
    ASSERT_EQ(got.size(), r.frames) << r.name;
    // ADPCM needs a few samples to catch up, so the mean error is what tells a working decoder.
    double error = 0;
    // Runs over the tone only, leaving out what fills up the last ADPCM block.
    for (size_t i = 0; i < kTone.size(); ++i) {
      error += std::abs(got[i] - kTone[i]);
    }
    EXPECT_LE(error / static_cast<double>(kTone.size()), r.tolerance) << r.name;
  }
}

TEST_F(LoadWavTest, WideLinearSamplesMatchTheir16BitForm) {
  std::vector<int16_t> stereo;
  for (size_t i = 0; i < kTone.size(); ++i) {
    stereo.push_back(kTone[i]);
    // Full-scale values expose a conversion that overflows: 32767 wrapping to -32768 would be off
    // by 65535, where only 1 is allowed.
    stereo.push_back(static_cast<int16_t>(i % 2 == 0 ? 32767 : -32768));  // the extremes too
  }
  struct Row {
    const char* name;
    Wide kind;
  };
  const Row kinds[] = {
      {"PCM 24", Wide::Pcm24}, {"PCM 32", Wide::Pcm32}, {"float 64", Wide::Float64}};
  for (const Row& r : kinds) {
    // The format can be given by a plain tag or inside an extensible header, and both must lead to
    // the same samples.
    for (const bool extensible : {false, true}) {
      for (const uint16_t channels : {uint16_t{1}, uint16_t{2}}) {
        SCOPED_TRACE(testing::Message() << r.name << (extensible ? " extensible" : " plain") << ", "
                                        << channels << " channels");
        const std::vector<int16_t>& want = channels == 1 ? kTone : stereo;
        const std::vector<uint8_t> item = WideLinear(r.kind, extensible, channels, 22050, want);
        CZanDirectSoundBuffer* b = m_Mgr.LoadWav(item.data(), static_cast<uint32_t>(item.size()));
        ASSERT_NE(b, nullptr);
        WAVEFORMATEX f{};
        ASSERT_TRUE(b->GetFormat(&f));
        EXPECT_EQ(f.wBitsPerSample, 16);
        EXPECT_EQ(f.nChannels, channels);
        const std::vector<int16_t> got = Samples(b);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        for (size_t i = 0; i < want.size(); ++i) {
          worst = std::max(worst, std::abs(got[i] - want[i]));
        }
        EXPECT_LE(worst, 1);
      }
    }
  }
}

TEST_F(LoadWavTest, MoreThanTwoChannelsAreRefusedWithALogLine) {
  // The item is otherwise a well-formed 24-bit one, of a kind the test above loads, so the six
  // channels alone cause the refusal.
  const std::vector<uint8_t> item =
      WideLinear(Wide::Pcm24, true, 6, 22050, std::vector<int16_t>(60));
  LogCapture log;
  EXPECT_EQ(m_Mgr.LoadWav(item.data(), static_cast<uint32_t>(item.size())), nullptr);
  EXPECT_NE(log.Text().find("6 channels cannot be played"), std::string::npos) << log.Text();
}

TEST_F(LoadWavTest, UnconvertibleAndDamagedItemsGiveNoBuffer) {
  Format gsm{0x31, 1, 8000, 1625, 65, 0, {0x40, 0x01}};
  // In order: a codec that is not converted, data ahead of its format, MS ADPCM without its codec
  // data, and an item without samples. Of the last two, mono 24-bit needs frames of 3 bytes but
  // the record says 4, and stereo 64-bit float needs 16 bytes for one frame but only 15 are there.
  std::vector<uint8_t> items[] = {
      MakeWav(gsm, std::vector<uint8_t>(650, 0x55)),
      MakeWav(Format{}, std::vector<uint8_t>(400), Damage{.dataBeforeFmt = true}),
      MakeWav(Format{2, 1, 22050, 11100, 256, 4, {}}, std::vector<uint8_t>(256)),
      MakeWav(Format{}, {}),
      // Wide samples whose frames are not what the record says, or hold no whole frame.
      MakeWav(Format{1, 1, 22050, 66150, 4, 24, {}}, std::vector<uint8_t>(300)),
      MakeWav(Format{3, 2, 22050, 352800, 16, 64, {}}, std::vector<uint8_t>(15)),
  };
  for (const auto& item : items) {
    EXPECT_EQ(m_Mgr.LoadWav(item.data(), static_cast<uint32_t>(item.size())), nullptr);
  }
  EXPECT_EQ(m_Mgr.LoadWav(nullptr, 0), nullptr);
  // Checked after all the refusals, so a buffer left listed by any of them would show.
  EXPECT_TRUE(m_Mgr.GetBuffers().empty());
}

}  // namespace
