#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/PrivateProfile.h"

// Bytes a profile's texts keep, cut between characters.
inline constexpr size_t kNameMax = 25;
inline constexpr size_t kScoreNameMax = 31;
inline constexpr size_t kGuidMax = 79;

// The player profiles kept in the settings file: at most five, one of them current. The
// current player's Guid names the player's saved games. The texts are read and written by the
// settings file's text rule (control characters and bytes of no UTF-8 character become '?'), so
// a name keeps every character through any number of saves.
struct UserProfile {
  std::string Name;        // at most kNameMax bytes
  std::string ScoreName;   // at most kScoreNameMax
  std::string SubmitName;  // at most kScoreNameMax
  std::string Guid;        // at most kGuidMax
  int32_t NumPlays = 0;
  uint8_t DisableTips = 0;
  int32_t AllTips[36] = {};
  uint8_t MusicMute = 0;
  uint8_t DidSaveGameWarning = 0;
  int32_t HighestLevel = 1;
};

inline constexpr int kMaxUsers = 5;

struct UserTable {
  UserProfile Users[kMaxUsers];
  int Count = 0;
};

extern UserTable g_Users;
extern UserProfile g_CurrentUser;

void ResetUserProfile(UserProfile* profile);
void CopyUserProfile(const UserProfile& source, UserProfile* destination);
bool CreateUserProfile(UserProfile* profile, const char* name);
// The [User%i] keys of a profile, for a write of the settings file in one replacement.
void AppendUserProfileWrites(const UserProfile& profile, const char* section,
                             std::vector<PrivateProfileWrite>* writes);
// The profile's keys in one replacement of the settings file.
bool SaveUserProfile(const UserProfile& profile, const char* section);
bool LoadUserProfile(UserProfile* profile, const char* section);
void ResetUsers();
void ClearUsers();
UserProfile* FindUserByName(const char* name);
UserProfile* FindUserByGuid(const char* guid);
bool DeleteUserByGuid(const char* guid);
bool AddUser(const char* name);
// [Misc] NumUsers and DefaultUserGuid and every profile, in table order.
std::vector<PrivateProfileWrite> UserTableWrites(const char* currentGuid);
// UserTableWrites in one replacement of the settings file, so a kill at any moment leaves the
// old table or the new one whole.
void SaveUsers(const char* currentGuid);
// Reads at most five profiles, whatever NumUsers says; without NumUsers the [User%i] sections
// present are read. Mends what a torn or edited file leaves: every profile ends with a name and
// a plain Guid of its own (the saved current Guid when no profile has it, else a new one).
int LoadUsers();
bool SaveCurrentUserHighestLevel();
// The current player's tip counters to 0, in the copy and in its record of the table.
void ResetCurrentUserTips();
bool MakeGuestUserName(std::string* destination);
void EnsureCurrentUser();
void WriteIniInt(const char* file, const char* section, const char* key, int32_t value);
// The current record back into its table slot.
void StoreCurrentUser();
// StoreCurrentUser, then SaveUsers with the current Guid.
void StoreCurrentUserAndSave();
// Tips on or off for the current player, in the copy and in its record of the table.
void SetCurrentUserDisableTips(bool disabled);
// The profile at index becomes the current player; false outside the table.
bool MakeCurrentUser(int index);
