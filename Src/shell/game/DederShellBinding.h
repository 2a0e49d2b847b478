#pragma once

#include "presentation/deder/DederShellLink.h"

// The eye deder's view of the screen doors and the display options.
class CDederShellBinding : public CDederShellLink {
public:
  bool DoorsClosed() override;
  bool EyeDederOn() override;
};

// Hands the binding to g_DederMgr.
void BindDederShell();
