/*
 * Shows a destination picture whose pane set, resource folder and button position depend on
 * whether the relax mode is being played. OnDescribe loads the pane frame, which OnCreate needs
 * because AddDialogButtons measures it.
 */
#include "shell/dialogs/DialogDestState.h"

#include "app/kel/ImageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"

namespace {

bool InRelax() { return g_PlayMode == kPlayModeRelax; }

}  // namespace

const char* CDialogDestState::GetPaneName() {
  return InRelax() ? "DIALOGS_DESTINATIONS_PANES_RELAX" : "DIALOGS_DESTINATIONS_PANES";
}

void CDialogDestState::OnDescribe(DialogDesc* description) {
  g_ZanKel.m_pImageMgr->LoadLazyImage(description->paneSet.c_str(), description->paneFrame,
                                      &g_RezMgr,
                                      InRelax() ? "DIALOGS_DESTINATIONS_IMAGES_PANES_RELAX"
                                                : "DIALOGS_DESTINATIONS_IMAGES_PANES");
}

bool CDialogDestState::OnCreate() {
  if (AddDialogButtons(&g_DialogDesc, kButtonBigOk, 0, 0)) {
    // The button just added is the last one. It starts centred, 45 above the bottom edge; outside
    // relax it moves 260 right and ends 37 above that edge, in relax 39.
    DialogButtonDesc& ok = g_DialogDesc.buttons[static_cast<size_t>(g_DialogDesc.buttonCount - 1)];
    ok.x += InRelax() ? 0 : 260;
    ok.y += InRelax() ? 6 : 8;
  }
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play("GAME_DIALOGS_NEWDEST");
  }
  return true;
}
