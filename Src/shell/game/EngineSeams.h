#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/WinMessages.h"

class CZanRezDir;
class CZanRezItem;

// The engine components the game starts that are not part of this build yet: the sprite
// library's root and its render-view frame, the text system, the server post and tell-a-friend
// services. Each is reached through one operation here that does the least the game needs, so
// the real component is bound in this one place.
//
// Until the sprite library exists, "the sprite library is up" means the display is: the display
// manager and a device of the output size, onto which each frame is drawn black and presented.

// Starts the display for the window at the output size; false when it cannot start.
bool SeamStartKel(HWND window, bool windowed, int outputWidth, int outputHeight);
bool SeamIsKelUp();
bool SeamIsKelWindowed();
// Switches between full screen and a window, or resizes, keeping the device; false on failure.
bool SeamSetKelMode(bool windowed, int outputWidth, int outputHeight);
// Draws and presents one frame (the background page and the sprites when they exist).
void SeamDrawFrame();
int SeamGetFramesPresented();
void SeamFreeKel();

// The sound volume the sprite library plays effects at (percent).
int SeamGetSoundVolume();
void SeamSetSoundVolume(int volume);

enum class ESeamMedia { Images, Sounds, Anis };
// Loads a folder of media under prefix_<name>; the number loaded (0 without the library).
int SeamLoadMedia(ESeamMedia kind, CZanRezDir* folder, const char* prefix);
// Removes every image set, sound and animation named prefix_...; the number removed.
int SeamRemoveMediaByPrefix(const char* prefix);
// What the stand-in was asked to load and remove ("load IMAGES LOGO", "remove LOGO"), oldest
// first, so a test can see what the real library will be asked for.
const std::vector<std::string>& SeamMediaRequests();
void SeamClearMediaRequests();
// A background page from an archive item; false while pages do not exist.
bool SeamLoadBackground(CZanRezItem* item, int page);

// A named per-frame logic; false while the library does not exist.
using ZanSeamLogic = bool (*)(void* dynamic);
bool SeamRegisterLogic(ZanSeamLogic callback, const char* name);

// The text system.
bool SeamStartText();
void SeamStopText();

// The server post and tell-a-friend services.
bool SeamStartServerPost();
void SeamStopServerPost();
void SeamStopTellFriend();
