#pragma once

#include <string>

#include "app/game/ZanGameState.h"

class CZanRezDir;

// The common base of the game's screens and dialogs: each state has its archive folder (named
// after the state) and its media loaded under its name as prefix, an optional background
// picture, and the shared frame render.
class CBaseState : public CZanGameState {
public:
  // Bits of the c parameter.
  static constexpr int32_t kNoMediaLoad = 1;
  static constexpr int32_t kKeepMedia = 2;
  // SCREENS\<name> must fit a 64-byte path buffer.
  static constexpr size_t kMaxBackgroundName = 55;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  bool Update() override;

  virtual bool OnScreenChange();
  virtual bool ReloadImages();
  virtual bool PreRePaint();
  virtual bool OnRePaint(int);
  virtual void Render();

  const char* GetStateName() const;
  bool SetBackground(const char* name, int page);

  CZanRezDir* GetFolder() const { return m_pFolder; }
  const std::string& GetBackground() const { return m_sBackground; }

private:
  void LoadMedia();

  CZanRezDir* m_pFolder = nullptr;
  std::string m_sBackground;
};
