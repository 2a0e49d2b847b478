#pragma once

#include <cstdint>

#include "shell/state/BaseState.h"

// The maker's logo: a timed run of sprites and two sounds over the logo picture with the logo's
// eye deder, then the partner logo or the title. A click, Space or Escape leaves at once.
class CLogoState : public CBaseState {
public:
  static constexpr int32_t kFinalPhase = 9;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  bool Update() override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRePaint(int) override;

  int32_t GetPhase() const { return m_nPhase; }
  int32_t GetNextState() const { return m_nNextState; }

private:
  void Step();
  void ActOnPhase();
  bool LeaveNow();

  int32_t m_nPhase = 1;
  int32_t m_nNextState = 3;
};

// The partner's logo picture for 2.2 s, then the title; a click, Space or Escape leaves at once.
class CLogo2State : public CBaseState {
public:
  static constexpr uint32_t kShowMs = 2200;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  bool Update() override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRePaint(int) override;

private:
  void LoadBackground();
};
