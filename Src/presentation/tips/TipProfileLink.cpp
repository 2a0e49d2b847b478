/*
 * Routes tip checks and counters through the one bound profile and lets callers run without it:
 * tips then read as off and not unseen, and counter changes do nothing.
 */
#include "presentation/tips/TipProfileLink.h"

#include <algorithm>

CTipProfileLink* g_pTipProfile = nullptr;

bool TipsDisabled() { return g_pTipProfile == nullptr || g_pTipProfile->AreTipsDisabled(); }

bool TipUnseen(int32_t counter) {
  return g_pTipProfile != nullptr && g_pTipProfile->GetTipCount(counter) == 0;
}

void CountTip(int32_t counter) {
  if (g_pTipProfile != nullptr) {
    const int32_t count = g_pTipProfile->GetTipCount(counter);
    g_pTipProfile->SetTipCount(counter, std::min(count + 1, CTipProfileLink::kMaxCount));
  }
}

void ForgetTip(int32_t counter) {
  if (g_pTipProfile != nullptr) {
    g_pTipProfile->SetTipCount(counter, 0);
  }
}
