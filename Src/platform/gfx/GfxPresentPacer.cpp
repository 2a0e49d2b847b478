#include "platform/gfx/GfxPresentPacer.h"

#include <algorithm>
#include <thread>

namespace {

// Enough presents in a row to tell a renderer that never waits from one that let a frame or two
// through its queue.
constexpr int kQuickPresentsToDistrust = 8;

}  // namespace

ZanGfxPaceClock GfxSteadyPaceClock() {
  return ZanGfxPaceClock{
      [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
      },
      [](std::chrono::nanoseconds duration) { std::this_thread::sleep_for(duration); }};
}

std::chrono::nanoseconds GfxRefreshInterval(int hertz) {
  return std::chrono::nanoseconds(std::chrono::seconds(1)) / (hertz > 0 ? hertz : 60);
}

CGfxPresentPacer::CGfxPresentPacer(ZanGfxPaceClock clock) : m_Clock(std::move(clock)) {}

void CGfxPresentPacer::Start(std::chrono::nanoseconds interval, bool rendererWaits) {
  m_Interval = interval;
  m_bRendererWaits = rendererWaits;
  m_bPresented = false;
  m_bFrameBegun = false;
  m_nQuickPresents = 0;
}

void CGfxPresentPacer::FrameBegun() {
  if (!m_bFrameBegun && IsWaiting()) {
    m_FrameStart = m_Clock.now();
    m_bFrameBegun = true;
  }
}

void CGfxPresentPacer::AfterPresent() {
  if (m_Interval.count() == 0) {
    return;
  }
  std::chrono::nanoseconds now = m_Clock.now();
  if (m_bRendererWaits) {
    LearnWhetherRendererWaits(now);
  } else {
    std::chrono::nanoseconds due = (m_bFrameBegun ? m_FrameStart : now) + m_Interval - kDrawSlack;
    if (m_bPresented) {
      due = std::max(due, m_LastPresent + m_Interval);
    }
    if (due > now) {
      m_Clock.sleep(due - now);
      // The next interval counts from when it was due, so the beat holds the display's rate,
      // but never from more than the slack before the wait really ended: an oversleep beyond
      // that shortens no later frame below the caller's minimum.
      now = std::max(due, m_Clock.now() - std::chrono::nanoseconds(kDrawSlack));
    }
  }
  m_LastPresent = now;
  m_bPresented = true;
  m_bFrameBegun = false;
}

void CGfxPresentPacer::LearnWhetherRendererWaits(std::chrono::nanoseconds now) {
  if (m_bPresented) {
    m_nQuickPresents = now - m_LastPresent < m_Interval / 2 ? m_nQuickPresents + 1 : 0;
    m_bRendererWaits = m_nQuickPresents < kQuickPresentsToDistrust;
  }
}
