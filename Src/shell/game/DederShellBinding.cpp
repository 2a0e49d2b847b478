/*
 * Answers the eye deder's questions from the door manager and the options, read afresh at each
 * call.
 */
#include "shell/game/DederShellBinding.h"

#include "presentation/deder/DederMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/settings/GameSettings.h"

bool CDederShellBinding::DoorsClosed() { return g_DoorMgr.GetState() == CDoorMgr::kClosed; }

bool CDederShellBinding::EyeDederOn() { return g_Options.bEyeDeder; }

void BindDederShell() {
  // Static because g_DederMgr is given its address, which must outlive this call.
  static CDederShellBinding s_Binding;
  g_DederMgr.SetShellLink(&s_Binding);
}
