#pragma once

#include <array>
#include <cstdint>

// The play sub-states: the level's life cycle as the play state runs it and gameplay reads it.
// The values are the ones the save stream and the sub-state commands carry; a saved or posted
// value may be any int, so the fields below hold ints and these name them.
enum PlaySubState : int32_t {
  kPlaySubStateNone = 0,
  kPlaySubStateReset = 1,
  kPlaySubStatePlay = 2,
  kPlaySubStateLevelPrePass = 5,
  kPlaySubStateLevelPerfect = 7,
  kPlaySubStateLevelPass = 8,
  kPlaySubStateLevelFail = 9,
  kPlaySubStateIntroLevel = 10,
  kPlaySubStateTransition = 12,
  kPlaySubStateOverRetry = 13,
  kPlaySubStateOverFinal = 15,
  kPlaySubStateLevelTween = 16,
  kPlaySubStateExiting = 99,
};

// The play state's record beside the play globals: its own saved members and the play-field
// values gameplay keeps no global for, in the order the save stream keeps them. One record
// exists (g_PlayFields): the play state runs it, gameplay reads it. Flags are bytes, 0 or 1.
struct PlayStateFields {
  // The developer mode of this game, which the shell keeps.
  uint8_t bDevMode = 0;
  // 1 while a game runs; the title screen clears it.
  uint8_t bGameRunning = 0;
  // Three of the frame's input bytes: primary click, secondary click, key.
  uint8_t bPrimaryClick = 0;
  uint8_t bSecondaryClick = 0;
  uint8_t bKeySeen = 0;
  // Clicks are ignored until timeGetTime reaches it; read back, always saved as 0.
  uint32_t clickBlockTime = 0;
  int32_t subState = kPlaySubStateNone;
  uint32_t subStateTime = 0;
  int32_t pendingSubState = kPlaySubStateNone;
  uint32_t pendingDueTime = 0;
  int32_t delayedCommand = 0;
  uint32_t delayedCommandDueTime = 0;
  int32_t clickSubState = kPlaySubStateNone;
  int32_t clickCommand = 0;
  int32_t clickCommandParam = 0;
  // The five spare ints, cleared at a reset and carried as they are.
  std::array<int32_t, 5> spare{};
  uint8_t goalMetShown = 0;
  uint8_t hurrySignShown = 0;
  uint8_t tenSecondSignShown = 0;
  uint8_t lastMomentSignShown = 0;
  int32_t arrowsShown = 0;

  bool operator==(const PlayStateFields&) const = default;
};
