/*
 * Exercises the sound table: loading from archive folders, choosing a decoder, starting, stopping
 * and removing sounds. Most tests build a small archive with Open, load a folder and then look
 * sounds up by their composed names, made of prefix, separator, folders and item name. Buffer
 * counts taken from the device manager before and after show whether a discarded sound also gave
 * its buffer back. The decoder slots hold plain pointers, so tests that put local decoders there
 * clear them before returning.
 */
#include <string>
#include <vector>

#include "app/kel/KelSoundFixture.h"

namespace {

// Gives the type code that FindItem expects. The length is fixed at 3, so the extension must have
// three characters.
uint32_t Code(const char* ext) {
  uint32_t code = 0;
  ZanRezPackType(ext, 3, &code);
  return code;
}

// Global because the progress callback is a plain function that is handed only the root. A test
// has to clear the list before it loads.
std::vector<CZanRezItem*> g_ProgressItems;
void Progress(CZanKel* kel) { g_ProgressItems.push_back(kel->m_pLoadItem); }

// A decoder of one item type that counts its calls and either fails or hands the bytes to the
// Ogg decoder.
class CCountingDecoder : public CSoundDecoderBase {
public:
  CCountingDecoder(const char* type, bool works) : CSoundDecoderBase(Code(type)), m_bWorks(works) {}
  bool Decode(const void* data, uint32_t size, std::unique_ptr<uint8_t[]>& pcm,
              std::unique_ptr<WAVEFORMATEX>& format, uint32_t& pcmSize) override {
    // Counted before the outcome is known, so failed attempts count too.
    ++m_nCalls;
    // A decoder made to fail stops here and leaves the output arguments untouched.
    return m_bWorks && m_Ogg.Decode(data, size, pcm, format, pcmSize);
  }
  int m_nCalls = 0;

private:
  bool m_bWorks;
  CZanOggVorbisDecoderKel32 m_Ogg;
};

}  // namespace

