#pragma once

#include "app/game/ZanGameApp.h"

// The game's application object: its window and manager are the static ones, never freed;
// releasing the manager runs its Term.
class CGameApp : public CZanGameApp {
public:
  CZanGameWnd* NewWnd() override;
  CZanGameMgr* NewMgr() override;
  void DeleteWnd() override;
  void DeleteMgr() override;
};

extern CGameApp g_GameApp;

// Registers the "VIREZADUVUVUZIV" accelerator table (the game's fourteen shortcut keys).
void RegisterGameAccelerators();
