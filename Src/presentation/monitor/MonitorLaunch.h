#pragma once

#include "presentation/monitor/MonitorType.h"

// The countdown of a departing ship: the launch screen, then 3, 2, 1 and go, each with its cue;
// a quick departure shows only the go image.
class CMonitorLaunch : public CMonitorType {
public:
  static constexpr int32_t kCountFrom = 3;

  ZAN_DECLARE_CLASS_NAME();

  bool Create() override;
  bool Start(const MonitorRequest& request) override;
  // A countdown already running goes on as it is.
  bool Merge(const MonitorRequest& request) override { return true; }
  // The count is not saved: a restored countdown goes straight on to go.
  void Reset() override;
  int32_t GetCount() const { return m_nCount; }
  static bool ShowLaunchScreen();
  // Screen 2 cleared, then countdown image n (0 the go image) over it.
  static bool ShowCountdownNumber(int32_t n);

protected:
  void Enter(int32_t state) override;
  std::span<const MonitorStep> Steps() const override;
  // The screen's fade-in leads to the count or to go; a number's exit counts down.
  void TickOwn() override;
  std::vector<CSpriteController*> Stepped() override { return {&m_A, &m_B}; }

private:
  void ShowNumber(int32_t n, uint32_t fadeMs, const char* cue);

  int32_t m_nCount = 0;
};
