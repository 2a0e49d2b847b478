#pragma once

#include <cstdint>
#include <vector>

#include "PlaySim.h"

// A scripted player for the play harness: every period (90 frames, 1.5 s, unless asked) it takes
// the leftmost reachable belt piece, a third of a period on places it at the first spot of the
// docked ship where it fits, turning it once, and half a period on drops it when there is still
// none; with touch it plays with fingers (a new one for a piece left waiting) and presses the dump
// button now and then. A launching player sends the docked ship off early (the launch button's
// command) instead of dropping, as a hold with blockers is seldom filled to the last cell, and
// keeps the piece for the next ship. The inputs depend only on the game's state, so a run from
// one seed is the same every time.
class SimPlayer {
public:
  static constexpr uint32_t kCommandLaunch = 40270;
  static constexpr int32_t kPeriod = 90;

  explicit SimPlayer(bool touch, bool launches = false, int32_t period = kPeriod)
      : m_bTouch(touch), m_bLaunches(launches), m_nPeriod(period > 1 ? period : kPeriod) {}

  // The inputs for this frame number.
  std::vector<SimInput> At(int32_t frame);
  // From now on the player goes after a special order of this shape: a reachable piece of it is
  // taken before the leftmost one, and while the order is open after the level's shipping goal
  // is met no other piece is taken, so the ship keeps room for it; -1 for none.
  void PreferShape(int32_t shape) { m_nPreferredShape = shape; }

private:
  void Pick(int32_t frame, std::vector<SimInput>* inputs);
  void Turn(int32_t frame, std::vector<SimInput>* inputs);
  void Release(int32_t frame, POINT at, std::vector<SimInput>* inputs);
  void Take(int32_t frame, POINT at, std::vector<SimInput>* inputs);

  bool m_bTouch;
  bool m_bLaunches;
  int32_t m_nPeriod;
  uint32_t m_nLive = 0;
  uint32_t m_nNext = 1;
  int32_t m_nPreferredShape = -1;
};
