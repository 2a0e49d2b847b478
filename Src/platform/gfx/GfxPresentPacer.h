#pragma once

#include <chrono>
#include <functional>

// The monotonic clock a pacer reads and the sleep it waits with; tests give it their own.
struct ZanGfxPaceClock {
  std::function<std::chrono::nanoseconds()> now;
  std::function<void(std::chrono::nanoseconds)> sleep;
};

// std::chrono::steady_clock and std::this_thread::sleep_for.
ZanGfxPaceClock GfxSteadyPaceClock();

// Keeps presents one display refresh apart where the renderer itself cannot wait for the
// display's retrace (a software renderer, a display without one), as a device's default
// presentation interval promises: after a present the pacer waits out the rest of the interval.
//
// The interval counts from the previous present and, less a little slack, from the moment the
// frame began drawing; an oversleep up to the slack is made up in the next frame. A caller that
// holds its own frames to a minimum time measured from when the previous one ended (the game's
// busy-waiting frame pacing) then always finds the frame long enough: a delay before its drawing
// began moves the present later rather than leaving the caller to busy-wait it out, and a caller
// pacing itself a little slower than the display never locks into busy-waiting every frame.
//
// A renderer that says it waits for the retrace is trusted until its presents keep coming back
// much faster than the display refreshes; from then on the pacer waits in its place.
class CGfxPresentPacer {
public:
  // How much sooner than one interval after its first drawing, or after the previous present
  // really came back, a frame may be shown.
  static constexpr std::chrono::microseconds kDrawSlack{500};

  explicit CGfxPresentPacer(ZanGfxPaceClock clock = GfxSteadyPaceClock());

  // A zero interval presents at once (immediate presentation).
  void Start(std::chrono::nanoseconds interval, bool rendererWaits);
  void Stop() { Start(std::chrono::nanoseconds::zero(), false); }
  // Every drawing call, and the present itself; only the first of a frame counts.
  void FrameBegun();
  // Just after the renderer has shown the frame.
  void AfterPresent();
  bool IsWaiting() const { return m_Interval.count() > 0 && !m_bRendererWaits; }

private:
  void LearnWhetherRendererWaits(std::chrono::nanoseconds now);

  ZanGfxPaceClock m_Clock;
  std::chrono::nanoseconds m_Interval{0};
  bool m_bRendererWaits = false;
  // When the last present came back, once there was one.
  std::chrono::nanoseconds m_LastPresent{0};
  bool m_bPresented = false;
  // When the current frame began drawing, once it has.
  std::chrono::nanoseconds m_FrameStart{0};
  bool m_bFrameBegun = false;
  // Presents in a row that came back in under half an interval while the renderer said it waits.
  int m_nQuickPresents = 0;
};

// The refresh interval of a display of this many hertz; 0 (unknown) counts as 60.
std::chrono::nanoseconds GfxRefreshInterval(int hertz);
