#pragma once

#include <array>
#include <cstdint>

// What the play state hands the save stream beside the play globals: its own saved members and
// the play-field values gameplay keeps no global for, in the order the stream keeps them. Flags
// are bytes, 0 or 1.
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
  int32_t subState = 0;
  uint32_t subStateTime = 0;
  int32_t pendingSubState = 0;
  uint32_t pendingDueTime = 0;
  int32_t delayedCommand = 0;
  uint32_t delayedCommandDueTime = 0;
  int32_t clickSubState = 0;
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
