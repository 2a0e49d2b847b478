#pragma once

#include <cstdint>

#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

// The list of player profiles: one button per profile with its name drawn on it (the current
// player's highlighted), NEW, DELETE and OK. A click makes that profile the current player; a
// second click within 349 ms confirms. The answer kResultUserList carries kUserListNew,
// kUserListDelete or the closing button, for the title screen.
class CDialogUserListState : public CDialogBaseState {
public:
  static constexpr int32_t kFirstProfileButton = 37501;
  static constexpr int32_t kProfileButtonIds = 6;
  static constexpr uint32_t kDoubleClickMs = 349;

  const char* GetPaneName() override { return "DIALOGS_USERLIST_PANE"; }
  int32_t GetDefaultCommand() override { return kResultUserList; }
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;

  int32_t GetSelected() const { return m_nSelected; }

private:
  // The profile's button images made from the clean set with the name drawn on, and its button.
  bool AddProfileButton(int32_t index);
  void RebuildProfileButtons();
  void OnProfileClick(int32_t index);

  uint32_t m_dwLastClick = 0;
  int32_t m_nSelected = 0;
  int32_t m_nClicks = 0;
};
