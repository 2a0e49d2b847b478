/*
 * Loads and saves the game's options, and holds small helpers for GUIDs, version numbers, volumes
 * and play time. Loading reads key by key through CIniReader and settles the 8-bit sound choice on
 * the way. Saving writes the registry values first, then gathers every key in CIniWriter and sends
 * them to the file in a single Flush. Some saved values come from the running game through
 * OptionsSaveContext or from the music player, not from GameOptions. The email keys are read and
 * written only in builds with email capture on.
 */
#include "shell/settings/GameSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/kel/Sound.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "gameplay/cue/MusicPlayer.h"
#include "platform/win32/PrivateProfile.h"
#include "shell/ambient/AmbientMgr.h"
#include "platform/win32/Registry.h"
#include "platform/win32/SystemInfo.h"
#include "shell/build/BuildParameters.h"
#include "shell/sound/KelSounds.h"
#include "shell/common/GameGlobals.h"
#include "shell/common/ShellLog.h"
#include "shell/settings/SettingsText.h"

GameOptions g_Options;

namespace {

// Bytes the texts keep.
constexpr size_t kEmailMax = 255;
constexpr size_t kAppGuidMax = 63;

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

class CIniReader {
public:
  explicit CIniReader(const std::string& file) : m_sFile(file) {}

  int32_t Int(const char* section, const char* key, int32_t def) const {
    // The call returns an unsigned number, and the cast brings negatives back: -1 comes out as
    // 4294967295 and becomes -1 again.
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, def, m_sFile.c_str()));
  }
  bool Flag(const char* section, const char* key, bool def) const {
    return Int(section, key, def ? 1 : 0) != 0;
  }
  std::string Text(const char* section, const char* key, size_t maxLength) const {
    return ReadSettingsText(m_sFile.c_str(), section, key, "", maxLength);
  }

private:
  // A reference, not a copy: the file name must outlive the reader. CIniWriter holds its name the
  // same way.
  const std::string& m_sFile;
};

// Gathers the keys in order and writes them in one replacement of the file, so an interrupted
// save leaves the old settings or the new. A key or value holding a line break is refused alone
// (logged), as a single write refuses it, and the rest still go out.
class CIniWriter {
public:
  explicit CIniWriter(const std::string& file) : m_sFile(file) {}

  void Text(const char* section, const char* key, const std::string& value) {
    Add({section, key, value});
  }
  void Int(const char* section, const char* key, int32_t value) {
    Text(section, key, std::to_string(value));
  }
  // A text value by the rule CIniReader::Text reads it back by; one holding a line break (which
  // no load gives, only a dialog could) is refused as Add refuses it, the stored one kept.
  void Value(const char* section, const char* key, const std::string& value, size_t maxLength) {
    // The line-break test has to come before mending, because MendSettingsText turns such
    // characters into '?' and Add would then accept the changed text. ProtectSettingsText comes
    // last, so the quotes it adds are not counted in maxLength.
    Text(section, key,
         HasLineBreak(value) ? value : ProtectSettingsText(MendSettingsText(value, maxLength)));
  }
  void Add(const PrivateProfileWrite& write) {
    if (HasLineBreak(write.key) || HasLineBreak(write.value)) {
      LogPrintf("Unable to write [%s] %s to the settings file.\n", write.section.c_str(),
                write.key.c_str());
      // Nothing sets this back to true, so one refused key makes Flush return false even when the
      // rest are written.
      m_bOk = false;
      return;
    }
    m_Writes.push_back(write);
  }
  bool Flush() {
    // With nothing gathered the file is left untouched.
    if (!m_Writes.empty() && !WritePrivateProfileBatchA(m_Writes, m_sFile.c_str())) {
      LogPrintf("Unable to write the settings file.\n");
      m_bOk = false;
    }
    m_Writes.clear();
    return m_bOk;
  }

private:
  static bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
  }

  const std::string& m_sFile;
  std::vector<PrivateProfileWrite> m_Writes;
  bool m_bOk = true;
};

void LoadAudio(const CIniReader& ini, GameOptions* o) {
  o->nAmbientVolume = ini.Int("Audio", "AmbientVolume", o->nAmbientVolume);
  o->nMusicVolume = ini.Int("Audio", "MusicVolume", o->nMusicVolume);
  ini.Int("Audio", "MusicTrack", 1);
  g_MusicPlayer.SetCurrentTrack(0);
  o->nEffectsVolume = ini.Int("Audio", "EffectsVolume", 100);
  o->bDisableAllAudio = ini.Flag("Audio", "DisableAllAudio", o->bDisableAllAudio);
  o->bDisableLowMemDS = ini.Flag("Audio", "DisableLowMemDS", o->bDisableLowMemDS);
  o->bDisableFreqControl = ini.Flag("Audio", "DisableFreqControl", o->bDisableFreqControl);
  o->bForceAudioDS = ini.Flag("Audio", "ForceAudioDS", o->bForceAudioDS);
}

