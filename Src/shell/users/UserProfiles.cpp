#include "shell/users/UserProfiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "foundation/string/ZanAsciiCase.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/SystemInfo.h"
#include "shell/common/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "shell/settings/SettingsText.h"
#include "shell/util/ShellFormat.h"
#include "shell/common/ShellLog.h"
#include "presentation/util/ShellText.h"

UserTable g_Users;
UserProfile g_CurrentUser;

namespace {

const char* Ini() { return g_sIniFile.c_str(); }

std::string ReadText(const char* section, const char* key, size_t maxLength, const char* def) {
  return ReadSettingsText(Ini(), section, key, def, maxLength);
}

int32_t ReadInt(const char* section, const char* key, int32_t def) {
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, def, Ini()));
}

std::string SectionName(int index) { return "User" + std::to_string(index); }

std::string GuestText() { return LocalizedText("ZNS_USER_GUEST", "Player", 59); }

// The system's user name (at most kNameMax bytes), else the guest text; tells which it took.
std::string FirstUserName(bool* isGuest) {
  char name[256];
  DWORD size = sizeof name;
  *isGuest = false;
  if (GetUserNameA(name, &size) && name[0] != '\0') {
    return std::string(CutUtf8(name, kNameMax));
  }
  *isGuest = true;
  return LocalizedText("ZNS_USER_GUEST", "", kNameMax);
}

// One replacement of the settings file, so a reader sees every key of it or none. Without a
// settings file (no user folder is known yet) there is nothing to write.
void WriteSettings(const std::vector<PrivateProfileWrite>& writes) {
  if (!g_sIniFile.empty() && !WritePrivateProfileBatchA(writes, Ini())) {
    LogPrintf("Unable to write the players to the settings file.\n");
  }
}

bool HasSection(int index) { return HasPrivateProfileSection(SectionName(index).c_str(), Ini()); }

// The sections to read: [User0] up to NumUsers held to the table; when the count is missing or
// below 1 (a file cut before [Misc], or one edited by hand) the [User%i] sections that are there,
// gaps skipped, since a saved table is never empty and the next save writes them in order.
std::vector<int> StoredUserSections() {
  const int stored = ReadInt("Misc", "NumUsers", 0);
  std::vector<int> sections;
  for (int i = 0; i < kMaxUsers; ++i) {
    if (stored >= 1 ? i < stored : HasSection(i)) {
      sections.push_back(i);
    }
  }
  return sections;
}

bool IsGuidTakenBefore(int index, const std::string& guid) {
  for (int i = 0; i < index; ++i) {
    if (g_Users.Users[i].Guid == guid) {
      return true;
    }
  }
  return false;
}

// Mends what a torn or edited file leaves: a profile whose Guid is not a plain one (or repeats an
// earlier profile's) takes the saved current Guid when no profile has that, so the saved games
// named after it are found again, else a new Guid; a profile without a name takes a guest name.
void MendUsers(const std::string& currentGuid) {
  for (int i = 0; i < g_Users.Count; ++i) {
    UserProfile& profile = g_Users.Users[i];
    if (!IsPlainGuid(profile.Guid) || IsGuidTakenBefore(i, profile.Guid)) {
      const bool currentFree =
          IsPlainGuid(currentGuid) && FindUserByGuid(currentGuid.c_str()) == nullptr;
      LogPrintf("The profile [%s] has no Guid of its own (%s); it takes %s.\n",
                SectionName(i).c_str(), profile.Guid.c_str(),
                currentFree ? "the current one" : "a new one");
      profile.Guid = currentFree ? currentGuid : NewPlainGuid();
    }
    if (profile.Name.empty()) {
      MakeGuestUserName(&profile.Name);
      LogPrintf("The profile [%s] has no name; it is called \"%s\".\n", SectionName(i).c_str(),
                profile.Name.c_str());
    }
  }
}

void AddFirstUser() {
  bool isGuest = false;
  const std::string name = FirstUserName(&isGuest);
  AddUser(name.c_str());
  if (g_Users.Count > 0) {
    if (isGuest) {
      g_Users.Users[0].ScoreName.clear();
    }
    CopyUserProfile(g_Users.Users[0], &g_CurrentUser);
  }
}

}  // namespace

void ResetUserProfile(UserProfile* profile) {
  if (profile != nullptr) {
    *profile = UserProfile{};
  }
}

void CopyUserProfile(const UserProfile& source, UserProfile* destination) {
  if (destination != nullptr) {
    *destination = source;
  }
}