// The interval of 100 runs from the last accepted start. At 1050 only 50 have passed, so the start
// is refused and the mark stays at 1000. At 1100 exactly 100 have passed, which is enough; had the
// refusal moved the mark, this start would fail as well. With sound switched off at 1300, the mark
// stays at 1100.
TEST_F(KelSoundTest, TheStartRuleCountsOnlyAcceptedStarts) {
  Open({{"S/SHOT.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "GAME", "_"), 1);
  CSound* shot = Sound("game_shot");
  ASSERT_NE(shot, nullptr);
  shot->m_dwMinInterval = 100;
  const struct {
    uint32_t time;
    uint8_t soundOn;
    bool started;
    uint32_t lastStart;
  } table[] = {{1000, 1, true, 1000}, {1050, 1, false, 1000}, {1100, 1, true, 1100},
               {1300, 0, false, 1100}, {1400, 1, true, 1400}};
  for (const auto& row : table) {
    g_KelTime = row.time;
    g_KelSoundOn = row.soundOn;
    EXPECT_EQ(Sounds()->Play("GAME_SHOT"), row.started) << row.time;
    EXPECT_EQ(shot->m_dwLastStart, row.lastStart) << row.time;
  }
  // An unknown name is a plain refusal.
  EXPECT_FALSE(Sounds()->PlayEx("GAME_NONE", 50, 0, 0));
}

TEST_F(KelSoundTest, StartsTakeTheEffectsVolumeOrTheGivenOneAndNeverLoop) {
  Open({{"S/A.WAV", ShortWav(22050)}, {"S/B.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 2);
  g_KelSoundVolume = 40;
  ASSERT_TRUE(Sounds()->Play("A"));
  ASSERT_TRUE(Sounds()->PlayEx("B", 70, -100, 0));
  // Changed after both starts: a playing sound keeps the volume it was started with, 40 for A and
  // the given 70 for B.
  g_KelSoundVolume = 100;
  const std::pair<const char*, int32_t> volumes[] = {{"A", 40}, {"B", 70}};
  for (auto [name, volume] : volumes) {
    CZanDirectSoundBuffer* buffer = Sound(name)->m_pBuffer;
    EXPECT_EQ(buffer->GetVolume(), volume) << name;
    uint32_t status = 0;
    ASSERT_TRUE(buffer->GetStatus(&status)) << name;
    // Masking both bits and comparing with the playing bit alone also proves that looping is off.
    EXPECT_EQ(status & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING), DSBSTATUS_PLAYING) << name;
  }
}

TEST_F(KelSoundTest, WithoutADeviceEveryLoadPlayAndWalkIsRefused) {
  Open({{"S/SHOT.WAV", ShortWav(22050)}});
  StartRoot(kFlags | CZanKel::kFlagNoSound);
  ASSERT_EQ(m_pKel->m_pDirectSoundMgr, nullptr);
  EXPECT_TRUE(Sounds()->m_bNoDevice);
  // A table without a device is still valid. It simply refuses the work, so a root can run silent.
  EXPECT_TRUE(Sounds()->IsValid());
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "GAME", "_"), 0);
  CZanRezItem* item = Dir("S")->FindItem(Code("WAV"), "SHOT");
  EXPECT_EQ(Sounds()->CreateFromRezItem("GAME_SHOT", item), nullptr);
  EXPECT_FALSE(Sounds()->Play("GAME_SHOT"));
  EXPECT_EQ(Sounds()->GetFirstSound(), nullptr);
}

// Both items compose the name GAME_SHOT, and their different rates tell which one was kept. The
// expected rate follows from the first type the folder reports, so the test does not depend on how
// types are ordered.
TEST_F(KelSoundTest, OfTwoItemsWithOneNameTheFirstInWalkOrderStays) {
  Open({{"S/SHOT.WAV", ShortWav(11025)}, {"S/SHOT.OGG", ShortOgg(22050)}});
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "GAME", "_"), 1);
  ASSERT_EQ(Sounds()->GetCount(), 1);
  const uint32_t firstType = Dir("S")->GetFirstType()->GetCode();
  EXPECT_EQ(Rate(Sound("GAME_SHOT")), firstType == Code("WAV") ? 11025u : 22050u);
}

TEST_F(KelSoundTest, OggItemsNeedARegisteredDecoder) {
  Open({{"S/MUSIC.OGG", ShortOgg(22050, 2)}});
  CZanRezItem* item = Dir("S")->FindItem(Code("OGG"), "MUSIC");
  // With every slot empty, neither a folder load nor a single load can make the sound. AddDecoder
  // then fills a slot with the decoder in g_pOggVorbisDecoder.
  Sounds()->m_Decoders.fill(nullptr);
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 0);
  EXPECT_EQ(Sounds()->CreateFromRezItem("MUSIC", item), nullptr);
  ASSERT_TRUE(Sounds()->AddDecoder());
  CSound* music = Sounds()->CreateFromRezItem("MUSIC", item);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(Sound("music"), music);
  EXPECT_EQ(Rate(music), 22050u);
}

// A folder load gives an item to WAV first, then to every decoder of its type in slot order until
// one makes the sound; a single item goes to the first decoder of its type only.
TEST_F(KelSoundTest, DecodersAreTriedInSlotOrder) {
  Open({{"S/SHOT.WAV", ShortWav(22050)}, {"S/TUNE.OGG", ShortOgg(22050)}});
  CCountingDecoder wav("WAV", true), failing("OGG", false), working("OGG", true),
      spare("OGG", true);
  Sounds()->m_Decoders = {&wav, &failing, &working, &spare};
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 2);
  EXPECT_EQ(Rate(Sound("TUNE")), 22050u);
  // WAV items are handled without the slots, so even a decoder registered for that type is not
  // asked.
  EXPECT_EQ(wav.m_nCalls, 0);
  EXPECT_EQ(failing.m_nCalls, 1);
  EXPECT_EQ(working.m_nCalls, 1);
  // The decoder before it succeeded, so this one is not reached.
  EXPECT_EQ(spare.m_nCalls, 0);
  // The first OGG slot fails and the search ends there: its count rises to 2 while the working
  // decoder stays at 1.
  EXPECT_EQ(Sounds()->CreateFromRezItem("SINGLE", Dir("S")->FindItem(Code("OGG"), "TUNE")),
            nullptr);
  EXPECT_EQ(failing.m_nCalls, 2);
  EXPECT_EQ(working.m_nCalls, 1);
  // The slots still point to the local decoders, which are about to go out of scope.
  Sounds()->m_Decoders.fill(nullptr);
}

