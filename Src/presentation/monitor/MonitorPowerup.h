#pragma once

#include "presentation/monitor/MonitorType.h"

// The profit multiplier of a running PROFIT powerup: the text pulses while the powerup runs,
// over a back whose spin ramps up from rest.
class CMonitorPowerup : public CMonitorType {
public:
  static constexpr float kStartRate = 0.000001f;
  static constexpr float kEndRate = 0.001f;
  // The ramp's length when there is no powerup table.
  static constexpr uint32_t kDefaultRamp = 45;

  ZAN_DECLARE_CLASS_NAME();

  bool Create() override;
  bool Start(const MonitorRequest& request) override;
  void Update() override;
  void Reset() override;
  // "ZNS_MONITOR_POWERUP_PROFIT_<n>X" for the running multiplier on screen 1.
  bool DrawProfitText();

  CSpriteController m_C;
  float m_fStartRate = 0;
  float m_fEndRate = 0;
  uint32_t m_nStartTime = 0;
  uint32_t m_nEndTime = 0;

protected:
  void Enter(int32_t state) override;
  std::span<const MonitorStep> Steps() const override;
  // Pulses the text while the powerup runs.
  void TickOwn() override;
  void Vanish() override;
  std::vector<CSpriteController*> Stepped() override { return {&m_C, &m_A}; }
  CSpriteController* GetC() override { return &m_C; }
};
