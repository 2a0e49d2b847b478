#pragma once

#include "presentation/tips/TipProfileLink.h"

// The tips' view of the current player's profile and of the tip dialog.
class CTipProfileBinding : public CTipProfileLink {
public:
  bool AreTipsDisabled() override;
  int32_t GetTipCount(int32_t counter) override;
  // Into the current player's copy and its record in the table, as the tips switch does; a
  // change is saved with the players at once.
  void SetTipCount(int32_t counter, int32_t count) override;
  bool ShowTipDialog(const char* textId, const uint8_t* record, int32_t x, int32_t y) override;
  const uint8_t* GetDialogRecord() override;
};

// Binds it for the tips.
void BindTipProfile();