TEST_F(KelSoundTest, FoldersLengthenNamesAndEverySoundReportsProgress) {
  Open({{"S/A.WAV", ShortWav(22050)},
        {"S/MENU/B.WAV", ShortWav(22050)},
        {"S/MENU/C.OGG", ShortOgg(22050)},
        {"S/MENU/JUNK.OGG", "not an ogg stream at all"},
        {"S/MENU/D.TXT", "text"}});
  g_ProgressItems.clear();
  m_pKel->m_pfnLoadProgress = &Progress;
  // Each new sound takes this value as its own minimum interval.
  Sounds()->m_dwDefaultMinInterval = 33;
  // Five items give three sounds: JUNK can't be decoded and the text item is not a sound. The
  // progress callback runs for the three only, with the current item set each time.
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "GAME", "_"), 3);
  for (const char* name : {"GAME_A", "GAME_MENU_B", "GAME_MENU_C"}) {
    ASSERT_NE(Sound(name), nullptr) << name;
    EXPECT_EQ(Sound(name)->m_dwMinInterval, 33u) << name;
  }
  EXPECT_EQ(Sound("GAME_MENU_JUNK"), nullptr);
  EXPECT_EQ(g_ProgressItems.size(), 3u);
  EXPECT_EQ(std::count(g_ProgressItems.begin(), g_ProgressItems.end(), nullptr), 0);
  m_pKel->m_pfnLoadProgress = nullptr;
}

// The composed name would have 259 characters: a prefix of 38, a separator, 200 for the folder,
// another separator and 19 for the item. Only that item is skipped, and the shorter one beside it
// still loads.
TEST_F(KelSoundTest, NamesTooLongForTheBufferAreSkipped) {
  const std::string folder(200, 'F');
  Open({{"S/" + folder + "/LONGNAMEOVERTHEEDGE.WAV", ShortWav(22050)},
        {"S/OK.WAV", ShortWav(22050)}});
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "GAME_SOUNDS_WITH_A_PREFIX_THAT_IS_LONG", "_"), 1);
  EXPECT_NE(Sound("GAME_SOUNDS_WITH_A_PREFIX_THAT_IS_LONG_OK"), nullptr);
}

// A mounted folder's ".WAV" file is an item without a name: with no prefix its sound has no
// name to be kept under, so it is neither counted nor left behind.
TEST_F(KelSoundTest, AnItemWithoutANameAddsNoSound) {
  Open({{"S/SHOT.WAV", ShortWav(22050)}, {"S/TUNE.OGG", ShortOgg(22050)}});
  Alias("S", "SHOT", Code("WAV"), "");
  Alias("S", "TUNE", Code("OGG"), "");
  // Taken before the load, so a nameless sound that was made and dropped without returning its
  // buffer would push the difference above 2.
  const size_t buffers = m_pKel->m_pDirectSoundMgr->GetBuffers().size();
  EXPECT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 2);
  EXPECT_EQ(Sounds()->GetCount(), 2);
  EXPECT_EQ(m_pKel->m_pDirectSoundMgr->GetBuffers().size(), buffers + 2);
}

// A folder load keeps just the first of two equal names, but a single load hands the second sound
// to its caller without putting it in the table.
TEST_F(KelSoundTest, CreateFromRezItemLeavesATakenNameToTheFirstSound) {
  Open({{"S/ONE.WAV", ShortWav(11025)}, {"S/TWO.WAV", ShortWav(22050)}});
  CSound* one = Sounds()->CreateFromRezItem("TRACK", Dir("S")->FindItem(Code("WAV"), "ONE"));
  CSound* two = Sounds()->CreateFromRezItem("TRACK", Dir("S")->FindItem(Code("WAV"), "TWO"));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(Sound("TRACK"), one);
  // Not registered: the caller owns it.
  delete two;
}

