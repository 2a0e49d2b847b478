#include "shell/state/StateMgr.h"

#include <new>

#include "shell/cargo/CargoState.h"
#include "shell/dialogs/DialogFactory.h"
#include "shell/game/PendingParts.h"
#include "shell/logo/LoadingState.h"
#include "shell/logo/LogoState.h"
#include "shell/scoresscreen/ScoresState.h"
#include "shell/patch/PatchState.h"
#include "shell/play/PlayState.h"
#include "shell/title/TitleState.h"
#include "shell/state/StateTable.h"

CStateMgr g_StateMgr;

bool CStateMgr::ChangeState(int32_t id, int32_t a, int32_t b, int32_t c) {
  return CZanGameStateMgr::ChangeState(id, a, b, c);
}

CZanGameState* CStateMgr::CreateState(int32_t id) {
  if (m_pCreateState != nullptr) {
    return CZanGameStateMgr::CreateState(id);
  }
  switch (id) {
    // The screens around play.
    case kStateLogo:
      return new (std::nothrow) CLogoState();
    case kStateLogo2:
      return new (std::nothrow) CLogo2State();
    case kStateTitle:
      return new (std::nothrow) CTitleState();
    case kStateLoading:
      return new (std::nothrow) CLoadingState();
    case kStatePatch:
      return new (std::nothrow) CPatchState();
    case kStatePlay:
      return new (std::nothrow) CPlayState();
    default:
      break;
  }
  if (id == kStateCargo) {
    return new (std::nothrow) CCargoState();
  }
  if (id == kStateScores) {
    return new (std::nothrow) CScoresState();
  }
  // The dialogs.
  if (CZanGameState* dialog = CreateDialogState(id)) {
    return dialog;
  }
  return CreatePendingState(id);
}

int32_t GetCurrentStateId() {
  const CZanGameState* state = g_StateMgr.GetCurrentState();
  return state != nullptr ? state->GetId() : 0;
}
