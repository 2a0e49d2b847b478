#pragma once

#include "app/game/ZanGameWnd.h"

// The game's window object: answers the window's own messages (its fixed size, maximize as full
// screen, the menu key and caption double clicks swallowed, display changes) and hands mouse
// input to the game manager.
class CGameWnd : public CZanGameWnd {
public:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnActivateApp(WPARAM wParam, LPARAM lParam) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;

private:
  // The system commands the game takes itself (command without its low four bits).
  bool OnSystemCommand(WPARAM command);
};

extern CGameWnd g_GameWnd;
