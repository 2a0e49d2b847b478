#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

// Typed key codes: short words typed during play that post a hidden command to the main window.
// A code fires only when typed from a cleared buffer; codes that count mark the game as
// cheated.
struct CheatCode {
  char text[32];
  int32_t commandId;
  int32_t flags;  // bit 0: does not count as a cheat
};

class CCheatMgr {
public:
  static constexpr int kMaxCodes = 32;
  static constexpr uint32_t kPauseMs = 1500;

  void InitCodes();
  const CheatCode* FindCode(const char* text) const;
  void OnKey(int vk);
  void Clear();

  void SetWindow(HWND window) { m_hWnd = window; }
  bool IsCheated() const { return m_bCheated; }
  void SetCheated(bool cheated) { m_bCheated = cheated; }
  // The saved-game section: the flag as one int.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  int GetCount() const { return m_nCount; }
  const char* GetTyped() const { return m_szTyped; }

private:
  void ClearTyped();

  HWND m_hWnd = nullptr;
  char m_szTyped[256] = {};
  int m_nLength = 0;
  uint32_t m_dwLastKeyTime = 0;
  bool m_bCheated = false;
  int m_nCount = 0;
  CheatCode m_Codes[kMaxCodes] = {};
};

extern CCheatMgr g_CheatMgr;
