/*
 * Shows bonus money as a monitor driven by states: the step table names the wait that ends a state
 * and the state after it, and Enter does the work of a new state. A bonus opens, settles, shows
 * for 2000 ms and zooms. A merged request fades the old amount out, redraws the text and returns
 * to the opening state, so the showing time starts anew.
 */
#include "presentation/monitor/MonitorBonus.h"

#include <string>

#include "foundation/info/ZanLocalizedString.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/player/Player.h"
#include "presentation/format/NumberFormat.h"
#include "presentation/hud/LayoutItemMonitor.h"

ZAN_DEFINE_CLASS_NAME(CMonitorBonus, "CMonitorBonus")

namespace {

enum : int32_t { kShowing = 12, kMerged = 16 };

const TextStyle kStyle = MonitorTextStyle("TITLE", 2200, 0x800, 26);

// kMerged has no row because entering it moves straight on to kOpening.
constexpr MonitorStep kSteps[] = {
    {CMonitorType::kOpening, MonitorWait::ScaleA, CMonitorType::kSettling},
    {CMonitorType::kSettling, MonitorWait::ScaleA, kShowing},
    {kShowing, MonitorWait::Timer, CMonitorType::kZooming},
    {CMonitorType::kClosing, MonitorWait::FadeC, CMonitorType::kGone},
    {CMonitorType::kMerging, MonitorWait::FadeA, kMerged},
};

const char* TextId(int32_t type) {
  switch (type) {
    case MonitorRequest::kTouchBonus:
      return "ZNS_MONITOR_BONUS_TOUCH";
    case MonitorRequest::kSectionBonus:
      return "ZNS_MONITOR_BONUS_SECTION";
    case MonitorRequest::kCargoBonus:
      return "ZNS_MONITOR_BONUS_CARGO";
    case MonitorRequest::kSpecialBonus:
      return "ZNS_MONITOR_BONUS_SPECIAL";
    default:
      return nullptr;
  }
}

}  // namespace

uint32_t PieceColourRgb(int32_t colour) {
  constexpr uint32_t kColours[] = {0x008FF5, 0xFFC205, 0xEC69C0, 0xAC0206, 0x5200C3, 0x018905};
  // Colours count from 1, so 1 picks the first entry and 6 the last; 0 and 7 both give 0.
  return colour >= 1 && colour <= 6 ? kColours[colour - 1] : 0;
}

bool CMonitorBonus::Create() {
  const bool made = Setup(kBonus);
  // AttachC stands first so that it runs even when Setup failed; the answer is true only if both
  // worked.
  return AttachC(CLayoutItemMonitor::kBack) && made;
}

std::span<const MonitorStep> CMonitorBonus::Steps() const { return kSteps; }

bool CMonitorBonus::DrawBonusText() {
  const char* id = TextId(m_Request.nType);
  std::string amount;
  if (id == nullptr || !FormatCurrency(&amount, m_Request.nAmount)) {
    return false;
  }
  CZanNamedVars vars;
  vars.AddProfitString(amount.c_str());
  char text[MonitorRequest::kTextSize] = {};
  GetLocalizedString(id, text, &vars, sizeof text);
  return DrawScreenText(text, kStyle, PieceColourRgb(m_Request.nColour), 1);
}

void CMonitorBonus::Open() {
  DrawBonusText();
  FadeIn(m_C, 300);
  // The back spins either way with about even chance.
  m_C.m_fRotationRate = ZanRand() % 100 < 50 ? -kSpin : kSpin;
  PopIn(100, 400);
}

// The new amount pops in as the first did; a growing streak spins the back further from rest.
void CMonitorBonus::PopInMerged() {
  DrawBonusText();
  PopIn(75, 300);
  if (g_Player.GetTouchStreak() > 1) {
    // The step follows the present direction: 0.002 becomes 0.0025 and -0.002 becomes -0.0025. A
    // streak of 1 or less resets the rate to 0.002, whichever way the back was turning.
    m_C.m_fRotationRate += m_C.m_fRotationRate < 0 ? -kSpinStep : kSpinStep;
  } else {
    m_C.m_fRotationRate = kSpin;
  }
  // Assigned directly, since SetState would enter kOpening and run Open, which fades the back in
  // again and picks a new spin.
  m_nState = kOpening;
}

void CMonitorBonus::Enter(int32_t state) {
  if (EnterAmount(state)) {
    return;
  }
  switch (state) {
    case kOpening:
      Open();
      break;
    case kShowing:
      SetTimer(2000);
      break;
    case kMerging:
      // With the amount already invisible and not on its way back, there is nothing to fade out,
      // so the merge goes on at once. The target is checked too because a fade in also begins at
      // 255.
      if (m_A.m_fTransparency == 255 && m_A.m_fAlphaTarget == 255) {
        SetState(kMerged);
      } else {
        FadeFromCurrent(m_A, 300);
      }
      break;
    case kMerged:
      PopInMerged();
      break;
    default:
      break;
  }
}

bool CMonitorBonus::Merge(const MonitorRequest& request) {
  // A closing or gone monitor refuses the request and keeps its old one.
  if (IsIn(m_nState, {kClosing, kGone})) {
    return false;
  }
  m_Request = request;
  SetState(kMerging);
  return true;
}
