/*
 * Turns the developer's function keys into edits of the docked ship. g_bShipEditMode gates the
 * keys other than F2, and g_bShipEditFillNext carries the turn from one F4 to the next. The ship
 * may be null: F2 and F4 then still flip their flags and play their cues.
 */
#include "gameplay/edit/ShipEditKeys.h"

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/VirtualKeys.h"

bool g_bShipEditFillNext = false;

namespace {

void ToggleEditMode(CShipInst* ship) {
  g_bShipEditMode = g_bShipEditMode != 0 ? 0 : 1;
  if (g_bShipEditMode == 0) {
    PlayCue("GAME_EDIT_MODEOFF");
    return;
  }
  if (ship != nullptr) {
    ship->ClearPieces();
  }
  PlayCue("GAME_EDIT_MODEON");
  g_bShipEditFillNext = false;
}

void GenerateOrFill(CShipInst* ship) {
  // The flag is read before it flips, so after a switch into the mode the first F4 clears, the
  // second fills and the third clears again.
  const bool fill = g_bShipEditFillNext;
  g_bShipEditFillNext = !fill;
  if (ship != nullptr) {
    fill ? ship->EditFillBlockers() : ship->EditClearBlockers();
  }
  PlayCue(fill ? "GAME_EDIT_BLOCKERSFILL" : "GAME_EDIT_BLOCKERSCLEAR");
}

}  // namespace

bool ShipEditOnKeyDown(int32_t key, bool devMode) {
  if (!devMode) {
    return false;
  }
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (key == VK_F2) {
    ToggleEditMode(ship);
    return true;
  }
  if (g_bShipEditMode == 0) {
    return false;
  }
  if (key == VK_F3) {
    if (ship != nullptr) {
      ship->EditSaveBlockerLayout();
    }
    return true;
  }
  if (key == VK_F4) {
    GenerateOrFill(ship);
    return true;
  }
  return false;
}
