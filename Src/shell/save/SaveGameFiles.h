#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/common/GameplayGlobals.h"  // g_PlayMode names the save file

// The saved games: one file per play mode and player in the user-data folder, holding exactly
// the bytes of the save buffer, version byte included.
inline constexpr size_t kSaveBufferSize = 512512;
inline constexpr size_t kSaveVersionOffset = 512417;
inline constexpr uint8_t kSaveVersion = 'n';

extern std::array<uint8_t, kSaveBufferSize> g_SaveBuffer;

// "Delivery", "Casual", else "Unknown".
const char* SaveModeName(int32_t mode);
// The file of a mode for the current player; false (logged) when the player's Guid holds
// anything but hex digits and '-', since it becomes part of a path.
bool BuildSaveFileName(int32_t mode, std::string* path);

// Stamps the version and writes the buffer whole through a temporary file, then renames it over
// the old one; a short or failed write keeps the old file and answers false.
bool WriteSaveFile();
// Reads the current mode's file whole into the buffer and checks its version.
bool ReadSaveFile();
bool SaveFileExists(int32_t mode);
bool DeleteCurrentSaveFile();
// Moves a save that failed to load aside as "<name>.bad" instead of deleting it, so a fault in
// the loader cannot cost the player the game.
bool SetAsideCurrentSaveFile();
// The start-up self test of the user-data folder (special debugging only): a small file is
// written and read back; each step is logged and shown as a special message.
bool RunSaveFileTest();
