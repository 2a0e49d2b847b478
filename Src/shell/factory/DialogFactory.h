#pragma once

#include <cstdint>

class CZanGameState;

// A fresh dialog state for a dialog state id; null for ids that are no dialog of this build.
CZanGameState* CreateDialogState(int32_t id);
