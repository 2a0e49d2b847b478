#pragma once

#include <cstdint>

// What the tips need of the player profile and of the tip dialog, both above this layer: whether
// the current player turned tips off, the player's per-tip counters (0..99), and the modal tip
// dialog with the copy of the arrow list it keeps. Unbound, no tip shows and no dialog opens.
class CTipProfileLink {
public:
  static constexpr int32_t kCounterCount = 36;
  static constexpr int32_t kMaxCount = 99;

  virtual ~CTipProfileLink() = default;
  virtual bool AreTipsDisabled() = 0;
  // 0 for a counter outside 0..35.
  virtual int32_t GetTipCount(int32_t counter) = 0;
  virtual void SetTipCount(int32_t counter, int32_t count) = 0;
  // false when the dialog did not open; record is the arrow list's 900-byte record.
  virtual bool ShowTipDialog(const char* textId, const uint8_t* record, int32_t x, int32_t y) = 0;
  // The record the open tip dialog keeps; null when none is kept.
  virtual const uint8_t* GetDialogRecord() = 0;
};

extern CTipProfileLink* g_pTipProfile;

// Through g_pTipProfile; tips count as disabled while it is unbound.
bool TipsDisabled();
bool TipUnseen(int32_t counter);
// One more, held at 99.
void CountTip(int32_t counter);
void ForgetTip(int32_t counter);
