#pragma once

#include "foundation/util/ZanFuncBase.h"

// The progress of a screen transition over its time in seconds: 0 at or before the start, 1 at
// or after the duration, and in between whatever curve the kind chooses.
class CZanDisplayRenderViewFrameTransitionFunc : public CZanFuncBaseDouble {
public:
  using CZanFuncBaseDouble::Evaluate;
  double Evaluate(double seconds) override;
  // Called when a transition with this function starts and when it ends.
  virtual void Begin() {}
  virtual void End() {}

  // Duration in 100-nanosecond units.
  int64_t m_nDuration = 0;
  int m_nTransitionType = 0;

protected:
  // The curve between the ends, for a fraction 0 < f < 1 of the duration.
  virtual double Curve(double fraction) = 0;
};

// Progress proportional to time.
class CZanDisplayRenderViewFrameDefaultTransitionFunc
    : public CZanDisplayRenderViewFrameTransitionFunc {
protected:
  double Curve(double fraction) override { return fraction; }
};

// Progress as the fraction of time raised to an exponent.
class CZanDisplayRenderViewFrameExponentialTransitionFunc
    : public CZanDisplayRenderViewFrameTransitionFunc {
public:
  explicit CZanDisplayRenderViewFrameExponentialTransitionFunc(double exponent = 1.0)
      : m_fExponent(exponent) {}

  double m_fExponent;

protected:
  double Curve(double fraction) override;
};
