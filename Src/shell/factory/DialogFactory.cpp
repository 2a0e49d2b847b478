/*
 * Maps a numeric dialog id to a newly allocated state object of the matching class. The numbers
 * must agree with the ids that callers use to change state, and CStateMgr::CreateState passes on
 * each id it does not handle itself.
 */
#include "shell/factory/DialogFactory.h"

#include <new>

#include "shell/dialogs/DialogDestState.h"
#include "shell/dialogs/DialogGenericState.h"
#include "shell/dialogs/DialogHelpState.h"
#include "shell/dialogs/DialogInGameMenuState.h"
#include "shell/dialogs/DialogModeState.h"
#include "shell/dialogs/DialogQuitState.h"
#include "shell/dialogs/DialogTipState.h"
#include "shell/email/DialogEmailCaptureState.h"
#include "shell/email/DialogTellFriendState.h"
#include "shell/options/DialogOptionsState.h"
#include "shell/users/DialogUserListState.h"
#include "shell/users/DialogUserNameState.h"

// Null has two meanings: an id without a dialog (56 or 65, for example), or no memory, since the
// nothrow form of new answers null instead of throwing. The object is not kept here, so it belongs
// to the caller.
CZanGameState* CreateDialogState(int32_t id) {
  switch (id) {
    case 54:
      return new (std::nothrow) CDialogInGameMenuState();
    case 55:
      return new (std::nothrow) CDialogGenericState();
    case 58:
      return new (std::nothrow) CDialogEmailCaptureState();
    case 59:
      return new (std::nothrow) CDialogTellFriendState();
    case 60:
      return new (std::nothrow) CDialogQuitState();
    case 61:
      return new (std::nothrow) CDialogOptionsState();
    case 62:
      return new (std::nothrow) CDialogUserNameState();
    case 63:
      return new (std::nothrow) CDialogUserListState();
    case 64:
      return new (std::nothrow) CDialogHelpState();
    case 67:
      return new (std::nothrow) CDialogTipState();
    case 68:
      return new (std::nothrow) CDialogDestState();
    case 69:
      return new (std::nothrow) CDialogModeState();
    default:
      return nullptr;
  }
}
