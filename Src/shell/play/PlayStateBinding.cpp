/*
 * Lets the gameplay layer reach the running play screen without knowing its class. One static
 * object implements four link interfaces and forwards to the play state it holds, or to shell
 * globals such as the doors, the touch manager and the options. Binding puts that object into the
 * gameplay link slots; unbinding takes it out again and drops the state.
 */
#include "shell/play/PlayStateBinding.h"

#include "app/touch/ZanTouchMgrWin.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/game/GameMgrBase.h"
#include "shell/kel/KelRoot.h"
#include "shell/play/PlayState.h"
#include "shell/doors/DoorMgr.h"
#include "shell/settings/GameSettings.h"

namespace {

// Every call goes to the play state it was bound to.
class CPlayStateBinding : public CPlayScreenLink,
                          public CPlayInputLink,
                          public CPlaySignLink,
                          public CPlayActionLink {
public:
  // Most methods use this without a null test, so they may be called only between bind and unbind.
  CPlayState* m_pState = nullptr;

  // Zero means nothing is pending, so a switch to sub-state 0 cannot be announced this way.
  bool IsSubStateSwitchPending() override { return m_pState->Fields().pendingSubState != 0; }
  bool HasShipFullNum() override { return m_pState->GetShipFullNum() != nullptr; }
  void ClearShipFullNum() override { m_pState->ClearShipFullNum(); }
  void ShowSpecialGoalSplash() override { m_pState->ShowSpecialGoalSplash(); }
  CDynamic* GetShipFullNum() override { return m_pState->GetShipFullNum(); }
  // A constant is enough, since this object is meant to answer only while a play state is bound.
  bool HasPlayState() override { return true; }
  CZanGui* GetGuiContainer() override { return &m_pState->Gui(); }
  bool IsForceAspectRation4By3() override { return g_Options.bForceAspect4By3; }
  CZanTouchMgrBase* GetTouchMgr() override { return g_TouchMgr; }
  bool IsColourCheatOn() override { return m_pState->IsColourCheatOn(); }
  bool IsDoubleCheatOn() override { return m_pState->IsDoubleCheatOn(); }
  // POINT holds LONG fields, which cannot bind to int32_t references, so the values pass through
  // locals. The caller's point is overwritten with the result.
  void ClientToGame(POINT* point) override {
    int32_t x = point->x;
    int32_t y = point->y;
    g_GameMgr.TransformPoint(x, y);
    point->x = x;
    point->y = y;
  }
  bool IsGrabberBusy() override { return g_PieceGrabber.IsHolding(); }
  void SetPrimaryClick(bool seen) override { m_pState->SetPrimaryClick(seen); }
  bool IsLoadingMark() override { return m_pState->IsLoadingMark(); }
  bool HasPrimaryClick() override { return m_pState->HasPrimaryClick(); }
  // A last touch time of 0 counts as no touch yet, and so does a missing touch manager.
  bool HasTouchInput() override {
    return g_TouchMgr != nullptr && g_TouchMgr->GetLastTouchTime() != 0;
  }
  void ShowPointsGoalSplash() override { m_pState->ShowPointsGoalSplash(); }
  CDynamic* GetPerfectNumber() override { return m_pState->GetPerfectNumber(); }
  void ClearPerfectNumber() override { m_pState->ClearPerfectNumber(); }
  bool IsInputSeen() override { return m_pState->IsInputSeen(); }
  void OpenDoors() override;
  void CloseDoors() override;
  void DockNextShip() override { m_pState->DockNextShip(); }
  void NextMusicTrack(uint32_t fadeMs) override { m_pState->NextMusicTrack(fadeMs); }
  void PlayTweenAmbient() override { m_pState->PlayTweenAmbient(); }
  bool PauseScreenOn() override { return m_pState->PauseScreenOn(); }
  uint32_t GetSubStateTime() override { return m_pState->Fields().subStateTime; }
  bool IsGoalMetShown() override { return m_pState->Fields().goalMetShown != 0; }
  bool IsHurrySignShown() override { return m_pState->Fields().hurrySignShown != 0; }
  bool HasPrimaryClickKept() override { return m_pState->HasPrimaryClickKept(); }
};

CPlayStateBinding s_Binding;

// A template because the four slots have different link types.
template <class Link>
void UnbindIfHeld(CLinkSlot<Link>& slot) {
  if (slot.IsBound(s_Binding)) {
    slot.Unbind();
  }
}

}  // namespace

void CPlayStateBinding::OpenDoors() { g_DoorMgr.Open(); }
void CPlayStateBinding::CloseDoors() { g_DoorMgr.Close(); }

// The state is stored before the slots are filled, so no call can arrive through them while it is
// still null. Binding a second state redirects the same object to it.
void BindPlayStateLink(CPlayState* state) {
  s_Binding.m_pState = state;
  BindPlayStateSlots(s_Binding);
}

// A slot another owner took since (a test's double) stays with it.
void UnbindPlayStateLink() {
  // The slots are tested one by one: if a double holds playSigns, the other three are still
  // released. The state pointer is cleared last, once no slot leads here.
  UnbindIfHeld(g_GameplayLinks.playScreen);
  UnbindIfHeld(g_GameplayLinks.playInput);
  UnbindIfHeld(g_GameplayLinks.playSigns);
  UnbindIfHeld(g_GameplayLinks.playActions);
  s_Binding.m_pState = nullptr;
}
