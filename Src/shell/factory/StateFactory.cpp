#include "shell/state/StateMgr.h"

#include <new>

#include "shell/cargo/CargoState.h"
#include "shell/factory/DialogFactory.h"
#include "shell/logo/LoadingState.h"
#include "shell/logo/LogoState.h"
#include "shell/patch/PatchState.h"
#include "shell/play/PlayState.h"
#include "shell/scoresscreen/ScoresState.h"
#include "shell/state/StateTable.h"
#include "shell/title/TitleState.h"

// The list of screens: the one place that names every screen class, so the state manager, the
// game manager and the screens themselves change states by id alone.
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
    case kStateCargo:
      return new (std::nothrow) CCargoState();
    case kStateScores:
      return new (std::nothrow) CScoresState();
    default:
      // The dialogs; any other id has no class in this game.
      return CreateDialogState(id);
  }
}
