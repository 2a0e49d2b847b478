#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

class CDynamic;
class CZanGui;
class CZanTouchMgrBase;

// What gameplay and the presentation ask of the running play state, one interface a concern.
// The play state binds them from its start-up to its shutdown; unbound, each answers as if no
// game were played (see AbsentLinks.h).

// The play screen: whether it exists, its GUI container (s_ZanGui), the Display setting that
// keeps the 4:3 layout on wide screens, the touch manager, the developer cheats and the game
// manager's mapping of a main-window client point into game coordinates. Absent: no screen, no
// container, the wide layout allowed, no touch manager, cheats off, points as they are.
class CPlayScreenLink {
public:
  virtual ~CPlayScreenLink() = default;
  virtual bool HasPlayState() = 0;
  virtual CZanGui* GetGuiContainer() = 0;
  virtual bool IsForceAspectRation4By3() = 0;
  virtual CZanTouchMgrBase* GetTouchMgr() = 0;
  virtual bool IsColourCheatOn() = 0;
  virtual bool IsDoubleCheatOn() = 0;
  virtual void ClientToGame(POINT* point) = 0;
};

// This frame's input as the play state saw it: a saved game being restored (the loading mark),
// the primary click that no control took, the one kept even when a control took it, whether
// touch input was seen, whether a primary click, secondary click or key was seen, whether the
// piece grabber holds a piece, and the tip dialog's per-frame primary-click byte. Absent:
// nothing seen, nothing held.
class CPlayInputLink {
public:
  virtual ~CPlayInputLink() = default;
  virtual bool IsLoadingMark() = 0;
  virtual bool HasPrimaryClick() = 0;
  virtual bool HasPrimaryClickKept() = 0;
  virtual bool HasTouchInput() = 0;
  virtual bool IsInputSeen() = 0;
  virtual bool IsGrabberBusy() = 0;
  virtual void SetPrimaryClick(bool seen) = 0;
};

// The play state's signs and numbers: a pending sub-state switch, the ship-full number
// (whether there is one, the sprite, null when none) and dropping it, the perfect-bonus number
// likewise, the special goal's and the Points item's splashes, the sub-state's running time and
// whether this level's goal-met and hurry signs are shown. Absent: no switch, no number, no
// splash, time 0, no sign.
class CPlaySignLink {
public:
  virtual ~CPlaySignLink() = default;
  virtual bool IsSubStateSwitchPending() = 0;
  virtual bool HasShipFullNum() = 0;
  virtual CDynamic* GetShipFullNum() = 0;
  virtual void ClearShipFullNum() = 0;
  virtual CDynamic* GetPerfectNumber() = 0;
  virtual void ClearPerfectNumber() = 0;
  virtual void ShowSpecialGoalSplash() = 0;
  virtual void ShowPointsGoalSplash() = 0;
  virtual uint32_t GetSubStateTime() = 0;
  virtual bool IsGoalMetShown() = 0;
  virtual bool IsHurrySignShown() = 0;
};

// The delayed actions' calls into the play state: the screen doors, docking the next ship, the
// next music track, the tween ambient and the pause screen (true when it went up). Absent: the
// doors stay, no ship docks, the music and the ambient stay as they are, no pause screen.
class CPlayActionLink {
public:
  virtual ~CPlayActionLink() = default;
  virtual void OpenDoors() = 0;
  virtual void CloseDoors() = 0;
  virtual void DockNextShip() = 0;
  virtual void NextMusicTrack(uint32_t fadeMs) = 0;
  virtual void PlayTweenAmbient() = 0;
  virtual bool PauseScreenOn() = 0;
};
