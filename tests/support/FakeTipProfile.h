#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "presentation/tips/TipProfileLink.h"
#include "presentation/tips/TipTriggers.h"

// The current player's tip counters and switch, and the tip dialog as a record of its calls;
// bound as the tips' profile while it lives.
class FakeTipProfile : public CTipProfileLink {
public:
  FakeTipProfile() { g_pTipProfile = this; }
  FakeTipProfile(const FakeTipProfile&) = delete;
  FakeTipProfile& operator=(const FakeTipProfile&) = delete;
  ~FakeTipProfile() override { g_pTipProfile = nullptr; }
  bool AreTipsDisabled() override { return bDisabled; }
  int32_t GetTipCount(int32_t counter) override { return counts[static_cast<size_t>(counter)]; }
  void SetTipCount(int32_t counter, int32_t count) override {
    counts[static_cast<size_t>(counter)] = count;
  }
  bool ShowTipDialog(const char* textId, const uint8_t* record, int32_t x, int32_t y) override {
    dialogs.emplace_back(textId, std::make_pair(x, y));
    std::copy_n(record, TipArrowList::kRecordSize, kept.begin());
    return bDialogOpens;
  }
  const uint8_t* GetDialogRecord() override { return kept.data(); }

  bool bDisabled = false;
  bool bDialogOpens = true;
  TipCounts counts{};
  TipArrowList::Record kept{};
  std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> dialogs;
};
