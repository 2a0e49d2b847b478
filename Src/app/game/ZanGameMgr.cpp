/*
 * Paces frames and measures their timing, and supplies neutral answers for every input operation.
 * Init ties the manager to a window that already has a handle and starts the clocks; each Update
 * then measures the time since the previous one, waits if a cap is on and counts the frame. Time
 * differences are unsigned, so they stay right when the 32-bit millisecond clock wraps.
 */
#include "app/game/ZanGameMgr.h"

#include "app/game/ZanGameWnd.h"
#include "platform/win32/Clock.h"

namespace {
constexpr uint32_t kTimerPeriodMs = 1;
constexpr uint32_t kMsPerSecond = 1000;
}  // namespace

CZanGameMgr::~CZanGameMgr() { CZanGameMgr::Reset(); }

bool CZanGameMgr::Init(CZanGameWnd* wnd, const char*) {
  if (wnd == nullptr || wnd->GetHwnd() == nullptr) {
    return false;
  }
  m_pWnd = wnd;
  m_pApp = wnd->GetApp();
  // Init switches the cap off, so a cap has to be set after it. The sleep choice and the minimum
  // frame time are left as they were.
  m_nFrameCap = 0;
  m_nFps = 0;
  m_nFrameCount = 0;
  const uint32_t now = timeGetTime();
  m_dwSecondStart = now;
  m_dwLastUpdate = now;
  m_dwFrameDelta = 0;
  // Zero means that no frame has ended yet, so the first one is not delayed.
  m_dwLastFrameEnd = 0;
  return true;
}

void CZanGameMgr::Term() { Reset(); }

void CZanGameMgr::Reset() {
  m_pWnd = nullptr;
  m_pApp = nullptr;
  m_bSleep = false;
  m_nFps = 0;
  m_nFrameCap = 0;
  m_nFrameCount = 0;
  m_dwSecondStart = 0;
  m_dwMinFrameTime = 0;
  m_dwLastUpdate = 0;
  m_dwFrameDelta = 0;
  m_dwLastFrameEnd = 0;
}

bool CZanGameMgr::IsInitialized() { return m_pWnd != nullptr; }

uint32_t CZanGameMgr::PaceFrame(uint32_t now) {
  // The cap only switches pacing on; the length of the wait comes from m_dwMinFrameTime alone.
  if (m_nFrameCap == 0) {
    return now;
  }
  if (m_dwLastFrameEnd != 0) {
    const uint32_t elapsed = now - m_dwLastFrameEnd;
    if (elapsed < m_dwMinFrameTime) {
      // With a minimum of 16, a last end at 1000 and now at 1010, 10 ms have passed and 6 remain.
      const uint32_t rest = m_dwMinFrameTime - elapsed;
      if (m_bSleep) {
        Sleep(rest);
      } else {
        // For machines where Sleep overshoots.
        timeBeginPeriod(kTimerPeriodMs);
        const uint32_t start = timeGetTime();
        // The comparison includes rest, since the first millisecond may be nearly over when the
        // wait starts; 6 ms end at a difference of 7.
        while (timeGetTime() - start <= rest) {
          GetActiveClock().Spin();
        }
        timeEndPeriod(kTimerPeriodMs);
      }
    }
  }
  return timeGetTime();
}

int CZanGameMgr::Update() {
  timeBeginPeriod(kTimerPeriodMs);
  const uint32_t now = timeGetTime();
  const uint32_t delta = now - m_dwLastUpdate;
  // A stall of 250 ms is reported as 100, so game logic never sees a larger step. The time before
  // pacing is what gets stored, so the next delta includes this frame's wait.
  m_dwFrameDelta = delta > kMaxFrameDelta ? kMaxFrameDelta : delta;
  m_dwLastUpdate = now;
  m_dwLastFrameEnd = PaceFrame(now);
  ++m_nFrameCount;
  // The rate changes only here, about once a second, and is a plain frame count, not scaled to the
  // time that really passed.
  if (m_dwLastUpdate - m_dwSecondStart >= kMsPerSecond) {
    m_nFps = m_nFrameCount;
    m_nFrameCount = 0;
    m_dwSecondStart = timeGetTime();
  }
  timeEndPeriod(kTimerPeriodMs);
  return 1;
}

// Leaves the clocks alone, so the first Update after a long inactive spell gets a delta cut to the
// maximum.
int CZanGameMgr::UpdateInactive() { return 0; }
bool CZanGameMgr::OnCommand(int32_t, int32_t, LPARAM) { return false; }
bool CZanGameMgr::OnPaint() { return false; }
bool CZanGameMgr::OnMouseMove(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameMgr::OnLButtonDown(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameMgr::OnRButtonDown(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameMgr::OnLButtonUp(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameMgr::OnRButtonUp(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameMgr::OnSysCommand(WPARAM) { return false; }
bool CZanGameMgr::OnSysKeyDown(WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnKeyDown(WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnKeyUp(WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnChar(WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnImeChar(WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnUniChar(WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnImeComposition(HWND, WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnImeStartComposition(HWND, WPARAM, LPARAM) { return false; }
bool CZanGameMgr::OnImeEndComposition(HWND, WPARAM, LPARAM) { return false; }
bool CZanGameMgr::TransformPoint(int32_t&, int32_t&) { return true; }
