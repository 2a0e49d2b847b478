#pragma once

#include <string>
#include <vector>

class CZanRezDir;

// The engine's sound table and animation table are not part of this build yet. Each is reached
// through one operation here that does the least the game needs, so the real tables are bound
// in this one place.

// The sound volume effects are played at (percent).
int SeamGetSoundVolume();
void SeamSetSoundVolume(int volume);

enum class ESeamMedia { Sounds, Anis };
// Loads a folder of sounds or animations under prefix_<name>; the number loaded (0 for now).
int SeamLoadMedia(ESeamMedia kind, CZanRezDir* folder, const char* prefix);
// Removes every sound and animation named prefix_...; the number removed.
int SeamRemoveMediaByPrefix(const char* prefix);
// What the tables were asked to load and remove ("load SOUNDS LOGO", "remove LOGO"), oldest
// first, so a test can see what the real tables will be asked for.
const std::vector<std::string>& SeamMediaRequests();
void SeamClearMediaRequests();
