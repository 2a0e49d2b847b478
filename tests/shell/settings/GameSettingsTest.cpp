/*
 * Checks that the game's options survive the trip through the ini file and that loading them sets
 * the globals other parts read. The tests fill a GameOptions and an OptionsSaveContext, save them,
 * then read the result back through a second load, the profile functions or the raw file text.
 * Several results land in globals such as g_KelSoundVolume, g_bConvertSoundsTo8Bit and
 * g_MusicPlayer, so a test that changes one has to mind what it leaves behind. The last part
 * checks the helpers that parse versions, format Guids and add up life time.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/ShellTestFolder.h"
#include "support/TestNames.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/SystemInfo.h"
#include "app/kel/Sound.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "gameplay/cue/MusicPlayer.h"

namespace {

class GameSettingsTest : public ShellFolderTest {};

// The values set before the first load stand in for defaults: no file holds them yet, so the load
// has to leave them alone, and 22 and 12345 come back at the end although nothing sets them again.
// The Guid is the one text that this load fills in by itself.
TEST_F(GameSettingsTest, ASaveLoadsBackAndKeepsItsGuid) {
  GameOptions first;
  first.nAmbientVolume = 11;
  first.nMusicVolume = 22;
  first.bEyeDeder = false;
  first.nAppLifeTime = 12345;
  LoadGameOptions(g_sIniFile, &first);
  ASSERT_FALSE(first.sAppGuid.empty()) << "a first start makes a Guid";
  EXPECT_EQ(first.sAppGuid.front(), '{');
  first.nAmbientVolume = 33;
  g_MusicPlayer.SetCurrentTrack(5);
  OptionsSaveContext context;
  // With bKelUp set, the effects volume is taken from the context and not from the options, which
  // is why 44 turns up in second.nEffectsVolume below.
  context.bKelUp = true;
  context.nSoundVolume = 44;
  ASSERT_TRUE(SaveGameOptions(g_sIniFile, first, context));

  GameOptions second;
  LoadGameOptions(g_sIniFile, &second);
  EXPECT_EQ(second.sAppGuid, first.sAppGuid);
  EXPECT_EQ(second.nAmbientVolume, 33);
  EXPECT_EQ(second.nMusicVolume, 22);
  EXPECT_EQ(second.nEffectsVolume, 44);
  // The file still holds track 5 after the second load, while the player itself is back at 0: the
  // key is written by a save but does not choose the track at the next start.
  EXPECT_EQ(GetPrivateProfileIntA("Audio", "MusicTrack", 0, g_sIniFile.c_str()), 5u)
      << "the music player's track is written";
  EXPECT_EQ(g_MusicPlayer.GetCurrentTrack(), 0) << "the track always starts at 0";
  EXPECT_FALSE(second.bEyeDeder);
  EXPECT_EQ(second.nAppLifeTime, 12345);
  char text[64];
  GetPrivateProfileStringA("Info", "Version", "", text, sizeof text, g_sIniFile.c_str());
  EXPECT_STREQ(text, "v1.0");
  GetPrivateProfileStringA("Misc", "VersionSuffix", "", text, sizeof text, g_sIniFile.c_str());
  EXPECT_STREQ(text, "unl");
}

// The fallback 7 is neither 0 nor 1, so a missing key can't pass for a stored mode.
TEST_F(GameSettingsTest, FullScreenIsStoredByTheModeAtQuit) {
  for (const bool fullScreen : {true, false}) {
    OptionsSaveContext context;
    context.bKelUp = true;
    context.bFullScreenNow = fullScreen;
    ASSERT_TRUE(SaveGameOptions(g_sIniFile, g_Options, context));
    EXPECT_EQ(GetPrivateProfileIntA("Display", "FullScreen", 7, g_sIniFile.c_str()),
              fullScreen ? 1u : 0u);
  }
  // The file has to go first, as the loop left a FullScreen key in it that would hide whether this
  // save wrote one.
  std::filesystem::remove(g_sIniFile);
  ASSERT_TRUE(SaveGameOptions(g_sIniFile, g_Options, OptionsSaveContext{}));
  EXPECT_EQ(GetPrivateProfileIntA("Display", "FullScreen", 7, g_sIniFile.c_str()), 7u)
      << "without the sprite library the mode is not known and not written";
}

struct EightBitCase {
  const char* label;
  uint64_t freeBytes;
  const char* keys;
  bool eightBit;
};

class EightBitTest : public GameSettingsTest, public ::testing::WithParamInterface<EightBitCase> {};

TEST_P(EightBitTest, LowMemoryAndTheAudioKeysDecide) {
  WriteFile(g_sIniFile, std::string("[Audio]\r\n") + GetParam().keys);
  // The override is global, so it is lifted right after the load, ahead of the checks.
  SetAvailableMemoryOverride(GetParam().freeBytes);
  GameOptions options;
  LoadGameOptions(g_sIniFile, &options);
  SetAvailableMemoryOverride(std::nullopt);
  EXPECT_EQ(options.bConvertSoundsTo8Bit, GetParam().eightBit);
  EXPECT_EQ(g_bConvertSoundsTo8Bit, GetParam().eightBit) << "the decoder follows the rule";
  EXPECT_FALSE(g_bConvertSounds44to22) << "no setting changes the rate";
  // Puts the decoder's global flag back, since the load may have set it and later tests in this
  // process would inherit it.
  g_bConvertSoundsTo8Bit = false;
  EXPECT_NE(Log().find(std::string("g_bConvertSoundsTo8Bit = ") +
                       (GetParam().eightBit ? "true" : "false")),
            std::string::npos);
}

// Being 64 bits wide, it lifts the products in the table to 64 bits too: 4000 * kMB is
// 4,000,000,000, more than a signed 32-bit number holds.
constexpr uint64_t kMB = 1000 * 1000;
// ForceAudioDS=1 wins in both memory sizes, even beside DisableLowMemDS=1. Without it, sounds go
// to 8 bits when memory is low and DisableLowMemDS doesn't stop it: 200,000,000 free bytes count
// as low, 4,000,000,000 do not.
const EightBitCase kEightBitCases[] = {
    {"LowMemoryNoKey", 200 * kMB, "", true},
    {"LowMemoryDisableLowMem", 200 * kMB, "DisableLowMemDS=1\r\n", false},
    {"LowMemoryForce", 200 * kMB, "ForceAudioDS=1\r\n", true},
    {"PlentyNoKey", 4000 * kMB, "", false},
    {"PlentyForce", 4000 * kMB, "ForceAudioDS=1\r\n", true},
    {"PlentyForceAndDisable", 4000 * kMB, "ForceAudioDS=1\r\nDisableLowMemDS=1\r\n", true},
};

// The labels become test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Memory, EightBitTest, ::testing::ValuesIn(kEightBitCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Written as it is, the address would end its own line and start a [Display] section. The default
// context doesn't know the screen mode and writes no such section itself, so finding one could
// come from the address alone. The save reports false but still writes the Guid.
TEST_F(GameSettingsTest, ALineBreakInTheAddressIsRefusedAndTheRestStillWritten) {
  g_BuildParams.bDoEmailCapture = true;
  GameOptions options;
  options.sEmail = "a@b.cd\r\n[Display]\r\nFullScreen=0";
  options.sAppGuid = "{1-2-3-4-5-6-7-8-9-A-B}";
  EXPECT_FALSE(SaveGameOptions(g_sIniFile, options, OptionsSaveContext{}));
  const std::string text = ReadFile(g_sIniFile);
  EXPECT_EQ(text.find("[Display]"), std::string::npos);
  EXPECT_NE(text.find("AppGuid={1-2-3-4-5-6-7-8-9-A-B}"), std::string::npos);
  EXPECT_NE(Log().find("Unable to write [Misc] Email"), std::string::npos);
}

TEST_F(GameSettingsTest, RegistryValuesGoUnderTheBuildsFolder) {
  const std::string registry = g_sUserDataPath + "registry.ini";
  SetRegistryFile(registry.c_str());
  g_sVersion = "v12.3.unl";
  g_sExePath = "/opt/game/";
  ASSERT_TRUE(SaveGameOptions(g_sIniFile, g_Options, OptionsSaveContext{}));
  // Compares the whole file, so an added value or a changed order fails here too. The numbers come
  // from the version text: v12.3.unl gives 12 and 3, and the suffix stays in Version.
  EXPECT_EQ(ReadFile(registry),
            "[Software\\Zandrex\\VirezaduVuvuziv]\r\nVersion=v12.3.unl\r\nVersionMajor=12\r\n"
            "VersionMinor=3\r\nExePath=/opt/game/\r\n");
  SetRegistryFile(nullptr);
}

// The arguments are effects, music and ambient, in that order: 150 is cut to 100, -5 is raised to
// 0 and 40 passes unchanged.
TEST_F(GameSettingsTest, VolumesAreHeldToTheirRange) {
  ApplyVolumes(150, -5, 40);
  EXPECT_EQ(g_KelSoundVolume, 100);
  EXPECT_EQ(g_Options.nMusicVolume, 0);
  EXPECT_EQ(g_MusicPlayer.GetMusicVolume(), 0) << "music tracks start and fade to it";
  EXPECT_EQ(g_Options.nAmbientVolume, 40);
  ApplyVolumes(100, 60, 50);
  EXPECT_EQ(g_MusicPlayer.GetMusicVolume(), 60);
}

struct VersionCase {
  const char* text;
  bool ok;
  int32_t major;
  int32_t minor;
};

TEST(ParseVersionTest, MajorAndMinorNumbers) {
  // The leading v may be left out, but another letter is refused. Both numbers are needed, so v1
  // fails, while text after the minor number is ignored, as in v1.0.unl.
  const VersionCase cases[] = {{"v1.0", true, 1, 0},   {"v12.3", true, 12, 3},
                               {"2.5", true, 2, 5},    {"v1", false, 0, 0},
                               {"x1.", false, 0, 0},   {"v1.0.unl", true, 1, 0},
                               {"", false, 0, 0},      {"ab", false, 0, 0}};
  for (const VersionCase& c : cases) {
    // Starting at -1 shows up a parse that reports success without setting a number. After a
    // failure the two outputs are not checked.
    int32_t major = -1;
    int32_t minor = -1;
    EXPECT_EQ(ParseVersion(c.text, &major, &minor), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(major, c.major) << c.text;
      EXPECT_EQ(minor, c.minor) << c.text;
    }
  }
}

// Leading zeros are dropped in each field: 0x0A0B0C0D becomes A0B0C0D, 0x00EF becomes EF and the
// byte 0x00 becomes a single 0. The last eight bytes are each set off by a dash, unlike the usual
// Guid text, so a standard Guid parser would not read it.
TEST(GuidTextTest, FieldsWithoutZeroPadding) {
  const GUID guid{0x0A0B0C0D, 0x00EF, 0x4001, {0x80, 0x01, 0x00, 0xFF, 0x10, 0x02, 0x03, 0x04}};
  EXPECT_EQ(FormatAppGuid(guid), "{A0B0C0D-EF-4001-80-1-0-FF-10-2-3-4}");
  EXPECT_EQ(FormatPlainGuid(guid), "A0B0C0D-EF-4001-80-1-0-FF-10-2-3-4");
}

// 2147483600 + 100 would be 2147483700, which is 53 past the largest int32_t, so the sum stops at
// 2147483647.
TEST(LifeTimeTest, SaturatesInsteadOfWrapping) {
  EXPECT_EQ(AddLifeTime(100, 16), 116);
  EXPECT_EQ(AddLifeTime(2147483600, 100), 2147483647);
  EXPECT_EQ(AddLifeTime(2147483647, 16), 2147483647);
}

// The install Guid and the address as a damaged file holds them: what the first load reads is what
// every later save writes and load reads, and the keys after them are read whole.
struct OptionTextCase {
  const char* name;
  std::string stored;
  std::string read;
};

// Control characters are read as a question mark each, except the tab, which stays. The two texts
// with a NUL give their length of 8, because a plain literal would end at the NUL. In the last
// case the quotes go and the blanks inside them stay.
const OptionTextCase kOptionTextCases[] = {
    {"nul first", std::string("\0{1-2-3}", 8), "?{1-2-3}"},
    {"nul inside", std::string("{1-2\0-3}", 8), "{1-2?-3}"},
    {"lone carriage return", "{1-2\r-3}", "{1-2?-3}"},
    {"control characters", "{1\x01-2\x1b\x7f}", "{1?-2??}"},
    {"tab inside", "{1-2\t-3}", "{1-2\t-3}"},
    {"blanks kept inside quotes", "\" {1-2-3} \"", " {1-2-3} "},
};

class OptionTextTest : public GameSettingsTest,
                       public ::testing::WithParamInterface<OptionTextCase> {};

TEST_P(OptionTextTest, ATextReadsBackAsFirstReadThroughEverySave) {
  const OptionTextCase& c = GetParam();
  g_BuildParams.bDoEmailCapture = true;
  WriteFile(g_sIniFile, "[Misc]\r\nEmail=" + c.stored + "\r\nAppGuid=" + c.stored +
                            "\r\nAppLifeTime=77\r\n");
  // Round 0 reads the damaged file, rounds 1 and 2 read what the save before them wrote.
  // AppLifeTime comes after both texts, so 77 shows that neither of them swallowed or cut the
  // lines that follow.
  for (int round = 0; round < 3; ++round) {
    GameOptions options;
    LoadGameOptions(g_sIniFile, &options);
    EXPECT_EQ(options.sAppGuid, c.read) << "round " << round;
    EXPECT_EQ(options.sEmail, c.read) << "round " << round;
    EXPECT_EQ(options.nAppLifeTime, 77) << "round " << round;
    ASSERT_TRUE(SaveGameOptions(g_sIniFile, options, OptionsSaveContext{}));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, OptionTextTest, ::testing::ValuesIn(kOptionTextCases),
                         ZanNameFromLabel());

}  // namespace
