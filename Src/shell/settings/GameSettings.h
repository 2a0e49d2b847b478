#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/PrivateProfile.h"

struct GUID;

// The settings the game keeps in its private-profile file (g_sIniFile) between runs, with the
// values they hold during a run. Every value is written as decimal text.
struct GameOptions {
  int32_t nAmbientVolume = 50;
  int32_t nMusicVolume = 60;
  int32_t nEffectsVolume = 100;
  bool bDisableAllAudio = false;
  bool bDisableLowMemDS = false;
  bool bDisableFreqControl = false;
  bool bForceAudioDS = false;
  bool bConvertSoundsTo8Bit = false;
  bool bDisable3D = false;
  bool bForceAspect4By3 = false;
  bool bStartFullScreen = true;
  bool bPreLoadAllImages = false;
  bool bEyeDeder = true;
  bool bEmailPosted = false;
  bool bDidEmailDlg = false;
  std::string sEmail;
  std::string sAppGuid;
  // Play time over all runs in ms; saturates instead of wrapping.
  int32_t nAppLifeTime = 0;
};

extern GameOptions g_Options;

// What saving needs to know of the running game.
struct OptionsSaveContext {
  bool bKelUp = false;
  int32_t nSoundVolume = 100;
  bool bFullScreenNow = false;
  // The high-score tables' keys, written after the display keys.
  std::vector<PrivateProfileWrite> tableWrites;
  // The players' keys, written last, so options, scores and players go out in one replacement.
  std::vector<PrivateProfileWrite> profileWrites;
};

// Below this much available memory, sounds are converted to 8 bits.
inline constexpr uint64_t kLowMemoryBytes = 262144000;

// Reads every key in order from the file; missing keys keep the values' current state.
void LoadGameOptions(const std::string& iniFile, GameOptions* options);
// Writes the registry values, then every key in order in one replacement of the file; false when
// a key was refused (logged; the others are still written) or the file could not be written.
bool SaveGameOptions(const std::string& iniFile, const GameOptions& options,
                     const OptionsSaveContext& context);

// "{%X-%X-...}" with the eight bytes of Data4 each on their own, no zero padding.
std::string FormatAppGuid(const GUID& guid);
// The same without braces, as profiles and saved games name the player.
std::string FormatPlainGuid(const GUID& guid);
// A new GUID in the plain form; empty when the system gives none.
std::string NewPlainGuid();
// Whether a text can be a plain Guid: not empty, hex digits and '-' only (it becomes part of
// file names, so nothing else may pass).
bool IsPlainGuid(const std::string& guid);

// The major and minor numbers of a version text such as "v1.0" or "12.3"; false for texts of
// two characters or fewer (or fewer than four when it does not start with a digit).
bool ParseVersion(const std::string& version, int32_t* major, int32_t* minor);
// One string value under the build's registry folder; false when the key or the value fails.
bool WriteRegistryValue(const char* text, const char* valueName);
// The three volumes, each held to 0..100: effects become the sound volume, music and ambient
// are kept for the music and ambient tracks.
void ApplyVolumes(int32_t effects, int32_t music, int32_t ambient);
// Adds a frame's milliseconds to the life time, holding it at the largest value.
int32_t AddLifeTime(int32_t lifeTime, uint32_t frameMs);
