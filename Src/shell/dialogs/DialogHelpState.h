#pragma once

#include "shell/dialog/DialogBaseState.h"

// The help pages, one picture each, turned with PREV and NEXT (OK turns too); the pictures
// are frames of the pane set chosen by a page table per play mode, loaded when first shown.
class CDialogHelpState : public CDialogBaseState {
public:
  const char* GetPaneName() override { return "DIALOGS_HELP_PANES"; }
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
  bool RedrawPane() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;

  int32_t GetLastPage() const { return m_nLastPage; }

private:
  void EnableTurns();

  int32_t m_nFirstPage = 1;
  int32_t m_nLastPage = 12;
};

// The page the help shows, kept between openings; pages count from 1.
extern int32_t g_nHelpPage;
// The frame of the pane set that shows a page of the mode's table; 0 outside the table.
int32_t HelpPageFrame(int32_t mode, int32_t page);
