#pragma once

#include <cstdint>

#include "shell/state/BaseState.h"

class CZanKel;

// The screen shown while the game's global media load: its picture with a progress bar that
// the sprite library advances once per loaded image. Everything it draws happens from inside
// those loads, not from the message loop. No command reaches the game while it lasts.
class CLoadingState : public CBaseState {
public:
  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  void Reset() override;
  bool Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnPaint() override;
  bool OnRePaint(int) override;

private:
  void LoadBackground();
};

// The sprite library's per-image callback while the loading screen is up.
void LoadingImageCallback(CZanKel* kel);
// The images counted and the percentage the bar shows.
int64_t GetLoadedImageCount();
int32_t GetLoadingPercent();
// The module's values as at program start, for tests.
void ResetLoadingProgressForTests();
