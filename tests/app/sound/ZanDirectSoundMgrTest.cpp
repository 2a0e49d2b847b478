/*
 * Runs the sound manager, its buffers and their fades against a manual audio backend and a fake
 * clock, so that gains, cursors and timings can be checked exactly. Sound is rendered only when a
 * test pulls it, and a fade moves on only when the test advances the clock and then calls
 * UpdateEffects. Buffers are created through the manager and dropped by it. Device failures are
 * injected with a hook that picks the call to fail; hook, backend and clock are global, so they
 * are reset after use. The unit conversions and error texts are tested without a manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/sound/ZanDirectSoundError.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "app/sound/ZanDirectSoundVolume.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/FakeClock.h"

namespace {

// One 16-bit channel makes a 2-byte frame, so the byte rate is twice the sample rate: 22050 Hz
// gives 44100 bytes a second.
WAVEFORMATEX Mono16(uint32_t rate) {
  return WAVEFORMATEX{WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
}

class DirectSoundMgrTest : public ::testing::Test {
protected:
  // The backend and the clock must be in place before Init, so that the manager opens the manual
  // device and fades are timed by m_Clock.
  void SetUp() override {
    ZanAudioSetBackend(ZanAudioBackend::Manual, 44100);
    m_Clock.SetNowMs(1000);
    SetActiveClock(&m_Clock);
    ASSERT_TRUE(m_Mgr.Init(DSSCL_PRIORITY, this));
  }
  // The manager lets go of its device first; the clock and the backend under it are reset only
  // afterwards.
  void TearDown() override {
    m_Mgr.Term();
    ResetClockForTests();
    ZanAudioResetForTests();
  }

  // With every sample equal, any output sample shows the gain directly, wherever the cursor
  // stands. The default 4410 frames at 22050 Hz last 200 ms; the size is passed in bytes, hence
  // frames * 2.
  CZanDirectSoundBuffer* Constant(int16_t value, uint32_t rate = 22050, uint32_t frames = 4410) {
    std::vector<int16_t> s(frames, value);
    WAVEFORMATEX f = Mono16(rate);
    return m_Mgr.CreateBufferFromPcm(&f, s.data(), frames * 2);
  }
  // Reads what the device was really given, in hundredths of a decibel. The buffer's own GetVolume
  // speaks in percent, so the two can be checked against each other.
  static int32_t RawVolume(CZanDirectSoundBufferBase* b) {
    int32_t v = 0;
    EXPECT_EQ(b->GetDirectSoundBuffer()->GetVolume(&v), DS_OK);
    return v;
  }
  static uint32_t Frequency(CZanDirectSoundBufferBase* b) {
    uint32_t f = 0;
    EXPECT_EQ(b->GetDirectSoundBuffer()->GetFrequency(&f), DS_OK);
    return f;
  }
  static bool Playing(CZanDirectSoundBufferBase* b) {
    uint32_t s = 0;
    EXPECT_TRUE(b->GetStatus(&s));
    return (s & DSBSTATUS_PLAYING) != 0;
  }
  // The play position in bytes; zero after a stop means that the buffer was rewound too.
  static uint32_t Cursor(CZanDirectSoundBufferBase* b) {
    uint32_t c = 0;
    EXPECT_EQ(b->GetDirectSoundBuffer()->GetCurrentPosition(&c, nullptr), DS_OK);
    return c;
  }

  CFakeClock m_Clock;
  CZanDirectSoundMgr m_Mgr;
};

// Each halving of the percentage costs 10 dB: 50 gives -1000, 25 gives -2000, and 10 gives -3321
// because the fraction of -3321.9 is cut off. Zero has no logarithm and maps to the floor of
// -10000. Percentages outside 0 to 100 are clamped.
TEST(DirectSoundUnitsTest, VolumeTableAndPercentExamples) {
  const std::pair<int32_t, int32_t> table[] = {{0, -10000}, {1, -6643}, {10, -3321}, {25, -2000},
                                               {50, -1000}, {75, -415}, {99, -14},   {100, 0},
                                               {-5, -10000}, {150, 0}};
  for (auto [percent, volume] : table) {
    EXPECT_EQ(Zan_VolumeFromPercent(percent), volume) << percent;
  }
  // The way back is coarser: -99 still reads as 100 percent, although 99 percent is already -14.
  const std::pair<int32_t, int32_t> back[] = {{0, 100}, {-1000, 50}, {-415, 75}, {-99, 100},
                                              {-10000, 0}, {-2000, 25}, {1000, -50},
                                              {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (auto [volume, percent] : back) {
    EXPECT_EQ(Zan_PercentFromVolume(volume), percent) << volume;
  }
}

TEST_F(DirectSoundMgrTest, VolumePanAndPitchExamples) {
  CZanDirectSoundBuffer* b = Constant(1000);
  ASSERT_NE(b, nullptr);
  // Out-of-range percentages are not refused: SetVolume returns true and the clamped value reaches
  // the device.
  for (auto [percent, raw] :
       {std::pair{0, -10000}, {50, -1000}, {100, 0}, {-5, -10000}, {150, 0}}) {
    ASSERT_TRUE(b->SetVolume(percent));
    EXPECT_EQ(RawVolume(b), raw) << percent;
  }
  // A pan of 50 leaves 50 percent on the far side, which the volume table puts 1000 below full;
  // 100 leaves nothing there, hence 10000. The sign picks the side that stays loud, and -300 is
  // clamped to -100.
  for (auto [percent, raw] :
       {std::pair{-100, -10000}, {-50, -1000}, {0, 0}, {50, 1000}, {100, 10000}, {-300, -10000}}) {
    ASSERT_TRUE(b->SetPan(percent));
    int32_t pan = 0;
    ASSERT_EQ(b->GetDirectSoundBuffer()->GetPan(&pan), DS_OK);
    EXPECT_EQ(pan, raw) << percent;
  }
  struct Pitch {
    uint32_t rate;
    int32_t percent;
    uint32_t hz;
  };
  // Pitch is a percentage change of the rate: +100 doubles 22050 to 44100, and -99 leaves about 1
  // percent, 221. The other two rows hit the limits: 44100 * 6 would be 264600 but stops at 99999,
  // and -150 would fall below zero but stops at 101.
  for (Pitch p :
       {Pitch{22050, 100, 44100}, {44100, 500, 99999}, {22050, -99, 221}, {22050, -150, 101}}) {
    CZanDirectSoundBuffer* s = Constant(1, p.rate, 100);
    ASSERT_TRUE(s->SetPitch(p.percent));
    EXPECT_EQ(Frequency(s), p.hz) << p.percent;
    EXPECT_GT(s->GetBytesPerSec(), 0u);
  }
  // The duration follows the current frequency: 22050 frames take 1000 ms at 22050 Hz and 500 ms
  // once the pitch has doubled the rate.
  CZanDirectSoundBuffer* s = Constant(1, 22050, 22050);
  EXPECT_EQ(s->GetDuration(), 1000u);
  ASSERT_TRUE(s->SetPitch(100));
  EXPECT_EQ(s->GetDuration(), 500u);
  // With frequency control off even a change back to the buffer's own rate is refused.
  m_Mgr.SetNoFrequencyControl(true);
  EXPECT_FALSE(s->SetPitch(0));
  EXPECT_FALSE(s->SetFrequency(22050));
}

// Percent volumes 100/50/25 and pans -100/+50 through the game's units, on the mixed output.
TEST_F(DirectSoundMgrTest, PlayedGainAndPanReachTheOutput) {
  struct Row {
    int32_t volume, pan, left, right;
  };
  // The buffer has the same rate as the output chosen in SetUp, so no resampling blurs the
  // expected values.
  CZanDirectSoundBuffer* b = Constant(16000, 44100);
  // 10 dB down is a factor of 0.316, so 16000 becomes 5060; 20 dB down is a tenth, 1600. Volume
  // and pan add up: at 50 and 50 both sides lose 10 dB for the volume and the left loses 10 more
  // for the pan, giving 1600 and 5060.
  for (Row r : {Row{100, 0, 16000, 16000}, {50, 0, 5060, 5060}, {25, 0, 1600, 1600},
                {100, -100, 16000, 0}, {50, 50, 1600, 5060}, {25, -100, 1600, 0}}) {
    // Without the stop, Play would find the instance busy and start another, and the mix would
    // hold the sum of both rows.
    b->StopAll();
    ASSERT_TRUE(b->Play(r.volume, r.pan, 0, false));
    // Eight stereo frames interleaved left and right; samples 4 and 5 are the two sides of the
    // third frame.
    std::vector<int16_t> out(16);
    ASSERT_TRUE(m_Mgr.GetDevice()->PullOutput(out.data(), 8));
    EXPECT_NEAR(out[4], r.left, 1) << r.volume << " " << r.pan;
    EXPECT_NEAR(out[5], r.right, 1) << r.volume << " " << r.pan;
  }
}

TEST_F(DirectSoundMgrTest, InstancesAreReusedLeastRecentlyUsedFirst) {
  CZanDirectSoundBuffer* b = Constant(100);
  // The first Play runs on the buffer itself, which counts as an instance. The next two find all
  // instances busy and each add a duplicate, so the list ends at three.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(b->Play(100, 0, 0, false));
  }
  ASSERT_EQ(b->GetInstances().size(), 3u);
  EXPECT_EQ(b->GetInstances().front(), b);
  b->StopAll();
  for (CZanDirectSoundBufferInst* i : b->GetInstances()) {
    EXPECT_FALSE(Playing(i));
    EXPECT_EQ(Cursor(i), 0u);
  }
  // An idle instance is taken from the front and moved to the back when it starts, which keeps the
  // longest unused one in front. Here that is b itself, and no fourth instance is made.
  ASSERT_TRUE(b->Play(100, 0, 0, false));
  EXPECT_EQ(b->GetInstances().size(), 3u);
  EXPECT_EQ(b->GetInstances().back(), b);
  EXPECT_TRUE(Playing(b));
}

TEST_F(DirectSoundMgrTest, DuplicateFailureGivesNoInstance) {
  CZanDirectSoundBuffer* b = Constant(100);
  // This first Play needs no duplicate. It keeps the only instance busy, so the next one has to
  // ask the device for a copy.
  ASSERT_TRUE(b->Play(100, 0, 0, false));
  ZanDsSetFailHook(
      [](ZanDsCall c) { return c == ZanDsCall::DuplicateSoundBuffer ? DSERR_OUTOFMEMORY : DS_OK; });
  // The failed copy must leave no entry in the list, or a later Play could pick an instance
  // without a device buffer.
  EXPECT_FALSE(b->Play(100, 0, 0, false));
  EXPECT_EQ(b->GetInstances().size(), 1u);
}

TEST_F(DirectSoundMgrTest, DuplicateTakesBaseValuesSoPitchDoesNotCompound) {
  CZanDirectSoundBuffer* b = Constant(100, 22050);
  ASSERT_TRUE(b->Play(100, 0, 100, false));
  EXPECT_EQ(Frequency(b), 44100u);
  // The copy is made while b runs at 44100 Hz. Had it taken that as its base, the same +100 pitch
  // would carry it to 88200; it takes the base of 22050 and lands on 44100 like the first.
  ASSERT_TRUE(b->Play(100, 0, 100, false));
  CZanDirectSoundBufferInst* dup = b->GetInstances().back();
  ASSERT_NE(dup, b);
  EXPECT_EQ(dup->GetBaseFrequency(), 22050u);
  EXPECT_EQ(Frequency(dup), 44100u);
  EXPECT_EQ(dup->GetDuration(), b->GetDuration());
}

TEST_F(DirectSoundMgrTest, PlayStartsEvenWhenASettingIsRefused) {
  CZanDirectSoundBuffer* b = Constant(100);
  m_Mgr.SetNoFrequencyControl(true);
  // The refused frequency makes Play return false, yet the sound has started and loops. A caller
  // must not read false as silence.
  EXPECT_FALSE(b->Play(100, 0, 0, true));
  EXPECT_TRUE(Playing(b));
  EXPECT_TRUE(b->GetPlayFlags() & CZanDirectSoundBufferBase::kPlayLooping);
}

TEST_F(DirectSoundMgrTest, FadeRunsOnTheClockAndStopsAtTheEnd) {
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->PlayLooped(100));
  ASSERT_TRUE(b->FadeVolume(0, 1000, true));
  EXPECT_EQ(m_Mgr.GetEffectCount(), 1u);
  // Half of the 1000 ms has passed, so the fade from 100 to 0 stands at 50.
  m_Clock.Advance(500);
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_EQ(b->GetVolume(), 50);
  // A second pass in the same millisecond changes nothing.
  ASSERT_TRUE(b->SetVolume(80));
  // Had this pass run the fade again, it would have put the volume back to 50 and undone the 80.
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_EQ(RawVolume(b), Zan_VolumeFromPercent(80));
  // At the full length the stop flag takes effect: the buffer stops, rewinds and loses its effect.
  // That pass still returns true; the one after it, with nothing left to update, returns false.
  m_Clock.Advance(500);
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_FALSE(Playing(b));
  EXPECT_EQ(Cursor(b), 0u);
  EXPECT_EQ(m_Mgr.GetEffectCount(), 0u);
  EXPECT_FALSE(m_Mgr.UpdateEffects());
}

TEST_F(DirectSoundMgrTest, FadeSurvivesTheClockWrapping) {
  // This is 256 ms before the 32-bit wrap, so 500 ms later the clock reads 244. The elapsed time
  // has to come from the unsigned difference, which is still 500; a plain comparison of the two
  // readings would see time run backwards.
  m_Clock.SetNowMs(0xFFFFFF00u);
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->PlayLooped(100));
  ASSERT_TRUE(b->FadeVolume(0, 1000, false));
  m_Clock.Advance(500);  // past the 32-bit wrap
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_EQ(b->GetVolume(), 50);
  m_Clock.Advance(500);
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_EQ(m_Mgr.GetEffectCount(), 0u);
  // The fade was started without the stop flag, so the buffer plays on at its target volume.
  EXPECT_TRUE(Playing(b));
}

TEST_F(DirectSoundMgrTest, FadeOnAStoppedBufferEndsAtTheNextPass) {
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->FadeVolume(0, 1000, true));
  // A buffer has at most one volume fade: the second replaces the first, and the count stays at
  // one.
  ASSERT_TRUE(b->FadeVolume(20, 1000, true));
  EXPECT_EQ(m_Mgr.GetEffectCount(), 1u);
  m_Clock.Advance(1);
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_EQ(m_Mgr.GetEffectCount(), 0u);
  // The buffer was never played, so the pass discards the fade without applying a step; neither 0
  // nor 20 is approached.
  EXPECT_EQ(b->GetVolume(), 100);
}

TEST_F(DirectSoundMgrTest, ZeroLengthFadeActsAtOnce) {
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->PlayLooped(100));
  ASSERT_TRUE(b->FadeVolume(50, 0, false));
  EXPECT_EQ(b->GetVolume(), 50);
  EXPECT_TRUE(Playing(b));
  // Pulling output moves the cursor away from zero; otherwise the rewind checked below would pass
  // even if it never happened.
  std::vector<int16_t> out(200);
  ASSERT_TRUE(m_Mgr.GetDevice()->PullOutput(out.data(), 100));
  ASSERT_NE(Cursor(b), 0u);
  // Stop at the end of a fade that takes no time: stopped and rewound now, no effect left.
  ASSERT_TRUE(b->FadeVolume(0, 0, true));
  EXPECT_FALSE(Playing(b));
  EXPECT_EQ(Cursor(b), 0u);
  EXPECT_EQ(m_Mgr.GetEffectCount(), 0u);
}

TEST_F(DirectSoundMgrTest, ZeroLengthEffectEndsAtTheTarget) {
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->PlayLooped(100));
  // Goes to the manager directly, past the shortcut that FadeVolume takes for a zero length. The
  // pass must cope with a span of zero, by which elapsed time cannot be divided, and land on 25
  // percent, -2000.
  ASSERT_TRUE(m_Mgr.AddVolumeEffect(b, 25, 0, false));
  m_Clock.Advance(1);
  ASSERT_TRUE(m_Mgr.UpdateEffects());
  EXPECT_EQ(RawVolume(b), -2000);
  EXPECT_EQ(m_Mgr.GetEffectCount(), 0u);
}

TEST_F(DirectSoundMgrTest, FinishSetsTheTargetOrStops) {
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->PlayLooped(100));
  // The effects are built on the stack and not added to the manager, so Finish is tested without a
  // pass. Without the stop flag it sets the target at once, whatever the clock says.
  CZanDirectSoundMgr::CVolumeEffect toTarget(b, 25, 100, 1000, timeGetTime(), false);
  EXPECT_TRUE(toTarget.Finish());
  EXPECT_EQ(RawVolume(b), -2000);
  CZanDirectSoundMgr::CVolumeEffect toStop(b, 0, 100, 1000, timeGetTime(), true);
  EXPECT_TRUE(toStop.Finish());
  EXPECT_FALSE(Playing(b));
}

TEST_F(DirectSoundMgrTest, RemovingABufferDropsItsFades) {
  CZanDirectSoundBuffer* b = Constant(100);
  ASSERT_TRUE(b->Play(100, 0, 0, false));
  ASSERT_TRUE(b->Play(100, 0, 0, false));
  ASSERT_TRUE(b->FadeVolume(0, 1000, true));
  // The manager must forget the fade together with the buffer, since a fade left behind would make
  // the next pass work on a buffer that is gone.
  m_Mgr.RemoveBuffer(b);
  EXPECT_EQ(m_Mgr.GetEffectCount(), 0u);
  EXPECT_TRUE(m_Mgr.GetBuffers().empty());
}

TEST_F(DirectSoundMgrTest, PrimaryFormatOnlyAtPriorityLevel) {
  WAVEFORMATEX stereo{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  EXPECT_TRUE(m_Mgr.SetPrimaryFormat(&stereo));
  // DirectSound lets an application set the primary format only from the priority level up. The
  // fixture's manager has that level; this second one asks for less.
  CZanDirectSoundMgr normal;
  ASSERT_TRUE(normal.Init(DSSCL_NORMAL, this));
  EXPECT_FALSE(normal.SetPrimaryFormat(&stereo));
}

TEST_F(DirectSoundMgrTest, CreateBufferRefusesWhatItCannotPlay) {
  WAVEFORMATEX f = Mono16(22050);
  EXPECT_EQ(m_Mgr.CreateBuffer(nullptr, 100), nullptr);
  EXPECT_EQ(m_Mgr.CreateBuffer(&f, 0), nullptr);
  f.nChannels = 6;
  EXPECT_EQ(m_Mgr.CreateBuffer(&f, 100), nullptr);
  // The format is made valid again, so the failing Lock is the only reason left for a refusal. It
  // strikes while the samples are being copied in, and the new buffer must not stay listed.
  f = Mono16(22050);
  ZanDsSetFailHook([](ZanDsCall c) { return c == ZanDsCall::Lock ? DSERR_BUFFERLOST : DS_OK; });
  std::vector<int16_t> s(100);
  EXPECT_EQ(m_Mgr.CreateBufferFromPcm(&f, s.data(), 200), nullptr);
  EXPECT_TRUE(m_Mgr.GetBuffers().empty());
}

TEST(DirectSoundMgrLifeTest, InitFailsWithoutDeviceAndRefusesEverything) {
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  CZanDirectSoundMgr mgr;
  int dummyWindow = 0;
  ZanDsSetFailHook(
      [](ZanDsCall c) { return c == ZanDsCall::DirectSoundCreate ? DSERR_NODRIVER : DS_OK; });
  EXPECT_FALSE(mgr.Init(DSSCL_NORMAL, &dummyWindow));
  // This hook replaces the first: the device is now created, but the cooperative level fails. The
  // manager must still count as uninitialized, and the calls below must refuse and not use a
  // half-opened device.
  ZanDsSetFailHook(
      [](ZanDsCall c) { return c == ZanDsCall::SetCooperativeLevel ? DSERR_ALLOCATED : DS_OK; });
  EXPECT_FALSE(mgr.Init(DSSCL_NORMAL, &dummyWindow));
  EXPECT_FALSE(mgr.IsInitialized());
  WAVEFORMATEX f = Mono16(22050);
  EXPECT_EQ(mgr.CreateBuffer(&f, 10), nullptr);
  EXPECT_FALSE(mgr.UpdateEffects());
  EXPECT_FALSE(mgr.SetPrimaryFormat(&f));
  // These tests have no fixture, so they undo the global audio state themselves.
  ZanAudioResetForTests();
}

TEST(DirectSoundMgrLifeTest, EnumerationKeepsTheLastModuleName) {
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  CZanDirectSoundMgr mgr;
  // True tells DirectSound to go on with the next driver. The null module name two lines down must
  // neither be dereferenced nor wipe out the name kept before it.
  EXPECT_TRUE(CZanDirectSoundMgr::EnumCallback(nullptr, "Primary Sound Driver", "", &mgr));
  EXPECT_TRUE(CZanDirectSoundMgr::EnumCallback(nullptr, "a", "first.sys", &mgr));
  EXPECT_TRUE(CZanDirectSoundMgr::EnumCallback(nullptr, "b", nullptr, &mgr));
  EXPECT_EQ(mgr.GetDriverModuleName(), "first.sys");
  ASSERT_EQ(DirectSoundEnumerateA(&CZanDirectSoundMgr::EnumCallback, &mgr), DS_OK);
  EXPECT_EQ(mgr.GetDriverModuleName(), "manual");
  ZanAudioResetForTests();
}

TEST(DirectSoundErrorTest, ReportTexts) {
  struct Row {
    HRESULT code;
    const char* debug;
  };
  // The number in brackets is the low 16 bits of the code: 0x80070057 ends in 0x57, which is 87,
  // and 0x88780096 ends in 0x96, which is 150. A code without a name still shows its number.
  const Row rows[] = {
      {DS_OK, "ZanDirectSoundMgr.cpp, line 7: DS_OK (0) - No error\n"},
      {DSERR_INVALIDPARAM, "ZanDirectSoundMgr.cpp, line 7: DSERR_INVALIDPARAM (87) - No message\n"},
      {DSERR_BUFFERLOST, "ZanDirectSoundMgr.cpp, line 7: DSERR_BUFFERLOST (150) - No message\n"},
      {DSERR_OTHERAPPHASPRIO,
       "ZanDirectSoundMgr.cpp, line 7: DSERR_OTHERAPPHASPRIO (160) - No message\n"},
      {ZanDsCode(0x88780001u),
       "ZanDirectSoundMgr.cpp, line 7: Unknown error code (1) - Unknown error message\n"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Zan_FormatDirectSoundDebugText(7, r.code), r.debug);
  }
  EXPECT_EQ(Zan_FormatDirectSoundBoxText(42, DSERR_NODRIVER),
            "ZanDirectSoundMgr.cpp, line 42\n\nDSERR_NODRIVER (120)\n\nNo message");
  // The numeric codes, written out, so a name on the wrong code shows.
  const std::pair<uint32_t, const char*> named[] = {
      {0x80004001u, "DSERR_UNSUPPORTED"},     {0x80004005u, "DSERR_GENERIC"},
      {0x80040110u, "DSERR_NOAGGREGATION"},   {0x8007000Eu, "DSERR_OUTOFMEMORY"},
      {0x80070057u, "DSERR_INVALIDPARAM"},    {0x8878000Au, "DSERR_ALLOCATED"},
      {0x8878001Eu, "DSERR_CONTROLUNAVAIL"},  {0x88780032u, "DSERR_INVALIDCALL"},
      {0x88780046u, "DSERR_PRIOLEVELNEEDED"}, {0x88780064u, "DSERR_BADFORMAT"},
      {0x88780078u, "DSERR_NODRIVER"},        {0x88780096u, "DSERR_BUFFERLOST"},
      {0x887800A0u, "DSERR_OTHERAPPHASPRIO"},
  };
  // A known name does not bring a message of its own: each of these codes reads "No message".
  for (auto [code, name] : named) {
    EXPECT_STREQ(Zan_DirectSoundErrorName(ZanDsCode(code)), name);
    EXPECT_STREQ(Zan_DirectSoundErrorMessage(ZanDsCode(code)), "No message");
  }
  // All switches off: the report has no effect.
  Zan_ReportDirectSoundError(1, DSERR_GENERIC);
}

}  // namespace