bool CreateUserProfile(UserProfile* profile, const char* name) {
  if (profile == nullptr || name == nullptr) {
    return false;
  }
  ResetUserProfile(profile);
  profile->Name = MendSettingsText(name, kNameMax);
  profile->ScoreName = MendSettingsText(name, kScoreNameMax);
  profile->SubmitName = profile->ScoreName;
  profile->Guid = NewPlainGuid();
  return true;
}

namespace {

// A text as it is written, by the rule it is read by; a line break in it would have made the
// settings writer refuse the whole table.
std::string Stored(const std::string& text, size_t maxLength) {
  return ProtectSettingsText(MendSettingsText(text, maxLength));
}

}  // namespace

void AppendUserProfileWrites(const UserProfile& p, const char* section,
                             std::vector<PrivateProfileWrite>* writes) {
  std::string tips;
  FormatTwoDigitList(&tips, p.AllTips);
  writes->insert(writes->end(),
                 {{section, "Name", Stored(p.Name, kNameMax)},
                  {section, "ScoreName", Stored(p.ScoreName, kScoreNameMax)},
                  {section, "SubmitName", Stored(p.SubmitName, kScoreNameMax)},
                  {section, "Guid", Stored(p.Guid, kGuidMax)},
                  {section, "NumPlays", std::to_string(p.NumPlays)},
                  {section, "DisableTips", std::to_string(p.DisableTips)},
                  {section, "MusicMute", std::to_string(p.MusicMute)},
                  {section, "DidSaveGameWarning", std::to_string(p.DidSaveGameWarning)},
                  {section, "HighestLevel", std::to_string(p.HighestLevel)},
                  {section, "AllTips", tips}});
}

bool SaveUserProfile(const UserProfile& p, const char* section) {
  if (section == nullptr) {
    return false;
  }
  std::vector<PrivateProfileWrite> writes;
  AppendUserProfileWrites(p, section, &writes);
  WriteSettings(writes);
  return true;
}

bool LoadUserProfile(UserProfile* p, const char* section) {
  if (p == nullptr || section == nullptr) {
    return false;
  }
  ResetUserProfile(p);
  p->Name = ReadText(section, "Name", kNameMax, "");
  p->ScoreName = ReadText(section, "ScoreName", kScoreNameMax, "");
  p->SubmitName = ReadText(section, "SubmitName", kScoreNameMax, "");
  p->Guid = ReadText(section, "Guid", kGuidMax, "");
  p->NumPlays = ReadInt(section, "NumPlays", 0);
  p->DisableTips = ReadInt(section, "DisableTips", 0) != 0 ? 1 : 0;
  p->MusicMute = ReadInt(section, "MusicMute", 0) != 0 ? 1 : 0;
  p->DidSaveGameWarning = ReadInt(section, "DidSaveGameWarning", 0) != 0 ? 1 : 0;
  p->HighestLevel = ReadInt(section, "HighestLevel", 1);
  const std::string tips = ReadText(section, "AllTips", 72, "0");
  for (size_t i = 0; i < 36; ++i) {
    const std::string pair = 2 * i + 2 <= tips.size() ? tips.substr(2 * i, 2) : "";
    p->AllTips[i] = pair.empty() ? 0 : std::atoi(pair.c_str());
  }
  return true;
}

void ResetUsers() { ClearUsers(); }

void ClearUsers() {
  for (UserProfile& user : g_Users.Users) {
    ResetUserProfile(&user);
  }
  g_Users.Count = 0;
}

UserProfile* FindUserByName(const char* name) {
  for (int i = 0; name != nullptr && i < g_Users.Count; ++i) {
    if (ZanAsciiEqualNoCase(g_Users.Users[i].Name, name)) {
      return &g_Users.Users[i];
    }
  }
  return nullptr;
}

UserProfile* FindUserByGuid(const char* guid) {
  for (int i = 0; guid != nullptr && i < g_Users.Count; ++i) {
    if (g_Users.Users[i].Guid == guid) {
      return &g_Users.Users[i];
    }
  }
  return nullptr;
}

bool DeleteUserByGuid(const char* guid) {
  UserProfile* found = FindUserByGuid(guid);
  if (found == nullptr) {
    return false;
  }
  for (UserProfile* p = found; p + 1 < g_Users.Users + g_Users.Count; ++p) {
    *p = *(p + 1);
  }
  --g_Users.Count;
  ResetUserProfile(&g_Users.Users[g_Users.Count]);
  return true;
}

