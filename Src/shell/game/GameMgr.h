#pragma once

#include <string>

#include "shell/game/GameMgrBase.h"

// The game manager of this program: the logging and desktop set-up, the archives beside the
// executable, the sprite library's start and the developer window-size keys.
class CGameMgr : public CGameMgrBase {
public:
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  // Input-method and Unicode characters go to the current state, as typed characters do.
  bool OnImeChar(WPARAM wParam, LPARAM lParam) override;
  bool OnUniChar(WPARAM wParam, LPARAM lParam) override;
  bool OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
  bool OnImeStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
  bool OnImeEndComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
  void InitLogging() override;
  void InitDesktop() override;
  bool OpenMainRez() override;
  bool OpenPartnerRez() override;
  bool OpenLocalizeRez() override;
  bool OpenExtraRez() override;
  bool InitKel() override;
  void QueryOSVersion() override;
  void DeleteOggDecoder() override;
  // The desktop changed under the game: the window is laid out again for it, and a full screen
  // that turned between portrait and landscape follows the new size.
  void OnDisplayChange();
};

extern CGameMgr g_GameMgr;

// The executable's file name without folder and extension; the game's name when unknown.
std::string ExeBaseName();
// The log file of this run: the user-data folder and the executable's base name, ".log".
std::string LogFilePath();

// The client size of a developer size key (digits 1 to 9), or false.
bool DeveloperWindowSize(int vk, int32_t* width, int32_t* height);
