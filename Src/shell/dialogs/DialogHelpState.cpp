/*
 * Shows help pages by copying the picture of the current page onto the pane's canvas, frame 0 of
 * its set. The page number lives in g_nHelpPage and is translated to a frame through the table of
 * the play mode. OnCreate fits the page to that table and sets up the buttons; afterwards
 * OnCommand turns pages, redraws and updates the buttons.
 */
#include "shell/dialogs/DialogHelpState.h"

#include <algorithm>

#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"

int32_t g_nHelpPage = 1;

namespace {

// Each entry is a frame number and its position is the page: page 3 is frame 2 here but frame 3 in
// the relax table. The table's length sets the last page, 12 here and 7 for relax.
constexpr int32_t kDeliveryPages[] = {1, 14, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13};
constexpr int32_t kRelaxPages[] = {1, 14, 3, 6, 10, 11, 13};
constexpr const char* kPictureFolder = "DIALOGS_HELP_IMAGES_PANES";

int32_t LastPageOf(int32_t mode) {
  return mode == kPlayModeRelax ? static_cast<int32_t>(std::size(kRelaxPages))
                                : static_cast<int32_t>(std::size(kDeliveryPages));
}

void SetDisabled(CZanGuiCtrl* control, bool disabled) {
  if (control == nullptr) {
    return;
  }
  if (disabled) {
    control->m_dwFlags |= CZanGuiCtrl::kDisabled;
  } else {
    control->m_dwFlags &= ~CZanGuiCtrl::kDisabled;
  }
}

}  // namespace

int32_t HelpPageFrame(int32_t mode, int32_t page) {
  if (page < 1 || page > LastPageOf(mode)) {
    return 0;
  }
  return mode == kPlayModeRelax ? kRelaxPages[page - 1] : kDeliveryPages[page - 1];
}

void CDialogHelpState::OnDescribe(DialogDesc* description) { description->paneFrame = 0; }

bool CDialogHelpState::OnCreate() {
  m_nFirstPage = 1;
  m_nLastPage = LastPageOf(g_PlayMode);
  // The page outlives the dialog and the mode may have changed since: page 12 from the longer
  // table becomes 7 in relax.
  g_nHelpPage = std::clamp(g_nHelpPage, m_nFirstPage, m_nLastPage);
  if (!AddDialogButtons(&g_DialogDesc, kButtonPrev, kButtonClose, kButtonNext)) {
    return true;
  }
  // Three non-zero ids were passed, so the new buttons are the last three entries, in the order
  // PREV, CLOSE, NEXT.
  const int32_t first = g_DialogDesc.buttonCount - 3;
  DialogButtonDesc* buttons = &g_DialogDesc.buttons[static_cast<size_t>(first)];
  buttons[0].x -= 20;
  buttons[2].x += 20;
  for (int i = 0; i < 3; ++i) {
    buttons[i].y += 10;
  }
  buttons[0].disabled = g_nHelpPage == m_nFirstPage;
  buttons[2].disabled = g_nHelpPage == m_nLastPage;
  return true;
}

bool CDialogHelpState::RedrawPane() {
  CImage* canvas = GetPaneFrame();
  const int32_t frame = HelpPageFrame(g_PlayMode, std::clamp(g_nHelpPage, 1, m_nLastPage));
  CImage* picture =
      frame > 0 ? g_ZanKel.m_pImageMgr->LoadLazyImage(g_DialogDesc.paneSet.c_str(), frame,
                                                      &g_RezMgr, kPictureFolder)
                : nullptr;
  // The copy replaces what the canvas showed, so images and texts must be drawn after it.
  if (canvas == nullptr || picture == nullptr || !canvas->CopyFrom(picture)) {
    return false;
  }
  DrawImages();
  DrawTexts();
  return true;
}

void CDialogHelpState::EnableTurns() {
  SetDisabled(GetGui().FindCtrl(kButtonPrev), g_nHelpPage <= m_nFirstPage);
  SetDisabled(GetGui().FindCtrl(kButtonNext), g_nHelpPage >= m_nLastPage);
}

bool CDialogHelpState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  const bool forward = id == kButtonOk || id == kButtonNext;
  // Everything but a page turn, CLOSE included, is left to the base class.
  if (!forward && id != kButtonPrev) {
    return CDialogBaseState::OnCommand(code, id, lParam);
  }
  // One frame first, so the press shows before the page turns.
  Update();
  const int32_t before = g_nHelpPage;
  if (forward && g_nHelpPage < m_nLastPage) {
    ++g_nHelpPage;
  } else if (!forward && g_nHelpPage > m_nFirstPage) {
    --g_nHelpPage;
  }
  // At the first or last page a turn changes nothing, and the redraw is skipped.
  if (g_nHelpPage != before) {
    RedrawPane();
    EnableTurns();
  }
  return true;
}
