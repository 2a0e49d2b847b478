/*
 * Connects the tips to the player's profile and to the tip dialog through one static object.
 * Counts are read from g_CurrentUser, and changes go there and to the matching table record.
 */
#include "shell/dialogs/TipProfileBinding.h"

#include <algorithm>

#include "shell/dialogs/DialogTipState.h"
#include "shell/dialogs/StandardDialogs.h"
#include "shell/users/UserProfiles.h"

namespace {

// Guards the AllTips index: a counter out of range reads as 0 and is ignored on writing.
bool IsCounter(int32_t counter) {
  return counter >= 0 && counter < CTipProfileLink::kCounterCount;
}

}  // namespace

bool CTipProfileBinding::AreTipsDisabled() { return g_CurrentUser.DisableTips != 0; }

int32_t CTipProfileBinding::GetTipCount(int32_t counter) {
  return IsCounter(counter) ? g_CurrentUser.AllTips[counter] : 0;
}

void CTipProfileBinding::SetTipCount(int32_t counter, int32_t count) {
  if (!IsCounter(counter)) {
    return;
  }
  // Clamped before the comparison, so writing -3 over a held 0 changes nothing and causes no save.
  const int32_t held = std::clamp(count, 0, kMaxCount);
  if (g_CurrentUser.AllTips[counter] == held) {
    return;
  }
  g_CurrentUser.AllTips[counter] = held;
  // Saved at once: a tip shown is the player's for good, also when the game is killed later.
  if (UserProfile* profile = FindUserByGuid(g_CurrentUser.Guid.c_str())) {
    profile->AllTips[counter] = held;
    SaveUsers(g_CurrentUser.Guid.c_str());
  }
}

bool CTipProfileBinding::ShowTipDialog(const char* textId, const uint8_t* record, int32_t x,
                                       int32_t y) {
  // The leading :: picks the free function; without it the method would call itself.
  return ::ShowTipDialog(textId, record, x, y);
}

const uint8_t* CTipProfileBinding::GetDialogRecord() { return g_TipDialogRecord.data(); }

void BindTipProfile() {
  static CTipProfileBinding s_Binding;
  g_pTipProfile = &s_Binding;
}
