/*
 * Free functions that forward to the play state or the ship view through the pointers in
 * g_GameplayLinks, testing the pointer at the moment of the call. While it is null, the commands
 * do nothing and the queries answer false, so callers need no check.
 */
#include "gameplay/links/GameplayLinks.h"

// The calls the delayed actions make into the play state and the presentation.
namespace links {

namespace {

// Takes a pointer to member, so it fits only calls without arguments or result.
void OnPlayState(void (CPlayStateLink::*call)()) {
  if (g_GameplayLinks.pPlayState != nullptr) {
    (g_GameplayLinks.pPlayState->*call)();
  }
}

}  // namespace

void OpenDoors() { OnPlayState(&CPlayStateLink::OpenDoors); }
void CloseDoors() { OnPlayState(&CPlayStateLink::CloseDoors); }
void DockNextShip() { OnPlayState(&CPlayStateLink::DockNextShip); }
void PlayTweenAmbient() { OnPlayState(&CPlayStateLink::PlayTweenAmbient); }

void NextMusicTrack(uint32_t fadeMs) {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->NextMusicTrack(fadeMs);
  }
}

bool PauseScreenOn() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->PauseScreenOn();
}

bool Bump(int32_t row) {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->Bump(row);
}

void ShowZoomSign(int32_t frame, uint32_t delayMs) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->ShowZoomSign(frame, delayMs);
  }
}

}  // namespace links
