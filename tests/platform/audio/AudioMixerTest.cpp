/*
 * Drives the DirectSound-style mixer through its public calls and checks the samples it produces.
 * Most tests use a fixture that selects a manual backend, so sound is mixed only when a test pulls
 * frames and each expected value can be worked out exactly. Buffers are filled through Lock and
 * Unlock, started with Play, and then heard through the pulled interleaved stereo output. The last
 * two tests leave the fixture and open a device through SDL's driver setting, one to see creation
 * fail and one to run against a live audio thread.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio/DirectSound.h"
#include "platform/audio/DsTestHooks.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kAllControls = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// The block size and byte rate are derived here so that they agree with the other fields: mono
// 16-bit at 44100 Hz gives 1 * 16 / 8 = 2 bytes a frame and 88200 bytes a second.
WAVEFORMATEX Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  auto align = static_cast<uint16_t>(channels * bits / 8);
  return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

class AudioMixerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The backend has to be chosen before the device is created. Mixing at kRate means a 44100 Hz
    // buffer yields one output frame per source frame, which the sample-exact tests count on.
    ZanAudioSetBackend(ZanAudioBackend::Manual, kRate);
    ASSERT_EQ(DirectSoundCreate(nullptr, &m_pDs, nullptr), DS_OK);
    ASSERT_EQ(m_pDs->SetCooperativeLevel(this, DSSCL_PRIORITY), DS_OK);
  }
  void TearDown() override {
    // Buffers go before the device that made them, and the global audio state is reset last so the
    // next test starts afresh.
    for (IDirectSoundBuffer* b : m_Buffers) {
      b->Release();
    }
    m_pDs->Release();
    ZanAudioResetForTests();
  }

  IDirectSoundBuffer* Make(WAVEFORMATEX format, const void* data, uint32_t size,
                           uint32_t flags = kAllControls) {
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = flags;
    desc.dwBufferBytes = size;
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* b = nullptr;
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(m_pDs->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    // Locking from offset 0 over the whole buffer cannot wrap, so the first region holds
    // everything and the second is unlocked with length 0. The caller's data must be at least size
    // bytes long.
    EXPECT_EQ(b->Lock(0, size, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    std::memcpy(p1, data, n1);
    EXPECT_EQ(b->Unlock(p1, n1, p2, 0), DS_OK);
    m_Buffers.push_back(b);
    return b;
  }
  IDirectSoundBuffer* MakeMono16(const std::vector<int16_t>& s, uint32_t rate = kRate) {
    return Make(Pcm(1, rate, 16), s.data(), static_cast<uint32_t>(s.size() * 2));
  }
  std::vector<int16_t> Pull(uint32_t frames) {
    // Output is interleaved left and right, so frame i lies at out[2 * i] and out[2 * i + 1].
    std::vector<int16_t> out(frames * 2);
    EXPECT_TRUE(m_pDs->PullOutput(out.data(), frames));
    return out;
  }
  static uint32_t Status(IDirectSoundBuffer* b) {
    uint32_t s = 0;
    EXPECT_EQ(b->GetStatus(&s), DS_OK);
    return s;
  }

  IDirectSound* m_pDs = nullptr;
  // Holds the reference that TearDown releases for each buffer from Make. A test that releases
  // such a buffer itself must take it out of here first, or it would be released twice.
  std::vector<IDirectSoundBuffer*> m_Buffers;
};

// The product is narrowed to 16 bits, so (n - 1) * step has to stay within 32767; the largest
// value used here is 99 * 10 = 990.
std::vector<int16_t> Ramp(int n, int step) {
  std::vector<int16_t> r(n);
  for (int i = 0; i < n; ++i) {
    r[i] = static_cast<int16_t>(i * step);
  }
  return r;
}

// Looks at the left sample only, so a frame whose left side is zero counts as silent even if the
// right is not.
size_t NonZeroFrames(const std::vector<int16_t>& out) {
  size_t n = 0;
  for (size_t i = 0; i < out.size(); i += 2) {
    n += out[i] != 0 ? 1 : 0;
  }
  return n;
}

// Volumes 0, -1000 and -2000 are 100, 50 and 25 percent; pans -10000 and 1000 are -100 and +50.
TEST_F(AudioMixerTest, GainAndPanFollowDirectSoundAttenuation) {
  struct Row {
    int32_t volume, pan, left, right;
  };
  // Volume and pan are hundredths of a decibel, and their attenuations add up. Volume -1000 gives
  // 16000 * 10^(-1000/2000) = 5060; a pan of 1000 takes the same 10 dB off the left side alone, so
  // volume -1000 with pan 1000 leaves 1600 on the left and 5060 on the right.
  const Row rows[] = {
      {0, 0, 16000, 16000},       {-1000, 0, 5060, 5060},    {-2000, 0, 1600, 1600},
      {0, -10000, 16000, 0},      {0, 1000, 5060, 16000},    {-1000, -10000, 5060, 0},
      {-1000, 1000, 1600, 5060},  {-2000, 1000, 506, 1600},  {-10000, 0, 0, 0},
  };
  IDirectSoundBuffer* b = MakeMono16(std::vector<int16_t>(64, 16000));
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "volume " << r.volume << " pan " << r.pan);
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(b->SetVolume(r.volume), DS_OK);
    ASSERT_EQ(b->SetPan(r.pan), DS_OK);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::vector<int16_t> out = Pull(8);
    EXPECT_NEAR(out[6], r.left, 1);
    EXPECT_NEAR(out[7], r.right, 1);
  }
}

TEST_F(AudioMixerTest, RateConversionSetsPlayedLength) {
  struct Row {
    uint32_t bufferRate, frequency;
    size_t frames;
  };
  // Frequency 0 means the buffer's own rate. The length is 1000 * 44100 / effective rate, so 11025
  // Hz lasts 4000 frames and 88200 Hz lasts 500.
  const Row rows[] = {{22050, 0, 2000}, {11025, 0, 4000}, {44100, 0, 1000},
                      {22050, 44100, 1000}, {44100, 88200, 500}, {44100, 22050, 2000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.bufferRate << " Hz at " << r.frequency);
    IDirectSoundBuffer* b = MakeMono16(std::vector<int16_t>(1000, 1000), r.bufferRate);
    ASSERT_EQ(b->SetFrequency(r.frequency), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    // Pulling 5000 frames outlasts the longest row, so every buffer reaches its end and its
    // playing flag must have cleared.
    EXPECT_EQ(NonZeroFrames(Pull(5000)), r.frames);
    EXPECT_EQ(Status(b) & DSBSTATUS_PLAYING, 0u);
  }
}

TEST_F(AudioMixerTest, HalfRateInterpolatesBetweenSamples) {
  IDirectSoundBuffer* b = MakeMono16(Ramp(8, 100), 22050);
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  // Each output frame advances half a source frame, so odd frames fall midway between two samples:
  // frame 1 is (0 + 100) / 2 = 50. Six frames stop well short of the buffer's end.
  std::vector<int16_t> out = Pull(6);
  const int16_t expected[] = {0, 50, 100, 150, 200, 250};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(out[2 * i], expected[i]) << i;
  }
}

TEST_F(AudioMixerTest, LoopingWrapsAndStopKeepsCursor) {
  IDirectSoundBuffer* b = MakeMono16(Ramp(100, 10));
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Status(b), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // Two and a half passes over 100 frames leave the cursor at frame 50, which is byte 100 at two
  // bytes a frame.
  std::vector<int16_t> out = Pull(250);
  for (int i = 0; i < 250; ++i) {
    ASSERT_EQ(out[2 * i], (i % 100) * 10) << i;
  }
  ASSERT_EQ(b->Stop(), DS_OK);
  EXPECT_EQ(NonZeroFrames(Pull(10)), 0u);
  uint32_t play = 0;
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 100u);  // frame 50
  // Playing again without the looping flag goes on from the cursor and ends at the buffer's end.
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  out = Pull(60);
  // Frame 0 continues at sample 50 (500), frame 49 is the last sample (990), and frame 50 is
  // silence. Reaching the end also rewinds the cursor to 0, unlike Stop.
  EXPECT_EQ(out[0], 500);
  EXPECT_EQ(out[98], 990);
  EXPECT_EQ(out[100], 0);
  EXPECT_EQ(Status(b), 0u);
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 0u);
}

// A buffer whose size is not whole frames: a cursor in the part-frame is the end, so playing
// starts over rather than reading past the sample memory.
TEST_F(AudioMixerTest, CursorPastTheLastWholeFrameStartsOver) {
  const uint8_t bytes[] = {0xE8, 0x03, 0xD0, 0x07, 0x55};  // 1000, 2000 and a stray byte
  IDirectSoundBuffer* b = Make(Pcm(1, kRate, 16), bytes, sizeof bytes);
  // Offset 4 is inside the 5-byte buffer, so the call accepts it, yet only bytes 0 to 3 form whole
  // frames.
  ASSERT_EQ(b->SetCurrentPosition(4), DS_OK);
  // Starts at 1 so that the 0 checked below must have come from the call.
  uint32_t play = 1;
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 0u);
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  std::vector<int16_t> out = Pull(3);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[2], 2000);
  EXPECT_EQ(out[4], 1000);
}

TEST_F(AudioMixerTest, EightBitStereoKeepsChannelsApart) {
  const uint8_t frames[] = {192, 64, 192, 64, 192, 64, 192, 64};
  IDirectSoundBuffer* b = Make(Pcm(2, kRate, 8), frames, sizeof frames);
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  std::vector<int16_t> out = Pull(4);
  // Eight-bit PCM is unsigned around 128: (192 - 128) * 256 = 16384, and 64 gives the negative of
  // that.
  EXPECT_EQ(out[0], 16384);
  EXPECT_EQ(out[1], -16384);
}

TEST_F(AudioMixerTest, DuplicatesShareSampleMemory) {
  IDirectSoundBuffer* original = MakeMono16(std::vector<int16_t>(16, 1000));
  ASSERT_EQ(original->SetFrequency(22050), DS_OK);
  ASSERT_EQ(original->SetVolume(-1000), DS_OK);
  IDirectSoundBuffer* dup = nullptr;
  ASSERT_EQ(m_pDs->DuplicateSoundBuffer(original, &dup), DS_OK);
  uint32_t freq = 0;
  int32_t vol = 0;
  ASSERT_EQ(dup->GetFrequency(&freq), DS_OK);
  ASSERT_EQ(dup->GetVolume(&vol), DS_OK);
  EXPECT_EQ(freq, 22050u);
  EXPECT_EQ(vol, -1000);
  // The duplicate took over the settings at the moment it was made, but each buffer now has its
  // own, so both need raising to full volume.
  ASSERT_EQ(original->SetVolume(0), DS_OK);
  ASSERT_EQ(dup->SetVolume(0), DS_OK);
  // Writing through the original changes what the duplicate plays.
  void* p1 = nullptr;
  uint32_t n1 = 0;
  ASSERT_EQ(original->Lock(0, 32, &p1, &n1, nullptr, nullptr, 0), DS_OK);
  std::vector<int16_t> fresh(16, 3000);
  std::memcpy(p1, fresh.data(), n1);
  ASSERT_EQ(original->Unlock(p1, n1, nullptr, 0), DS_OK);
  ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(dup->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Both buffers play the rewritten samples at full volume, so the mix is 3000 + 3000.
  EXPECT_EQ(Pull(4)[0], 6000);
  // The memory lives as long as its last user.
  m_Buffers.clear();
  original->Release();
  EXPECT_EQ(Pull(4)[0], 3000);
  dup->Release();
}

TEST_F(AudioMixerTest, CallsCheckRangesControlsAndFormats) {
  IDirectSoundBuffer* full = MakeMono16(std::vector<int16_t>(8, 1));
  std::vector<int16_t> s(8, 1);
  IDirectSoundBuffer* plain = Make(Pcm(1, kRate, 16), s.data(), 16, DSBCAPS_STATIC);
  EXPECT_EQ(full->SetFrequency(99), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetFrequency(200001), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetFrequency(200000), DS_OK);
  EXPECT_EQ(full->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetPan(10001), DSERR_INVALIDPARAM);
  // Eight 16-bit samples take 16 bytes, so 15 is the last valid offset.
  EXPECT_EQ(full->SetCurrentPosition(16), DSERR_INVALIDPARAM);
  EXPECT_EQ(plain->SetVolume(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetPan(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
  DSBCAPS caps{};
  // GetCaps refuses a structure whose dwSize has not been filled in.
  EXPECT_EQ(full->GetCaps(&caps), DSERR_INVALIDPARAM);
  caps.dwSize = sizeof caps;
  ASSERT_EQ(full->GetCaps(&caps), DS_OK);
  EXPECT_EQ(caps.dwFlags, kAllControls | DSBCAPS_LOCSOFTWARE);
  EXPECT_EQ(caps.dwBufferBytes, 16u);

  WAVEFORMATEX adpcm = Pcm(1, kRate, 16);
  adpcm.wFormatTag = WAVE_FORMAT_ADPCM;
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwBufferBytes = 16;
  desc.lpwfxFormat = &adpcm;
  IDirectSoundBuffer* none = nullptr;
  EXPECT_EQ(m_pDs->CreateSoundBuffer(&desc, &none, nullptr), DSERR_BADFORMAT);
  // The format is still wrong here, so this also fixes the order of checks: aggregation is
  // reported ahead of the format, and so is the zero size below.
  EXPECT_EQ(m_pDs->CreateSoundBuffer(&desc, &none, this), DSERR_NOAGGREGATION);
  desc.dwBufferBytes = 0;
  EXPECT_EQ(m_pDs->CreateSoundBuffer(&desc, &none, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(none, nullptr);
}

TEST_F(AudioMixerTest, PrimaryFormatNeedsPriorityLevel) {
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  ASSERT_EQ(m_pDs->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
  WAVEFORMATEX want = Pcm(2, 44100, 16);
  // SetUp asked for priority, so the level is lowered first to see the refusal.
  ASSERT_EQ(m_pDs->SetCooperativeLevel(this, DSSCL_NORMAL), DS_OK);
  EXPECT_EQ(primary->SetFormat(&want), DSERR_PRIOLEVELNEEDED);
  ASSERT_EQ(m_pDs->SetCooperativeLevel(this, DSSCL_PRIORITY), DS_OK);
  ASSERT_EQ(primary->SetFormat(&want), DS_OK);
  WAVEFORMATEX got{};
  uint32_t written = 0;
  ASSERT_EQ(primary->GetFormat(&got, sizeof got, &written), DS_OK);
  EXPECT_EQ(written, 18u);
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
  EXPECT_EQ(m_pDs->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DSERR_INVALIDPARAM);
  primary->Release();
}

TEST_F(AudioMixerTest, InjectedFailureIsReturnedByThatCallOnly) {
  IDirectSoundBuffer* b = MakeMono16(std::vector<int16_t>(8, 1));
  // The hook is asked with the call's identity, and any answer other than DS_OK becomes that
  // call's result. The refused Play must also leave the buffer stopped.
  ZanDsSetFailHook([](ZanDsCall call) { return call == ZanDsCall::Play ? DSERR_GENERIC : DS_OK; });
  EXPECT_EQ(b->Play(0, 0, 0), DSERR_GENERIC);
  EXPECT_EQ(b->SetVolume(0), DS_OK);
  EXPECT_EQ(Status(b), 0u);
}

bool CollectDevice(ZanSoundGuid* guid, const char* description, const char* module, void* context) {
  auto* seen = static_cast<std::vector<std::string>*>(context);
  // A leading "-" marks a null GUID, which is how the default device is listed; "+" marks a device
  // with its own GUID.
  seen->push_back(std::string(guid == nullptr ? "-" : "+") + description + "|" + module);
  return true;
}

TEST_F(AudioMixerTest, EnumerationListsPrimaryDriverFirst) {
  std::vector<std::string> seen;
  ASSERT_EQ(DirectSoundEnumerateA(&CollectDevice, &seen), DS_OK);
  EXPECT_EQ(seen, (std::vector<std::string>{"-Primary Sound Driver|", "+Manual output|manual"}));
}

TEST(AudioDeviceTest, MissingDriverGivesNoDevice) {
  ZanAudioResetForTests();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  IDirectSound* ds = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(ds, nullptr);
  // The environment outlives the test, so a usable driver is put back for whatever runs next in
  // this process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The audio thread of SDL's dummy driver mixes while buffers come and go here.
TEST(AudioDeviceTest, BuffersChangeWhileTheAudioThreadMixes) {
  ZanAudioResetForTests();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  std::vector<int16_t> tone(4096, 1200);
  WAVEFORMATEX format = Pcm(1, 22050, 16);
  for (int round = 0; round < 200; ++round) {
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = kAllControls;
    desc.dwBufferBytes = static_cast<uint32_t>(tone.size() * 2);
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* b = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
    // Even rounds loop and would never end by themselves, so their Release comes while the buffer
    // is still playing. The frequency climbs from 11025 to 30925, inside the accepted range.
    ASSERT_EQ(b->Play(0, 0, round % 2 == 0 ? DSBPLAY_LOOPING : 0), DS_OK);
    ASSERT_EQ(b->SetFrequency(11025 + static_cast<uint32_t>(round) * 100), DS_OK);
    ASSERT_EQ(b->SetVolume(-round), DS_OK);
    b->Release();
  }
  ds->Release();
}

}  // namespace
