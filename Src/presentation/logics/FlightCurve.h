#pragma once

#include "foundation/util/ZanFuncPointList.h"

// The path of a flying sprite: points in game milliseconds, and the span in seconds the flight
// lasts from its start, after which the sprite lands.
class CFlightCurve : public CZanFuncPointList {
public:
  CFlightCurve(double startSeconds, double lengthSeconds)
      : m_dStartSeconds(startSeconds), m_dLengthSeconds(lengthSeconds) {}

  // True once the game time (ms) has passed the flight's span.
  bool IsOver(uint32_t nowMs) const;

  double m_dStartSeconds;
  double m_dLengthSeconds;
};
