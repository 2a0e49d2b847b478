/*
 * Runs the departure countdown on two layers, the launch screen on A and the current number or go
 * image on B. TickOwn makes the two decisions that depend on m_nCount, and the steps table carries
 * the show through the rest. Start sets the count after the base class has opened the show, which
 * works because the count is first read when the opening fade is done.
 */
#include "presentation/monitor/MonitorLaunch.h"

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "graphics/tex/ZanTex.h"

ZAN_DEFINE_CLASS_NAME(CMonitorLaunch, "CMonitorLaunch")

namespace {

enum : int32_t {
  kNumber = 6,
  kNumberShown = 7,
  kNumberLeaving = 8,
  kGo = 9,
  kGoShown = 10,
  kGoLeaving = 11,
};

// Tick hands the two Own rows to TickOwn and does not read their next state, so a change of path
// there has to be made in TickOwn.
constexpr MonitorStep kSteps[] = {
    {CMonitorType::kOpening, MonitorWait::Own, kNumber},
    {kNumber, MonitorWait::FadeB, kNumberShown},
    {kNumberShown, MonitorWait::Timer, kNumberLeaving},
    {kNumberLeaving, MonitorWait::Own, kGo},
    {kGo, MonitorWait::FadeB, kGoShown},
    {kGoShown, MonitorWait::Timer, kGoLeaving},
    {kGoLeaving, MonitorWait::FadeB, CMonitorType::kClosing},
    {CMonitorType::kClosing, MonitorWait::FadesAB, CMonitorType::kGone},
};

bool CopyOver(CImage* dest, const char* setName, int32_t index) {
  CImageSet* set = KelFindByName(setName, g_ZanKel.m_pImageMgr);
  CImage* source = set != nullptr ? set->GetImage(index) : nullptr;
  if (dest == nullptr || source == nullptr || dest->m_pTex == nullptr ||
      source->m_pTex == nullptr) {
    return false;
  }
  return dest->m_pTex->CopyRect(source->m_pTex, nullptr, 0, 0);
}

bool IsQuickDeparture() {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && ship->m_Rumble.bQuick;
}

}  // namespace

bool CMonitorLaunch::Create() { return Setup(kLaunch); }

void CMonitorLaunch::Reset() {
  CMonitorType::Reset();
  m_nCount = 0;
}

std::span<const MonitorStep> CMonitorLaunch::Steps() const { return kSteps; }

bool CMonitorLaunch::ShowLaunchScreen() {
  return CopyOver(GetScreenImage(1), "GAME_LAYOUT_ITEMS_MONITOR", 5);
}

bool CMonitorLaunch::ShowCountdownNumber(int32_t n) {
  return CopyOver(ClearScreenImage(2), "GAME_LAYOUT_ITEMS_MONITOR_COUNTDOWN", n);
}

bool CMonitorLaunch::Start(const MonitorRequest& request) {
  CMonitorType::Start(request);
  m_nCount = IsQuickDeparture() ? 0 : kCountFrom;
  return true;
}

void CMonitorLaunch::ShowNumber(int32_t n, uint32_t fadeMs, const char* cue) {
  ShowCountdownNumber(n);
  // The exit of the number before scaled B towards 5, so the next one has to start again at normal
  // size.
  m_B.m_fScale = 1.0f;
  FadeIn(m_B, fadeMs);
  PlayCue(cue);
}

void CMonitorLaunch::Enter(int32_t state) {
  switch (state) {
    case kOpening:
      ShowLaunchScreen();
      FadeIn(m_A, 500);
      break;
    case kNumber:
      ShowNumber(m_nCount, 100, "GAME_MONITOR_LAUNCHNUMBER");
      break;
    case kNumberShown:
      SetTimer(450);
      break;
    case kNumberLeaving:
      FadeOut(m_B, 300);
      m_B.SetScale(1.0f, 5.0f, 300);
      break;
    case kGo:
      ShowNumber(0, 250, "GAME_MONITOR_LAUNCHGO");
      break;
    case kGoShown:
      SetTimer(1000);
      break;
    case kGoLeaving:
      FadeOut(m_B, 350);
      break;
    case kClosing:
      // Close can bring the show here from any busy state, so both fades start from the present
      // transparency.
      FadeFromCurrent(m_A, 350);
      FadeFromCurrent(m_B, 250);
      break;
    default:
      break;
  }
}

void CMonitorLaunch::TickOwn() {
  if (m_nState == kOpening && m_A.IsAlphaDone()) {
    SetState(m_nCount > 0 ? kNumber : kGo);
  } else if (m_nState == kNumberLeaving && m_B.IsAlphaDone() && m_B.IsScaleDone()) {
    --m_nCount;
    // From 3 the numbers 3, 2 and 1 are shown, then 0 leads to kGo. A restored show has count 0,
    // drops to -1 and takes the same way, hence a test for below 1 and not for 0.
    SetState(m_nCount < 1 ? kGo : kNumber);
  }
}