// Forcing wins over everything, and disabling only switches off the memory check, so memory is
// queried only when neither flag is set. The limit itself does not count as low: 262144000 bytes
// free keeps the full sample size, one byte less converts.
void DecideEightBitSound(GameOptions* o) {
  bool lowMemory = false;
  if (!o->bForceAudioDS && !o->bDisableLowMemDS) {
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    LogPrintf("Checking memory for audio down-sample. Available memory is: %lu\n",
              static_cast<unsigned long>(status.dwAvailPhys));
    lowMemory = status.dwAvailPhys < kLowMemoryBytes;
  }
  o->bConvertSoundsTo8Bit = o->bForceAudioDS || lowMemory;
  // The decoder keeps every sound's rate; only the sample size follows the memory rule.
  g_bConvertSounds44to22 = false;
  g_bConvertSoundsTo8Bit = o->bConvertSoundsTo8Bit;
  LogPrintf("g_bConvertSounds44to22 = %s\n", TrueFalse(false));
  LogPrintf("g_bConvertSoundsTo8Bit = %s\n", TrueFalse(o->bConvertSoundsTo8Bit));
  LogPrintf("g_bDisableFreqControl = %s\n", TrueFalse(o->bDisableFreqControl));
}

// The results of the writes are not looked at, so a registry failure does not change what
// SaveGameOptions returns. A version that cannot be parsed is stored as 0 and 0.
void SaveRegistry() {
  WriteRegistryValue(g_sVersion.c_str(), "Version");
  int32_t major = 0;
  int32_t minor = 0;
  if (!ParseVersion(g_sVersion, &major, &minor)) {
    major = minor = 0;
  }
  WriteRegistryValue(std::to_string(major).c_str(), "VersionMajor");
  WriteRegistryValue(std::to_string(minor).c_str(), "VersionMinor");
  WriteRegistryValue(g_sExePath.c_str(), "ExePath");
}

void SaveEmail(CIniWriter* ini, const GameOptions& o) {
  if (!g_BuildParams.bDoEmailCapture) {
    return;
  }
  ini->Int("Misc", "EmailPosted", o.bEmailPosted ? 1 : 0);
  ini->Int("Misc", "DidEmailDlg", o.bDidEmailDlg ? 1 : 0);
  ini->Value("Misc", "Email", o.sEmail, kEmailMax);
}

// The longest result is 32 hex digits, 10 dashes and 2 braces, 44 characters, which fits both this
// buffer and kAppGuidMax. Without padding a byte of 0x0A prints as "A", so the length varies.
std::string GuidText(const char* format, const GUID& g) {
  char text[96];
  std::snprintf(text, sizeof text, format, g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

}  // namespace

void LoadGameOptions(const std::string& iniFile, GameOptions* o) {
  const CIniReader ini(iniFile);
  LoadAudio(ini, o);
  // Must follow LoadAudio, which reads the two flags this decision rests on.
  DecideEightBitSound(o);
  o->bDisable3D = ini.Flag("Display", "Disable3D", o->bDisable3D);
  o->bForceAspect4By3 = ini.Flag("Display", "ForceAspectRation4By3", o->bForceAspect4By3);
  o->bStartFullScreen = ini.Flag("Display", "FullScreen", o->bStartFullScreen);
  o->bPreLoadAllImages = ini.Flag("Internal", "PreLoadAllImages", o->bPreLoadAllImages);
  o->bEyeDeder = ini.Flag("Display", "EyeDeder", o->bEyeDeder);
  if (g_BuildParams.bDoEmailCapture) {
    o->bEmailPosted = ini.Flag("Misc", "EmailPosted", o->bEmailPosted);
    o->bDidEmailDlg = ini.Flag("Misc", "DidEmailDlg", o->bDidEmailDlg);
    o->sEmail = ini.Text("Misc", "Email", kEmailMax);
  }
  o->sAppGuid = ini.Text("Misc", "AppGuid", kAppGuidMax);
  // An empty text means the key is missing or blank, so a new id is made; it reaches the file only
  // with the next save. If the system gives none, the id stays empty and the next load tries
  // again.
  if (o->sAppGuid.empty()) {
    GUID guid{};
    if (CoCreateGuid(&guid) == 0) {
      o->sAppGuid = FormatAppGuid(guid);
    }
  }
  o->nAppLifeTime = ini.Int("Misc", "AppLifeTime", o->nAppLifeTime);
}

bool SaveGameOptions(const std::string& iniFile, const GameOptions& o,
                     const OptionsSaveContext& context) {
  SaveRegistry();
  CIniWriter ini(iniFile);
  ini.Text("Info", "Game", kGameTitle);
  ini.Text("Info", "Version", g_sVersion);
  // Without Kel there is no live volume or window state to save, so these keys are left out of the
  // batch.
  if (context.bKelUp) {
    ini.Int("Audio", "EffectsVolume", context.nSoundVolume);
  }
  ini.Int("Audio", "AmbientVolume", o.nAmbientVolume);
  ini.Int("Audio", "MusicVolume", o.nMusicVolume);
  ini.Int("Audio", "MusicTrack", g_MusicPlayer.GetCurrentTrack());
  if (context.bKelUp) {
    ini.Int("Display", "FullScreen", context.bFullScreenNow ? 1 : 0);
    ini.Int("Display", "EyeDeder", o.bEyeDeder ? 1 : 0);
  }
  for (const PrivateProfileWrite& write : context.tableWrites) {
    ini.Add(write);
  }
  SaveEmail(&ini, o);
  ini.Value("Misc", "AppGuid", o.sAppGuid, kAppGuidMax);
  ini.Text("Misc", "VersionSuffix", g_BuildParams.sVersionSuffix.substr(0, 29));
  ini.Int("Misc", "AppLifeTime", o.nAppLifeTime);
  for (const PrivateProfileWrite& write : context.profileWrites) {
    ini.Add(write);
  }
  return ini.Flush();
}

std::string FormatAppGuid(const GUID& guid) {
  return GuidText("{%X-%X-%X-%X-%X-%X-%X-%X-%X-%X-%X}", guid);
}

std::string FormatPlainGuid(const GUID& guid) {
  return GuidText("%X-%X-%X-%X-%X-%X-%X-%X-%X-%X-%X", guid);
}

std::string NewPlainGuid() {
  GUID guid{};
  return CoCreateGuid(&guid) == 0 ? FormatPlainGuid(guid) : std::string();
}

// Braces fail the test, so a text from FormatAppGuid is refused while one from FormatPlainGuid
// passes. Length and the places of the dashes are not checked.
bool IsPlainGuid(const std::string& guid) {
  if (guid.empty()) {
    return false;
  }
  for (const char c : guid) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex && c != '-') {
      return false;
    }
  }
  return true;
}

