/*
 * Holds the game-wide state that play, saving and presentation share, each variable with its value
 * at program start, and three numeric helpers that keep results inside a range.
 */
#include "gameplay/common/GameplayGlobals.h"

#include <algorithm>

#include "foundation/util/ZanTruncate.h"

uint32_t g_dwGameTime = 0;
uint32_t g_dwFrameTime = 0;
int32_t g_nMouseX = 0;
int32_t g_nMouseY = 0;
int32_t g_CurrentLevel = 1;
int32_t g_StartLevel = 0;
int32_t g_PlayMode = 0;
PlayStateFields g_PlayFields;
// A reference bound to the record's field, not a copy: writing either name changes both.
int32_t& g_PlaySubState = g_PlayFields.subState;
bool g_bPauseScreen = false;

int32_t g_RelaxShipsLeft = 0;
uint32_t g_LevelStartTime = 0;
uint32_t g_LevelPlayTime = 0;
uint32_t g_TotalPlayTime = 0;
uint8_t g_bCheatsUsed = 0;
uint8_t g_bGameOver = 0;
uint8_t g_bLevelFailed = 0;
uint8_t g_bRetry = 0;
uint8_t g_bBackdropLoaded = 0;
FILETIME g_GameStartTime{};
char g_sGameGuid[kGameGuidSize] = {};
int32_t g_MusicTrack = 0;
uint8_t g_bResuming = 0;
uint8_t g_bLoadSavedGame = 0;
bool g_bHideAllSprites = false;
uint32_t g_FileAutosaveCountdown = 0;

uint32_t g_LevelTimeLeft = 0;
uint8_t g_bLevelDecided = 0;
uint8_t g_bShipEditMode = 0;
uint8_t g_bMouseClicked = 0;

// The sum is made in 64 bits, so INT32_MAX - 10 plus 16 gives INT32_MAX.
int32_t AddSaturated(int32_t counter, uint32_t delta) {
  const int64_t sum = static_cast<int64_t>(counter) + delta;
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// The two range checks come first, so x0 = x1 never reaches the division.
float LerpClamped(float x0, float x1, float y0, float y1, float x) {
  if (x <= x0) {
    return y0;
  }
  if (x >= x1) {
    return y1;
  }
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

int32_t PixelOf(float value) {
  return std::clamp(ZanTruncateToInt<int32_t>(value), -kMaxPixelCoord, kMaxPixelCoord);
}
