/*
 * Times a screen transition and turns its progress into alpha and offsets for the new screen and
 * the snapshot of the old one. StartTransition records the time span and the progress function,
 * and Progress evaluates that function for the present moment. Whichever of Progress and
 * EndTransitionIfDue first finds the time used up ends the transition, and the function is
 * released then if the flags ask for it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "platform/win32/Clock.h"

// Transition times count on the monotonic clock, so that setting the system time neither
// stretches nor skips a running transition.

namespace {

constexpr int64_t kUnitsPerMs = 10'000;
constexpr double kUnitsPerSecond = 10'000'000.0;

// The alpha goes into the top byte. Without the clamp, 256 would lose its only set bit in the
// shift and come out as 0.
uint32_t WithAlpha(int alpha) {
  return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0x00ffffffu;
}

int Trunc(double value) { return static_cast<int>(value); }

}  // namespace

int64_t CZanDisplayRenderViewFrame::Now() {
  return static_cast<int64_t>(GetActiveClock().MonotonicMs()) * kUnitsPerMs;
}

bool CZanDisplayRenderViewFrame::StartTransition(int64_t durationMs, int type, uint32_t flags,
                                                 CZanDisplayRenderViewFrameTransitionFunc* func,
                                                 void* reserved) {
  static_cast<void>(reserved);
  // Longer durations (thousands of years) would overflow the 100-nanosecond arithmetic.
  constexpr int64_t kLongestMs = std::numeric_limits<int64_t>::max() / 2 / kUnitsPerMs;
  // A refused call changes nothing, so a transition already running goes on.
  if (m_bDrawing || durationMs < 1 || durationMs > kLongestMs || type < 1 || type > 8) {
    return false;
  }
  // A transition replaced while running gets no End, but a function it was asked to release is.
  if (m_bTransitionActive) {
    // This has to come before the assignments below, because it judges by the old flags and the
    // old function.
    ReleaseTransitionFunc();
  }
  m_bTransitionActive = true;
  m_nTransitionType = type;
  m_nTransitionFlags = flags;
  m_nTransitionDurationMs = durationMs;
  m_nTransitionStart = Now();
  m_nTransitionEnd = m_nTransitionStart + durationMs * kUnitsPerMs;
  m_pTransitionFunc = func != nullptr ? func : &m_DefaultTransitionFunc;
  // Duration and type are set before Begin, so an override can read them. 375 ms becomes 3,750,000
  // units.
  m_pTransitionFunc->m_nDuration = durationMs * kUnitsPerMs;
  m_pTransitionFunc->m_nTransitionType = type;
  m_pTransitionFunc->Begin();
  // Types 1 and 2 only change the alpha of the new screen and use no snapshot.
  if ((flags & kTransitionKeepSnapshot) == 0 && type != 1 && type != 2) {
    SnapshotScreen();
  }
  return true;
}

void CZanDisplayRenderViewFrame::ReleaseTransitionFunc() {
  CZanDisplayRenderViewFrameTransitionFunc* func = m_pTransitionFunc;
  // The member is pointed back at the default first, so it never refers to a function already
  // released.
  m_pTransitionFunc = &m_DefaultTransitionFunc;
  if ((m_nTransitionFlags & kTransitionReleaseFunc) != 0 && func != &m_DefaultTransitionFunc) {
    func->Release();
  }
}

void CZanDisplayRenderViewFrame::EndTransition() {
  m_pTransitionFunc->End();
  m_bTransitionActive = false;
  ReleaseTransitionFunc();
}

void CZanDisplayRenderViewFrame::EndTransitionIfDue() {
  if (m_bTransitionActive && Now() >= m_nTransitionEnd) {
    EndTransition();
  }
}

void CZanDisplayRenderViewFrame::Progress(Composition* comp) {
  const int64_t now = Now();
  if (now >= m_nTransitionEnd) {
    const bool fadeOut = m_nTransitionType == 1;
    EndTransition();
    if (fadeOut) {
      comp->color = WithAlpha(0);
    }
    return;
  }
  const double t = static_cast<double>(now - m_nTransitionStart) / kUnitsPerSecond;
  double p = m_pTransitionFunc->Evaluate(t);
  // std::clamp would let NaN through, and a curve may leave 0..1, as a power with a negative
  // exponent does.
  p = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
  const float ow = static_cast<float>(m_nOutputWidth);
  const float oh = static_cast<float>(m_nOutputHeight);
  const float fp = static_cast<float>(p);
  switch (m_nTransitionType) {
    case 1:
      comp->color = WithAlpha(255 - Trunc(255 * p));
      break;
    case 2:
      comp->color = WithAlpha(Trunc(255 * p));
      break;
    case 3:
      if (p < 0.5) {
        // The alpha reaches 0 just before the middle: p = 0.25 gives 255 - 128 = 127, p = 0.499
        // gives 255 - 255 = 0.
        comp->color = WithAlpha(255 - Trunc(512 * p));
        comp->snapshotInstead = (m_nTransitionFlags & kTransitionShowNewFirst) == 0;
      } else {
        comp->color = WithAlpha(std::min(255, Trunc(512 * (p - 0.5))));
      }
      break;
    case 4:
      // The two pictures stay exactly one width apart, so their edges meet. With a width of 800
      // and p = 0.25, the new screen is at 600 and the snapshot at -200.
      comp->offsetX = ow - fp * ow;
      comp->snapshotX = comp->offsetX - ow;
      comp->snapshotAfter = true;
      break;
    case 5:
      comp->offsetX = fp * ow - ow;
      comp->snapshotX = comp->offsetX + ow;
      comp->snapshotAfter = true;
      break;
    case 6:
      comp->offsetY = oh - fp * oh;
      comp->snapshotY = comp->offsetY - oh;
      comp->snapshotAfter = true;
      break;
    case 7:
      comp->offsetY = fp * oh - oh;
      comp->snapshotY = comp->offsetY + oh;
      comp->snapshotAfter = true;
      break;
    default:
      // Type 8: the snapshot lies underneath and the new screen gains alpha over it.
      comp->snapshotFirst = true;
      comp->color = WithAlpha(Trunc(255 * p));
      break;
  }
}
