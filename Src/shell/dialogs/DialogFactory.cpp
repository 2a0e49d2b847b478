/*
 * Creates the state object for dialog id 55; other ids and a failed allocation give null.
 */
#include "shell/dialogs/DialogFactory.h"

#include <new>

#include "shell/dialogs/DialogGenericState.h"

CZanGameState* CreateDialogState(int32_t id) {
  switch (id) {
    case 55:
      return new (std::nothrow) CDialogGenericState();
    default:
      return nullptr;
  }
}
