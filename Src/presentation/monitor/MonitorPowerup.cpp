/*
 * Shows the profit multiplier as a text on A over a rotating back on C for as long as the powerup
 * has time left. Opening and settling scale the text in, TickOwn then swings it between two sizes
 * and polls the powerup, and the powerup's end sends the show through zooming into closing. Start
 * records the ramp's times, from which Update works out the spin anew in each busy frame.
 */
#include "presentation/monitor/MonitorPowerup.h"

#include <cstdio>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/powerup/Powerup.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/util/ShellText.h"

ZAN_DEFINE_CLASS_NAME(CMonitorPowerup, "CMonitorPowerup")

namespace {

enum : int32_t { kPulsing = 12 };

const TextStyle kStyle = MonitorTextStyle("TITLE", 2600, 0x800, 40);

// kZooming has no row because EnterAmount moves on to kClosing in the same call. Closing waits for
// C, whose fade of 800 outlasts the 400 of A.
constexpr MonitorStep kSteps[] = {
    {CMonitorType::kOpening, MonitorWait::ScaleA, CMonitorType::kSettling},
    {CMonitorType::kSettling, MonitorWait::ScaleA, kPulsing},
    {kPulsing, MonitorWait::Own, CMonitorType::kZooming},
    {CMonitorType::kClosing, MonitorWait::FadeC, CMonitorType::kGone},
};

bool IsProfitRunning() {
  PowerupRecord profit;
  return g_PowerupMgr.GetPowerup(CPowerup::kProfit, &profit) && profit.nRemaining > 0;
}

}  // namespace

bool CMonitorPowerup::Create() {
  const bool made = Setup(kPowerup);
  return AttachC(CLayoutItemMonitor::kBack) && made;
}

// The ramp is not saved: a restored show spins at the ramp's end rate, which it reaches within
// moments of its start anyway.
void CMonitorPowerup::Reset() {
  CMonitorType::Reset();
  m_fStartRate = kStartRate;
  m_fEndRate = kEndRate;
  m_nStartTime = m_nEndTime = 0;
}

std::span<const MonitorStep> CMonitorPowerup::Steps() const { return kSteps; }

bool CMonitorPowerup::DrawProfitText() {
  char id[64];
  // A multiplier of 2 gives ZNS_MONITOR_POWERUP_PROFIT_2X.
  std::snprintf(id, sizeof id, "ZNS_MONITOR_POWERUP_PROFIT_%iX",
                g_PowerupMgr.GetProfitMultiplier());
  char text[MonitorRequest::kTextSize] = {};
  GetStringText("", text, sizeof text, id);
  return DrawScreenText(text, kStyle, 0, 1);
}

// The ramp ends after the powerup's duration value taken as milliseconds, so the back reaches
// its full spin almost at once.
bool CMonitorPowerup::Start(const MonitorRequest& request) {
  CMonitorType::Start(request);
  m_fStartRate = kStartRate;
  m_fEndRate = kEndRate;
  m_C.m_fRotationRate = kStartRate;
  PowerupRecord profit;
  const bool table = g_PowerupMgr.GetPowerup(CPowerup::kProfit, &profit);
  m_nStartTime = g_dwGameTime;
  m_nEndTime = m_nStartTime + (table ? static_cast<uint32_t>(profit.nDuration) : kDefaultRamp);
  return true;
}

void CMonitorPowerup::Update() {
  TickTimer();
  Tick();
  // Tested after Tick, which may have ended the show: setting the rate then would undo the zero
  // that Vanish left.
  if (IsBusy()) {
    // With a start at 1000 and a ramp of 45, the rate climbs from kStartRate at 1000 to kEndRate
    // at 1045 and stays there.
    m_C.m_fRotationRate =
        LerpClamped(static_cast<float>(m_nStartTime), static_cast<float>(m_nEndTime),
                    m_fStartRate, m_fEndRate, static_cast<float>(g_dwGameTime));
    m_C.Update();
    m_A.Update();
  }
}

void CMonitorPowerup::Enter(int32_t state) {
  if (state == kOpening) {
    DrawProfitText();
    FadeIn(m_C, 300);
    PopIn(100, 400);
  } else {
    EnterAmount(state);
  }
}

void CMonitorPowerup::Vanish() {
  // Cleared first because the base class steps the controllers once more, and that step has to
  // find the back at rest.
  m_C.m_fAngle = m_C.m_fRotationRate = 0;
  CMonitorType::Vanish();
}

void CMonitorPowerup::TickOwn() {
  if (m_A.IsScaleDone()) {
    // Settling leaves the scale at 1.0, so the text first grows to 1.2 in 400 and then shrinks
    // back in 400, a beat of 800.
    m_A.m_fScale > 1.0f ? m_A.SetScale(1.2f, 1.0f, 400) : m_A.SetScale(1.0f, 1.2f, 400);
  }
  if (!IsProfitRunning()) {
    SetState(kZooming);
  }
}
