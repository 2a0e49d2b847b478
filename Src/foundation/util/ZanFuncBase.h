#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// A function of one value.
class CZanFuncBase : public CZanObject {};

// The double form is the one to implement; the others convert to it and back. Integer results are
// truncated toward zero and saturate at their range (NaN gives 0).
class CZanFuncBaseDouble : public CZanFuncBase {
public:
  virtual double Evaluate(double t) = 0;
  virtual float Evaluate(float t);
  virtual int32_t Evaluate(int32_t t);
  virtual int64_t Evaluate(int64_t t);
};
