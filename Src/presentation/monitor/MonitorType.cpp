/*
 * Runs the state machine that the monitor kinds share. SetState stores a state and calls the
 * kind's Enter, which starts tweens or a timer; Tick looks up the state's row in Steps and moves
 * on when its wait is over. Update joins these with the controllers' own steps. The controllers
 * are tied to the casing's sprites by serial in Setup and AttachC, and Load needs the id that
 * Setup stores.
 */
#include "presentation/monitor/MonitorType.h"

#include <algorithm>
#include <cstdio>

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/layout/LayoutMgr.h"

ZAN_DEFINE_CLASS_NAME(CMonitorType, "CMonitorType")

namespace {


uint32_t FollowerSerial(const CLayoutItemMonitor* casing, size_t follower) {
  const CSprite* sprite = casing->GetFollower(follower);
  return sprite != nullptr ? sprite->GetSerial() : 0;
}

}  // namespace

CLayoutItemMonitor* CMonitorType::FindCasing() {
  return dynamic_cast<CLayoutItemMonitor*>(g_LayoutMgr.FindItem(kItemMonitor));
}

bool CMonitorType::Setup(int32_t id) {
  if (id == 0) {
    return false;
  }
  // Stored before the casing is looked up, so a monitor without one can still be found by its id
  // and can still load.
  m_nId = id;
  const CLayoutItemMonitor* casing = FindCasing();
  if (casing == nullptr) {
    return false;
  }
  m_A.Attach(FollowerSerial(casing, CLayoutItemMonitor::kScreen1));
  m_B.Attach(FollowerSerial(casing, CLayoutItemMonitor::kScreen2));
  return true;
}

bool CMonitorType::AttachC(size_t follower) {
  const CLayoutItemMonitor* casing = FindCasing();
  CSpriteController* c = GetC();
  if (casing == nullptr || c == nullptr) {
    return false;
  }
  c->Attach(FollowerSerial(casing, follower));
  return true;
}

void CMonitorType::Term() { Reset(); }

std::vector<CSpriteController*> CMonitorType::Saved() {
  std::vector<CSpriteController*> saved{&m_A, &m_B};
  if (CSpriteController* c = GetC()) {
    saved.push_back(c);
  }
  return saved;
}

void CMonitorType::Reset() {
  m_nId = m_nType = m_nState = 0;
  m_nTimer = 0;
  m_Request = MonitorRequest{};
  m_A = CSpriteController{};
  m_B = CSpriteController{};
  if (CSpriteController* c = GetC()) {
    *c = CSpriteController{};
  }
}

void CMonitorType::SetState(int32_t state) {
  // Stored before the entry action, which may itself call SetState; the state of the inner call
  // then stands.
  m_nState = state;
  if (state == kGone) {
    Vanish();
  } else {
    Enter(state);
  }
}

bool CMonitorType::HasState(int32_t state) const {
  if (state == kIdle || state == kGone) {
    return true;
  }
  // A state without a row is refused on load, since Tick would find nothing to wait for and the
  // show would stand still.
  const std::span<const MonitorStep> steps = Steps();
  return std::any_of(steps.begin(), steps.end(),
                     [state](const MonitorStep& step) { return step.nState == state; });
}

bool CMonitorType::IsDone(MonitorWait wait) {
  CSpriteController* c = GetC();
  switch (wait) {
    case MonitorWait::Timer:
      return IsTimerDone();
    case MonitorWait::FadeA:
      return m_A.IsAlphaDone();
    case MonitorWait::FadeB:
      return m_B.IsAlphaDone();
    case MonitorWait::FadeC:
      return c == nullptr || c->IsAlphaDone();
    case MonitorWait::FadesAB:
      return m_A.IsAlphaDone() && m_B.IsAlphaDone();
    case MonitorWait::ScaleA:
      return m_A.IsScaleDone();
    case MonitorWait::Own:
      break;
  }
  return false;
}

void CMonitorType::Tick() {
  if (m_nState == kGone) {
    // Vanish already leaves the state at 0, so this serves a state 17 that came from a save.
    SetState(kIdle);
    return;
  }
  for (const MonitorStep& step : Steps()) {
    if (step.nState != m_nState) {
      continue;
    }
    if (step.wait == MonitorWait::Own) {
      TickOwn();
    } else if (IsDone(step.wait)) {
      SetState(step.nNext);
    }
    // One row at most is handled in a call, so the controllers are stepped before the wait of a
    // newly entered state is tested.
    return;
  }
}

bool CMonitorType::Start(const MonitorRequest& request) {
  m_Request = request;
  m_nType = request.nType;
  SetState(kOpening);
  return true;
}

void CMonitorType::Close() {
  if (IsBusy()) {
    SetState(kClosing);
    // With type 0 the fading show itself outranks no request in CMonitorMgr::Post; Load accepts
    // that 0 as well.
    m_nType = 0;
  }
}

void CMonitorType::Update() {
  TickTimer();
  Tick();
  if (IsBusy()) {
    for (CSpriteController* controller : Stepped()) {
      controller->Update();
    }
  }
}

