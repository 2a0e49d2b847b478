#pragma once

#include "presentation/monitor/MonitorType.h"

// A customer's reminder or thank-you for a special order: snow, then the customer's picture,
// then the text over the customer's blank screen for ten seconds. A message that follows while
// the text shows replaces it at once; one that comes earlier is shown in its turn.
class CMonitorCharacter : public CMonitorType {
public:
  ZAN_DECLARE_CLASS_NAME();

  bool Create() override;
  bool Start(const MonitorRequest& request) override;
  bool Merge(const MonitorRequest& request) override;
  // Screen 2 over the destination's blank picture, the request's text fitted into it.
  bool DrawCharacterText();

  CSpriteController m_C;

protected:
  void Enter(int32_t state) override;
  std::span<const MonitorStep> Steps() const override;
  std::vector<CSpriteController*> Stepped() override { return {&m_C, &m_A, &m_B}; }
  CSpriteController* GetC() override { return &m_C; }
};