bool AddUser(const char* name) {
  if (name == nullptr || name[0] == '\0' || g_Users.Count >= kMaxUsers) {
    return false;
  }
  UserProfile& slot = g_Users.Users[g_Users.Count];
  CreateUserProfile(&slot, name);
  CopyUserProfile(slot, &g_CurrentUser);
  ++g_Users.Count;
  return true;
}

std::vector<PrivateProfileWrite> UserTableWrites(const char* currentGuid) {
  std::vector<PrivateProfileWrite> writes{
      {"Misc", "NumUsers", std::to_string(g_Users.Count)},
      {"Misc", "DefaultUserGuid", Stored(currentGuid != nullptr ? currentGuid : "None", kGuidMax)}};
  for (int i = 0; i < g_Users.Count; ++i) {
    AppendUserProfileWrites(g_Users.Users[i], SectionName(i).c_str(), &writes);
  }
  // A profile deleted (or the table shortened) leaves no section behind, so a file that later
  // loses its count cannot bring a deleted player back.
  for (int i = g_Users.Count; i < kMaxUsers; ++i) {
    writes.push_back({.section = SectionName(i), .bRemoveSection = true});
  }
  return writes;
}

void SaveUsers(const char* currentGuid) { WriteSettings(UserTableWrites(currentGuid)); }

int LoadUsers() {
  ClearUsers();
  const std::vector<int> sections = StoredUserSections();
  const int count = static_cast<int>(sections.size());
  for (int i = 0; i < count; ++i) {
    LoadUserProfile(&g_Users.Users[i], SectionName(sections[static_cast<size_t>(i)]).c_str());
  }
  g_Users.Count = count;
  ResetUserProfile(&g_CurrentUser);
  const std::string guid = ReadText("Misc", "DefaultUserGuid", kGuidMax, "None");
  MendUsers(guid);
  if (const UserProfile* current = FindUserByGuid(guid.c_str())) {
    CopyUserProfile(*current, &g_CurrentUser);
  }
  return count;
}

bool SaveCurrentUserHighestLevel() {
  for (int i = 0; i < g_Users.Count; ++i) {
    if (g_Users.Users[i].Guid == g_CurrentUser.Guid) {
      WriteSettings({{SectionName(i), "HighestLevel", std::to_string(g_CurrentUser.HighestLevel)}});
      return true;
    }
  }
  return false;
}

// The counters are the player's: its record in the table is cleared too, or the next switch to
// the player (and the settings file written from the table) would bring the old counts back.
void ResetCurrentUserTips() {
  std::fill(std::begin(g_CurrentUser.AllTips), std::end(g_CurrentUser.AllTips), 0);
  if (UserProfile* profile = FindUserByGuid(g_CurrentUser.Guid.c_str())) {
    std::fill(std::begin(profile->AllTips), std::end(profile->AllTips), 0);
  }
}

bool MakeGuestUserName(std::string* destination) {
  if (destination == nullptr) {
    return false;
  }
  const std::string guest = GuestText();
  if (guest.empty()) {
    return false;
  }
  for (int n = 2; n <= 99; ++n) {
    const std::string name = guest + " " + std::to_string(n);
    if (FindUserByName(name.c_str()) == nullptr) {
      *destination = name;
      return true;
    }
  }
  return false;
}

void EnsureCurrentUser() {
  if (g_Users.Count == 0) {
    AddFirstUser();
    return;
  }
  if (!g_CurrentUser.Name.empty()) {
    return;
  }
  g_Users.Users[0].ScoreName.clear();
  CopyUserProfile(g_Users.Users[0], &g_CurrentUser);
}

void WriteIniInt(const char* file, const char* section, const char* key, int32_t value) {
  WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), file);
}

void StoreCurrentUser() {
  if (UserProfile* slot = FindUserByGuid(g_CurrentUser.Guid.c_str())) {
    CopyUserProfile(g_CurrentUser, slot);
  }
}

void StoreCurrentUserAndSave() {
  StoreCurrentUser();
  SaveUsers(g_CurrentUser.Guid.c_str());
}

void SetCurrentUserDisableTips(bool disabled) {
  g_CurrentUser.DisableTips = disabled ? 1 : 0;
  if (UserProfile* profile = FindUserByGuid(g_CurrentUser.Guid.c_str())) {
    profile->DisableTips = g_CurrentUser.DisableTips;
  }
}

bool MakeCurrentUser(int index) {
  if (index < 0 || index >= g_Users.Count) {
    return false;
  }
  CopyUserProfile(g_Users.Users[index], &g_CurrentUser);
  return true;
}