// Both outputs are left alone when it returns false, so callers should set them beforehand, as
// SaveRegistry does.
bool ParseVersion(const std::string& version, int32_t* major, int32_t* minor) {
  if (major == nullptr || minor == nullptr || version.size() <= 2) {
    return false;
  }
  size_t start = 0;
  // One leading character that is not a digit is skipped, whatever it is.
  if (version[0] < '0' || version[0] > '9') {
    if (version.size() < 4) {
      return false;
    }
    start = 1;
  }
  *major = static_cast<int32_t>(std::strtol(version.c_str() + start, nullptr, 10));
  // Steps over the major digits and one separator. "v1.0" starts at 1 with major 1, so the minor
  // is read at 3 and gives 0; "12.3" starts at 0 with major 12, so it is also read at 3 and gives
  // 3. A text that ends before that point has minor 0.
  const size_t minorAt = start + (*major > 9 ? 3 : 2);
  *minor = minorAt < version.size()
               ? static_cast<int32_t>(std::strtol(version.c_str() + minorAt, nullptr, 10))
               : 0;
  return true;
}

// Opens the folder's key, or creates it if it does not exist yet. A null text is stored as an
// empty string.
bool WriteRegistryValue(const char* text, const char* valueName) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, g_BuildParams.sRegistryFolder.c_str(), 0, nullptr,
                      REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      &disposition) != ERROR_SUCCESS) {
    return false;
  }
  const std::string value = text != nullptr ? text : "";
  // REG_SZ data includes its terminating null, hence size + 1.
  const bool written = RegSetValueExA(key, valueName, 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(value.c_str()),
                                      static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

// Takes effect at once as well as being kept: music goes to both Kel and the music player, ambient
// to the ambient manager. An input of 130 becomes 100 and -5 becomes 0.
void ApplyVolumes(int32_t effects, int32_t music, int32_t ambient) {
  g_KelSoundVolume = std::clamp(effects, 0, 100);
  g_Options.nMusicVolume = std::clamp(music, 0, 100);
  SetKelMusicVolume(g_Options.nMusicVolume);
  g_MusicPlayer.SetMusicVolume(g_Options.nMusicVolume);
  g_Options.nAmbientVolume = std::clamp(ambient, 0, 100);
  g_AmbientMgr.SetVolume(g_Options.nAmbientVolume);
}

int32_t AddLifeTime(int32_t lifeTime, uint32_t frameMs) {
  // The sum is made in 64 bits so it cannot overflow: 2147483000 + 1000 gives 2147484000, which is
  // over the 32-bit limit and is held at 2147483647.
  const int64_t sum = static_cast<int64_t>(lifeTime) + frameMs;
  return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(sum);
}
