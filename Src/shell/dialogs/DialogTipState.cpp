/*
 * Runs the tip dialog from its description to its answer. OnDescribe restarts the timer, OnCreate
 * places the buttons, and SetPhase trades the still gear picture for a live sprite while the tip
 * is open. Update counts frame time for the blink, and OnCommand removes the arrows before
 * closing.
 */
#include "shell/dialogs/DialogTipState.h"

#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/users/UserProfiles.h"
#include "presentation/dynamics/SpriteDynamics.h"

// Filled by ShowTipDialog before the dialog opens and read back through
// CTipProfileBinding::GetDialogRecord.
std::array<uint8_t, kTipRecordSize> g_TipDialogRecord{};

namespace {

constexpr int32_t kButtonRowY = 163;

}  // namespace

void CDialogTipState::OnDescribe(DialogDesc*) {
  m_nElapsed = 0;
  m_bBlinkStarted = false;
}

bool CDialogTipState::OnCreate() {
  // Buttons are appended to the description, so only those from the earlier count onward are moved
  // to the row.
  const int32_t first = g_DialogDesc.buttonCount;
  if (AddDialogButtons(&g_DialogDesc, kButtonTipsContinue, kButtonTipsDisable, 0)) {
    for (int32_t i = first; i < g_DialogDesc.buttonCount; ++i) {
      g_DialogDesc.buttons[static_cast<size_t>(i)].y = kButtonRowY;
    }
  }
  return true;
}

// Both branches compare with GetPhase() and so act only on a change; the base call follows them.
bool CDialogTipState::SetPhase(int32_t phase) {
  if (phase != GetPhase() && phase == kPhaseOpen) {
    // The gear turns as a sprite of its own while the tip is open.
    g_DialogDesc.imageCount = 0;
    CSprite* gear = GetKel().m_pDynamicMgr->CreateSpriteByLogicName(
        "TipDialogGearLogic", kGearSpriteId, g_DialogDesc.x - 165, g_DialogDesc.y - 74,
        kButtonLayer);
    // The serial is kept instead of the pointer, so closing looks the gear up again and skips one
    // that is already gone.
    m_nGearSprite = gear != nullptr ? gear->GetSerial() : 0;
    g_GameplayLinks.tips->SpawnDialogArrows(GetDialogSprite());
  } else if (phase != GetPhase() && phase == kPhaseClosing) {
    g_DialogDesc.imageCount = 1;
    if (CDynamic* gear = GetKel().m_pDynamicMgr->FindByBrand(m_nGearSprite)) {
      gear->m_dwKelFlags |= CDynamic::kDeleteMe;
    }
    m_nGearSprite = 0;
  }
  return CDialogBaseState::SetPhase(phase);
}

bool CDialogTipState::Update() {
  m_nElapsed += g_dwFrameTime;
  // The flag lets the blink start once per tip, on the first frame past 10000 ms.
  if (!m_bBlinkStarted && m_nElapsed > kBlinkAfterMs) {
    m_bBlinkStarted = true;
    BlinkControl(GetGui().FindCtrl(kButtonTipsContinue), kBlinkForMs, kBlinkPeriodMs);
  }
  CDialogBaseState::Update();
  // Ends the click that OnLButtonDown reported, so it lasts until the next update at the latest.
  g_GameplayLinks.playInput->SetPrimaryClick(false);
  return true;
}

bool CDialogTipState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  g_GameplayLinks.playInput->SetPrimaryClick(true);
  if (!IsOpen()) {
    return true;
  }
  if (GetGui().HitTest(x, y) == nullptr) {
    PlayCue("GAME_BADCLICK");
    return false;
  }
  return CDialogBaseState::OnLButtonDown(wParam, x, y);
}

bool CDialogTipState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id != kButtonTipsContinue && id != kButtonTipsDisable) {
    return CDialogBaseState::OnCommand(code, id, lParam);
  }
  // A press while the tip is not open counts as handled but does nothing, so the tip is not closed
  // twice.
  if (!IsOpen()) {
    return true;
  }
  CloseTipArrowsIn(GetKel().m_pDynamicMgr);
  if (id == kButtonTipsDisable) {
    SetCurrentUserDisableTips(true);
  }
  CloseWithButton(id);
  return true;
}
