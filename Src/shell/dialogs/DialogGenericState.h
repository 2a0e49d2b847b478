#pragma once

#include "shell/dialog/DialogBaseState.h"

// The message dialog: everything it shows comes from its description (ShowGenericDialog).
class CDialogGenericState : public CDialogBaseState {};
