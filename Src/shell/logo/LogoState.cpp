/*
 * Runs the two logo screens that lead to the title. CLogoState plays a chain of phases, each
 * setting the wait before the next, and then moves on to the partner logo or the title;
 * CLogo2State holds one picture until a clock time. When the time is up, both post a change
 * command to the window, while a click or skip key changes state directly. The two timers are
 * file-level values that each Init sets anew.
 */
#include "shell/logo/LogoState.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "platform/win32/Clock.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinQueue.h"
#include "shell/build/BuildParameters.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/util/ExternalPictures.h"
#include "shell/util/ScreenChange.h"
#include "presentation/dynamics/SpriteDynamics.h"

namespace {

constexpr int64_t kTransitionMs = 1000;
constexpr int32_t kBallId = 101;
constexpr int32_t kStarId = 102;
constexpr int32_t kUrlId = 103;

// Milliseconds left before the logo's next step.
uint32_t s_nLogoTimer = 0;
// When the partner logo screen leaves (timeGetTime).
uint32_t s_nLogo2End = 0;

bool IsSkipKey(WPARAM key) { return key == VK_SPACE || key == VK_ESCAPE; }

// The position is passed as 0 because the logo logics place their sprites themselves on their
// first step.
void CreateLogoSprite(const char* logic, int32_t id) {
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(logic, id, 0, 0, 0);
  }
}

void PlayLogoSound(const char* name) {
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play(name);
  }
}

// Posting leaves the change for the message queue, so the Update that asked for it can finish on a
// state that still exists.
void PostChangeState(int32_t state) { PostMessageA(g_hWnd, WM_COMMAND, kCmdChangeState, state); }

CVirtPage* Page(int number) {
  CPageMgr* pages = g_ZanKel.m_pPageMgr;
  if (pages == nullptr) {
    return nullptr;
  }
  return number == 2 ? pages->m_pPage2.get() : pages->m_pPage1.get();
}

}  // namespace

bool CLogoState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  CBaseState::Init(id, a, b, c);
  g_GameplayLinks.deder->LoadLogoDeder();
  // The old screen has to be captured before the new background and Render replace it, as the
  // transition below runs between the two.
  CaptureScreenForTransition();
  SetBackground("Logo", 2);
  SetWidescreenFrame("WIDESCREEN_FRAMES_LOGO");
  Render();
  RunScreenTransition(TransitionKindAfter(g_StateMgr.GetPrevStateId(), false), kTransitionMs);
  m_nPhase = 1;
  // With no wait set, the first Update acts on phase 1 at once.
  s_nLogoTimer = 0;
  HideCursorInFullScreen();
  m_nNextState = g_BuildParams.bDoLogo2 || !g_sPartnerLogoImage.empty() ? kStateLogo2 : kStateTitle;
  return true;
}

void CLogoState::Term() {
  CBaseState::Term();
  g_GameplayLinks.deder->DederClear();
  // Leaving early by click or key can leave the ball, star or address sprite alive, so all
  // dynamics are deleted here.
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->DeleteAll();
  }
  Reset();
}

bool CLogoState::Update() {
  g_GameplayLinks.deder->DederUpdate();
  Step();
  Render();
  return true;
}

// A timer above the frame's time loses that time; otherwise the phase acts in this frame.
void CLogoState::Step() {
  // With 10 ms left and a 16 ms frame, the phase acts now and the extra 6 ms are dropped. One call
  // acts on one phase at most, so a very long frame cannot skip a step.
  if (s_nLogoTimer > g_dwFrameTime) {
    s_nLogoTimer -= g_dwFrameTime;
    return;
  }
  s_nLogoTimer = 0;
  ActOnPhase();
}