TEST_F(KelSoundTest, StopAllButMusicAndMusicVolumeGoByClassBit2) {
  Open({{"S/FX.WAV", ShortWav(22050)},
        {"S/SONG.WAV", ShortWav(22050)},
        {"S/AMBIENT.WAV", ShortWav(22050)},
        {"S/BOTH.WAV", ShortWav(22050)}});
  // With no sounds loaded there is nothing to stop, and the call reports false.
  EXPECT_FALSE(Sounds()->StopAllButMusic());
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 4);
  const std::pair<const char*, uint32_t> classes[] = {
      {"FX", 0}, {"SONG", 2}, {"AMBIENT", 4}, {"BOTH", 6}};
  for (auto [name, cls] : classes) {
    Sound(name)->m_dwClass = cls;
    ASSERT_TRUE(Sounds()->Play(name)) << name;
  }
  EXPECT_TRUE(Sounds()->StopAllButMusic());
  for (auto [name, cls] : classes) {
    // Music is whatever has the bit of value 2 set: SONG with 2 and BOTH with 6 play on, FX with 0
    // and AMBIENT with 4 stop.
    EXPECT_EQ(Playing(Sound(name)->m_pBuffer), (cls & 2) != 0) << name;
  }
  EXPECT_TRUE(Sounds()->SetMusicVolume(50));
  EXPECT_EQ(Sound("SONG")->m_pBuffer->GetVolume(), 50);
  EXPECT_EQ(Sound("BOTH")->m_pBuffer->GetVolume(), 50);
  // An effect is not touched by the music volume.
  EXPECT_EQ(Sound("FX")->m_pBuffer->GetVolume(), 100);
}