// Taking off no more than is left keeps the unsigned timer from wrapping: 10 left and a frame of
// 16 give 0.
void CMonitorType::TickTimer() { m_nTimer -= std::min(m_nTimer, g_dwFrameTime); }

void CMonitorType::Vanish() {
  for (CSpriteController* controller : Stepped()) {
    controller->m_bHidden = true;
    controller->Update();
  }
  // Overwrites the 17 that SetState has just stored, so the monitor is idle when the call returns
  // and a parked request can start in the same frame.
  m_nState = kIdle;
}

void CMonitorType::PopIn(uint32_t fadeMs, uint32_t scaleMs) {
  FadeIn(m_A, fadeMs);
  // The text overshoots to 1.33 and kSettling takes it back from there, so the two values have to
  // match.
  m_A.SetScale(0.0001f, 1.33f, scaleMs);
}

bool CMonitorType::EnterAmount(int32_t state) {
  switch (state) {
    case kSettling:
      m_A.SetScale(1.33f, 1.0f, 160);
      return true;
    case kZooming:
      m_A.SetScale(1.0f, 5.0f, 400);
      FadeOut(m_A, 400);
      // Closing gives A a new fade but leaves its scale alone, so the text keeps growing while it
      // and the back fade.
      SetState(kClosing);
      return true;
    case kClosing:
      FadeFromCurrent(m_A, 400);
      if (CSpriteController* c = GetC()) {
        FadeFromCurrent(*c, 800);
      }
      return true;
    default:
      return false;
  }
}

void CMonitorType::FadeIn(CSpriteController& controller, uint32_t ms) {
  controller.m_bHidden = false;
  // The values are transparency, so 255 is invisible and 0 is opaque.
  controller.SetAlpha(255, 0, ms);
}

void CMonitorType::FadeOut(CSpriteController& controller, uint32_t ms) {
  controller.SetAlpha(0, 255, ms);
}

void CMonitorType::FadeFromCurrent(CSpriteController& controller, uint32_t ms) {
  // Starting from the present value avoids a jump when a close interrupts a fade: at 100 it goes
  // on from 100 to 255.
  controller.SetAlpha(controller.m_fTransparency, 255, ms);
}

TextStyle MonitorTextStyle(const char* font, int32_t size, uint32_t flags, int32_t lineSpacing) {
  TextStyle style;
  std::snprintf(style.szFontName, sizeof style.szFontName, "%s", font);
  style.nSizeY = size;
  style.dwColor = 0xFFFFFF;
  style.nOpacity = 255;
  style.nShadowOpacity = 128;
  style.nFlags = flags;
  style.nLineSpacing = lineSpacing;
  return style;
}

bool CMonitorType::IsIn(int32_t state, std::initializer_list<int32_t> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

uint8_t* CMonitorType::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  out.Int(m_nId);
  out.Int(m_nType);
  out.Int(m_nState);
  m_Request.Write(out);
  out.Int(static_cast<int32_t>(m_nTimer));
  // Saved, not Stepped, sets the order here and in Load: Powerup steps only C and A but still
  // saves A, B and C.
  for (CSpriteController* controller : Saved()) {
    out.Run([controller](uint8_t* at, uint8_t* stop) { return controller->Save(at, stop); });
  }
  return out.End();
}

const uint8_t* CMonitorType::Load(const uint8_t* ptr, const uint8_t* end) {
  // The header goes into locals and is checked before a member changes, but the controllers load
  // in place, so a failure after that leaves them altered. CMonitorMgr::Load answers it by
  // building the monitors anew.
  SaveReader in(ptr, end);
  const int32_t id = in.Int();
  const int32_t type = in.Int();
  const int32_t state = in.Int();
  MonitorRequest request;
  request.Read(in);
  // A negative timer turns into a huge unsigned value and fails the kLongestTimer test: -1 becomes
  // 4294967295.
  const auto timer = static_cast<uint32_t>(in.Int());
  const auto takes = [this](int32_t t) { return t == 0 || TakesType(t); };
  if (!in.Ok() || id != m_nId || !HasState(state) || !takes(type) || !takes(request.nType) ||
      timer > kLongestTimer) {
    return nullptr;
  }
  // Without the casing the controllers have no sprites to drive, yet they run and save their
  // values all the same; they take them back alike, so that such a monitor's section reads back.
  const bool casing = FindCasing() != nullptr;
  for (CSpriteController* controller : Saved()) {
    in.Run([controller, casing](const uint8_t* at, const uint8_t* stop) {
      return casing ? controller->Load(at, stop) : controller->LoadValues(at, stop);
    });
  }
  // No state gives a controller a delay; one read back would hold the tween a state waits for.
  const std::vector<CSpriteController*> saved = Saved();
  const bool undelayed = std::all_of(saved.begin(), saved.end(),
                                     [](const CSpriteController* c) { return c->m_nDelay == 0; });
  if (!in.Ok() || !undelayed) {
    return nullptr;
  }
  m_nType = type;
  m_nState = state;
  m_Request = request;
  m_nTimer = timer;
  return in.End();
}