void CLogoState::ActOnPhase() {
  // Each case does its work, names the next phase and sets the wait before it. Counted from the
  // first Update, the drums and ball come at 1.5 s, the ball goes at 2.8 s, the star comes at 2.85
  // s, the address at 3.55 s, the star goes at 5.05 s and the screen leaves at 9.05 s, each a
  // little later by the frame time dropped in Step.
  switch (m_nPhase) {
    case 1:
      m_nPhase = 2;
      s_nLogoTimer = 1500;
      break;
    case 2:
      PlayLogoSound("LOGO_DRUMS");
      CreateLogoSprite("LogoBallLogic", kBallId);
      m_nPhase = 3;
      s_nLogoTimer = 1300;
      break;
    case 3:
      DeleteDynamicsById(kBallId);
      m_nPhase = 4;
      s_nLogoTimer = 50;
      break;
    case 4:
      CreateLogoSprite("LogoStarLogic", kStarId);
      PlayLogoSound("LOGO_SYMBAL");
      m_nPhase = 5;
      s_nLogoTimer = 700;
      break;
    case 5:
      if (g_BuildParams.bDoZandrexLogoUrl) {
        CreateLogoSprite("LogoUrlLogic", kUrlId);
      }
      m_nPhase = 6;
      s_nLogoTimer = 1500;
      break;
    case 6:
      DeleteDynamicsById(kStarId);
      m_nPhase = kFinalPhase;
      s_nLogoTimer = 4000;
      break;
    default:
      PostChangeState(m_nNextState);
      break;
  }
}

// The change deletes this state: nothing of it may be touched after the call.
bool CLogoState::LeaveNow() {
  const int32_t next = m_nNextState;
  g_StateMgr.ChangeState(next, 0, 0, 0);
  return true;
}

bool CLogoState::OnKeyDown(WPARAM wParam, LPARAM) { return IsSkipKey(wParam) ? LeaveNow() : true; }

bool CLogoState::OnLButtonDown(WPARAM, int32_t, int32_t) { return LeaveNow(); }

bool CLogoState::OnRePaint(int) {
  SetBackground("Logo", 2);
  return true;
}

bool CLogo2State::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  CBaseState::Init(id, a, b, c);
  CaptureScreenForTransition();
  // The partner picture counts as loaded if both pages took it. Otherwise the external picture is
  // tried in the same way, and last the built-in background.
  const bool partner = !g_sPartnerLogoImage.empty() &&
                       LoadPageFromFile(Page(2), g_sPartnerLogoImage) &&
                       LoadPageFromFile(Page(1), g_sPartnerLogoImage);
  const std::string external = ExternalPictureExists(g_BuildParams.sExternalLogo2Screen)
                                   ? ExternalPicturePath(g_BuildParams.sExternalLogo2Screen)
                                   : std::string();
  const bool loaded = partner || (!external.empty() && LoadPageFromFile(Page(2), external) &&
                                  LoadPageFromFile(Page(1), external));
  if (!loaded) {
    SetBackground("Logo2", 2);
  }
  SetWidescreenFrame("WIDESCREEN_FRAMES_LOGO2");
  Render();
  RunScreenTransition(kTransitionCrossFade, kTransitionMs);
  // Set after RunScreenTransition returns, so the time that call takes is not taken off the 2.2 s.
  s_nLogo2End = timeGetTime() + kShowMs;
  return true;
}

void CLogo2State::Term() {
  CBaseState::Term();
  Reset();
}

bool CLogo2State::Update() {
  // The signed difference keeps the test right across a clock wrap: with the end at 0x100 and the
  // time at 0xFFFFFF00 it is -512, so the picture stays.
  if (static_cast<int32_t>(timeGetTime() - s_nLogo2End) >= 0) {
    PostChangeState(kStateTitle);
  }
  return true;
}

bool CLogo2State::OnKeyDown(WPARAM wParam, LPARAM) {
  if (IsSkipKey(wParam)) {
    g_StateMgr.ChangeState(kStateTitle, 0, 0, 0);
  }
  return true;
}

bool CLogo2State::OnLButtonDown(WPARAM, int32_t, int32_t) {
  g_StateMgr.ChangeState(kStateTitle, 0, 0, 0);
  return true;
}

bool CLogo2State::OnRePaint(int) {
  LoadBackground();
  return true;
}

void CLogo2State::LoadBackground() {
  if (!LoadExternalPicture(Page(2), g_BuildParams.sExternalLogo2Screen)) {
    SetBackground("Logo2", 2);
  }
}
