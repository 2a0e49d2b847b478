#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "presentation/monitor/MonitorRequest.h"
#include "presentation/monitor/MonitorType.h"

class CSpecial;

// The HUD monitor's messages. Gameplay posts requests; the one screen shows one kind at a time,
// chosen by priority (the higher type wins): a request is shown, merged into the show on screen,
// parked until the screen is free (one at most, the newest), or refused.
class CMonitorMgr {
public:
  // Launch's block has no third controller.
  static constexpr size_t kLaunchBlockSize =
      CMonitorType::kHeaderSize + 2 * CSpriteController::kBlockSize;
  static constexpr size_t kBlockSize = kLaunchBlockSize + CSpriteController::kBlockSize;
  static constexpr size_t kSectionSize =
      4 + MonitorRequest::kBlockSize + 3 * kBlockSize + kLaunchBlockSize;

  // The four monitors afresh (Bonus, Character, Launch, Powerup) and nothing parked.
  void Init();
  // Every monitor's frame; then a parked request is posted once all are idle.
  void Update();
  bool Post(const MonitorRequest& request);
  // Placement bonus kinds 1, 2, 4 and 5; any other is refused.
  bool PostBonus(int32_t kind, int32_t colour, int32_t amount);
  bool PostSpecialReminder(const CSpecial* special);
  bool PostSpecialThankYou(const CSpecial* special);
  bool PostPowerupProfit();
  // Any other busy monitor vanishes at once, so the countdown starts in this frame.
  bool PostLaunchCountdown();
  // Everything vanishes at once; a parked request stays and shows on the next frame.
  void CloseAll();
  // The saved section; null in, null out. A load that fails leaves the monitors afresh.
  uint8_t* Save(uint8_t* ptr, uint8_t* end);
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  CMonitorType* FindById(int32_t id) const;
  CMonitorType* FindBusy() const;
  bool AllIdle() const { return FindBusy() == nullptr; }
  CMonitorType* FindForRequest(int32_t type) const { return FindById(MonitorIdOfType(type)); }
  bool HasPending() const { return m_bPending; }
  const MonitorRequest& GetPending() const { return m_Pending; }
  size_t GetCount() const { return m_Monitors.size(); }
  CMonitorType* GetMonitor(size_t index) const;

private:
  void Park(const MonitorRequest& request);

  std::vector<std::unique_ptr<CMonitorType>> m_Monitors;
  bool m_bPending = false;
  MonitorRequest m_Pending;
};

extern CMonitorMgr g_MonitorMgr;