TEST_F(KelSoundTest, ThePrimaryFormatFromAMonoSoundIsStereo) {
  // DirectSound lets a program change the primary buffer's format only at priority level, hence
  // the new root.
  StartRoot(kFlags | CZanKel::kFlagPrioritySound);
  g_pOggVorbisDecoder = &m_Decoder;
  Open({{"S/MONO.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 1);
  EXPECT_FALSE(Sounds()->SetPrimaryFormatFromSound(nullptr));
  ASSERT_TRUE(Sounds()->SetPrimaryFormatFromSound(Sound("MONO")));
  // DirectSound wants a primary buffer described with no size and no format.
  DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr, {}};
  IDirectSoundBuffer* primary = nullptr;
  ASSERT_EQ(m_pKel->m_pDirectSoundMgr->GetDevice()->CreateSoundBuffer(&desc, &primary, nullptr),
            DS_OK);
  WAVEFORMATEX f{};
  EXPECT_EQ(primary->GetFormat(&f, sizeof f, nullptr), DS_OK);
  primary->Release();
  EXPECT_EQ(f.nChannels, 2);
  EXPECT_EQ(f.nSamplesPerSec, 22050u);
  // Two channels of two bytes make a block of 4, and 22050 blocks a second make 88200 bytes.
  EXPECT_EQ(f.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(f.nBlockAlign, 4);
}

TEST_F(KelSoundTest, RemovalByNameAndByPrefix) {
  // The archive writer keeps '_' out of names: folders give the composed names.
  Open({{"S/TITLE/SPIN.WAV", ShortWav(22050)},
        {"S/TITLE.WAV", ShortWav(22050)},
        {"S/TITLEBAR.WAV", ShortWav(22050)},
        {"S/GAME/DROP.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 4);
  const size_t buffers = m_pKel->m_pDirectSoundMgr->GetBuffers().size();
  // The prefix has to end at a separator or at the end of the name: TITLE and TITLE_SPIN go,
  // TITLEBAR stays. Case does not matter.
  EXPECT_EQ(Sounds()->RemoveByPrefix("title"), 2);
  EXPECT_EQ(Sound("TITLE_SPIN"), nullptr);
  EXPECT_EQ(Sound("TITLE"), nullptr);
  EXPECT_NE(Sound("TITLEBAR"), nullptr);
  EXPECT_EQ(m_pKel->m_pDirectSoundMgr->GetBuffers().size(), buffers - 2);
  EXPECT_TRUE(Sounds()->Remove("game_drop"));
  EXPECT_FALSE(Sounds()->Remove("game_drop"));
  EXPECT_EQ(Sounds()->GetCount(), 1);
}

TEST_F(KelSoundTest, FreeingASoundGivesItsBufferBackUnlessTheRootHasLostItsDevice) {
  Open({{"S/SONG.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 1);
  CSound* song = Sound("SONG");
  song->m_dwClass = 2;
  CZanDirectSoundMgr* ds = m_pKel->m_pDirectSoundMgr;
  const size_t buffers = ds->GetBuffers().size();
  // Without a device manager the buffer can't be given back, so Free leaves the sound whole, class
  // included. Once the pointer is restored, a second Free does the work.
  m_pKel->m_pDirectSoundMgr = nullptr;
  song->Free();
  m_pKel->m_pDirectSoundMgr = ds;
  EXPECT_TRUE(song->IsValid());
  EXPECT_EQ(song->m_dwClass, 2u);
  song->Free();
  EXPECT_FALSE(song->IsValid());
  EXPECT_EQ(song->m_dwClass, 0u);
  EXPECT_EQ(ds->GetBuffers().size(), buffers - 1);
}

TEST_F(KelSoundTest, TheWalkVisitsEverySoundOnce) {
  Open({{"S/A.WAV", ShortWav(22050)}, {"S/B.WAV", ShortWav(22050)}, {"S/C.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 3);
  std::vector<CSound*> seen;
  // GetNextSound takes no argument: the table itself holds the place of the walk, so two walks
  // can't be interleaved.
  for (CSound* s = Sounds()->GetFirstSound(); s != nullptr; s = Sounds()->GetNextSound()) {
    seen.push_back(s);
  }
  std::sort(seen.begin(), seen.end());
  // After sorting, duplicates would be neighbours and unique would return an earlier end.
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), 3u);
}

// The same decoder may fill several slots, and the call after the tenth fails. With no global
// decoder the call still reports success, but the slot stays empty.
TEST_F(KelSoundTest, AddDecoderFillsTenSlots) {
  Sounds()->m_Decoders.fill(nullptr);
  for (size_t i = 0; i < CSoundMgr::kDecoderSlots; ++i) {
    EXPECT_TRUE(Sounds()->AddDecoder()) << i;
  }
  EXPECT_FALSE(Sounds()->AddDecoder());
  Sounds()->m_Decoders.fill(nullptr);
  g_pOggVorbisDecoder = nullptr;
  EXPECT_TRUE(Sounds()->AddDecoder());
  EXPECT_EQ(Sounds()->m_Decoders[0], nullptr);
}

TEST_F(KelSoundTest, TheRootHandsTheTableItsDeviceAndVolume) {
  g_KelSoundVolume = 20;
  StartRoot(kFlags);
  // Starting a root puts the effects volume back to 100, whatever it was before.
  EXPECT_EQ(g_KelSoundVolume, 100);
  EXPECT_EQ(Sounds()->m_pDirectSoundMgr, m_pKel->m_pDirectSoundMgr);
  EXPECT_FALSE(Sounds()->m_bNoDevice);
  EXPECT_NE(m_pKel->m_pAniMgr, nullptr);
}

TEST_F(KelSoundTest, MusicFadesGoOnWhileImageFoldersLoad) {
  Open({{"S/SONG.WAV", ShortWav(22050)},
        {"IMAGES/A/P1.PNG", SolidPng(2, 2, 0xff00ff00)},
        {"IMAGES/B/P1.PNG", SolidPng(2, 2, 0xff0000ff)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 1);
  CZanDirectSoundBuffer* song = Sound("SONG")->m_pBuffer;
  ASSERT_TRUE(song->PlayLooped(100));
  ASSERT_TRUE(song->FadeVolume(0, 1000, false));
  // Half of the 1000 fade has passed, so the volume should be 50. The test makes no update call of
  // its own: the image load has to keep the fade going.
  m_Clock.Advance(500);
  EXPECT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 2);
  EXPECT_EQ(song->GetVolume(), 50);
}
