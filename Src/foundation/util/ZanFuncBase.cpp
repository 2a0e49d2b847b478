/*
 * Forwards the float and integer forms of Evaluate to the double one; the casts of t select that
 * overload, without which each form would call itself.
 */
#include "foundation/util/ZanFuncBase.h"

#include "foundation/util/ZanTruncate.h"

float CZanFuncBaseDouble::Evaluate(float t) {
  return static_cast<float>(Evaluate(static_cast<double>(t)));
}

int32_t CZanFuncBaseDouble::Evaluate(int32_t t) {
  return ZanTruncateToInt<int32_t>(Evaluate(static_cast<double>(t)));
}

int64_t CZanFuncBaseDouble::Evaluate(int64_t t) {
  return ZanTruncateToInt<int64_t>(Evaluate(static_cast<double>(t)));
}
