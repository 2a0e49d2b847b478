/*
 * Maps elapsed seconds to progress, asking the curve only strictly inside the duration.
 */
#include "graphics/frame/ZanDisplayRenderViewFrameTransitionFunc.h"

#include <cmath>

double CZanDisplayRenderViewFrameTransitionFunc::Evaluate(double seconds) {
  const double duration = static_cast<double>(m_nDuration) / 10'000'000.0;
  // The negated test also sends NaN to 0.
  if (!(seconds > 0.0)) {
    return 0.0;
  }
  // A zero duration ends here, before the division.
  if (seconds >= duration) {
    return 1.0;
  }
  return Curve(seconds / duration);
}

double CZanDisplayRenderViewFrameExponentialTransitionFunc::Curve(double fraction) {
  return std::pow(fraction, m_fExponent);
}
