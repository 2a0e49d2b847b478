/*
 * Decides whether a flight has outlasted its span, turning game milliseconds into seconds first.
 */
#include "presentation/logics/FlightCurve.h"

bool CFlightCurve::IsOver(uint32_t nowMs) const {
  return static_cast<double>(nowMs) / 1000.0 - m_dStartSeconds > m_dLengthSeconds;
}
