/*
 * Turns state ids into their fixed names by a linear search of a small constant table.
 */
#include "shell/state/StateTable.h"

namespace {

struct StateName {
  int32_t id;
  const char* name;
};

// The ids have gaps, 4 being followed by 18, so each row carries its own id and the row's index
// means nothing.
constexpr StateName kStateNames[] = {
    {1, "LOGO"},
    {2, "LOGO2"},
    {3, "TITLE"},
    {4, "PLAY"},
    {18, "LOADING"},
    {19, "ENDLESS"},
    {20, "SCORES"},
    {54, "DIALOGS_INGAMEMENU"},
    {55, "DIALOGS_GENERIC"},
    {58, "DIALOGS_EMAILCAPTURE"},
    {59, "DIALOGS_TELLFRIEND"},
    {60, "DIALOGS_QUIT"},
    {61, "DIALOGS_OPTIONS"},
    {62, "DIALOGS_USERNAME"},
    {63, "DIALOGS_USERLIST"},
    {64, "DIALOGS_HELP"},
    {66, "DIALOGS_CASUAL"},
    {67, "DIALOGS_TIPS"},
    {68, "DIALOGS_DESTINATIONS"},
    {69, "DIALOGS_MODESELECT"},
    {80, "AWARDGIVE"},
    {81, "AWARDVIEW"},
    {82, "CAMPAIGNS"},
    {83, "LEVEL"},
    {84, "CARGO"},
    {85, "PATCH"},
};

}  // namespace

const char* GetStateNameOf(int32_t id) {
  for (const StateName& entry : kStateNames) {
    if (entry.id == id) {
      return entry.name;
    }
  }
  // Both returns give string literals, so the result is never null and needs no freeing.
  return "Unknown";
}
