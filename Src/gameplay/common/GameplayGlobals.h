#pragma once

#include <cstddef>
#include <cstdint>

#include "gameplay/save/PlayStateFields.h"
#include "platform/win32/Clock.h"

// The game clock in ms (paused with the game) and this frame's clamped delta; the game manager
// writes both every frame.
extern uint32_t g_dwGameTime;
extern uint32_t g_dwFrameTime;
// The cursor in work-space pixels.
extern int32_t g_nMouseX;
extern int32_t g_nMouseY;
// The level being played (1 upward) and the play mode (a PlayMode; the save stream and the file
// names carry it as an int, and any other value is unknown).
extern int32_t g_CurrentLevel;
extern int32_t g_PlayMode;
enum PlayMode : int32_t { kPlayModeDelivery = 0, kPlayModeRelax = 1 };

// The play state's record, the one place its fields live; g_PlaySubState is its sub-state under
// the name the ship, layout, action and tip code read (0 outside the play screen).
extern PlayStateFields g_PlayFields;
extern int32_t& g_PlaySubState;
// The pause screen is up: the layout's travel sounds keep quiet.
extern bool g_bPauseScreen;

// The play state's game record: the start level (0 until a screen picks one), Relax ships still to
// come, the level's start (game time) and its and the game's play time in ms, the game's flags, its
// start (UTC) and identity, and the music track playing. Most of it travels in the save stream.
extern int32_t g_StartLevel;
extern int32_t g_RelaxShipsLeft;
extern uint32_t g_LevelStartTime;
extern uint32_t g_LevelPlayTime;
extern uint32_t g_TotalPlayTime;
extern uint8_t g_bCheatsUsed;
extern uint8_t g_bGameOver;
extern uint8_t g_bLevelFailed;
extern uint8_t g_bRetry;
extern uint8_t g_bBackdropLoaded;
extern FILETIME g_GameStartTime;
inline constexpr size_t kGameGuidSize = 64;
extern char g_sGameGuid[kGameGuidSize];
extern int32_t g_MusicTrack;

// The Delivery level timer (ms) and whether the level's outcome is settled; goals and ratings
// read them.
extern uint32_t g_LevelTimeLeft;
extern uint8_t g_bLevelDecided;

// The play state's life-cycle marks: a loaded game re-entering its sub-state (no autosave
// meanwhile), the saved game to be resumed by the next play state, the developer's hide-all
// toggle that the frame render applies, and the countdown (ms) to the next periodic file save.
extern uint8_t g_bResuming;
extern uint8_t g_bLoadSavedGame;
extern bool g_bHideAllSprites;
extern uint32_t g_FileAutosaveCountdown;

// The developer's ship edit mode, in which blocker layouts of the docked ship are made.
extern uint8_t g_bShipEditMode;

// Set by left-button presses on the screens; the play state and the tips read and clear it.
extern uint8_t g_bMouseClicked;

// A counter grown by frame deltas, held at the top of its range instead of wrapping.
int32_t AddSaturated(int32_t counter, uint32_t delta);

// y0 up to x0, y1 from x1 on, linear between (y0 at x0 = x1, y1 past it). The shell's utilities
// and gameplay's interpolations over time share it.
float LerpClamped(float x0, float x1, float y0, float y1, float x);

// Work-space coordinates held as floats (saved ones are outside input) as whole pixels: truncated,
// NaN as 0, and kept within 2^24 of the origin so sums with offsets cannot overflow.
inline constexpr int32_t kMaxPixelCoord = 1 << 24;
int32_t PixelOf(float value);
// Picture offsets read from info files and saves are kept within this many pixels.
inline constexpr int32_t kMaxPictureOffset = 1 << 16;
