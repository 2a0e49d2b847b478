#pragma once

#include "presentation/monitor/MonitorType.h"

// The money of a placement bonus: the amount pops in over the spinning back, and a bonus that
// follows while it shows replaces the amount and spins the back faster while the touch streak
// grows.
class CMonitorBonus : public CMonitorType {
public:
  static constexpr float kSpin = 0.002f;
  static constexpr float kSpinStep = 0.0005f;

  ZAN_DECLARE_CLASS_NAME();

  bool Create() override;
  bool Merge(const MonitorRequest& request) override;
  // The localized bonus text with the amount on screen 1 in the piece's colour; false when
  // nothing was drawn.
  bool DrawBonusText();

  CSpriteController m_C;

protected:
  void Enter(int32_t state) override;
  std::span<const MonitorStep> Steps() const override;
  std::vector<CSpriteController*> Stepped() override { return {&m_C, &m_A}; }
  CSpriteController* GetC() override { return &m_C; }

private:
  void Open();
  void PopInMerged();
};

// The outline colour of a piece colour (1..6); 0 for any other.
uint32_t PieceColourRgb(int32_t colour);
