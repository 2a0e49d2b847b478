#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/tips/TipArrowList.h"
#include "presentation/tips/TipFacts.h"

// The player's tip counters, 0 while a tip is unseen.
using TipCounts = std::array<int32_t, 36>;

// The tip a frame's triggers chose. A rule whose condition held ends the frame's tests even
// when what it needs is missing (kWait) or its action then fails.
struct TipChoice {
  enum Kind : int32_t { kNone, kWait, kSign, kDialog, kArrows };
  Kind kind = kNone;
  // The rule's row in its table, from 1; 0 when none held.
  int32_t nRule = 0;
  std::string sText;
  int32_t nX = 0;
  int32_t nY = 0;
  // The sign tips' current tip id.
  int32_t nTip = 0;
  TipArrowList arrows;
  // Counted once the tip was shown; with bCountAnyway whatever the showing answered.
  std::vector<int32_t> counters;
  bool bCountAnyway = false;
  // The arrows' layer when the rule fixes one.
  int32_t nArrowLayer = 0;
  // A GUI control that flashes once the dialog opened.
  int32_t nFlashControl = 0;
  uint32_t nFlashMs = 0;
};

// The play tips (sub-state Play), first rule holding wins.
TipChoice ChoosePlayTip(const TipFacts& facts, const TipCounts& counts);
// The between-level tips (sub-state Level_Tween), first rule holding wins.
TipChoice ChooseTweenTip(const TipFacts& facts, const TipCounts& counts);

// What the open sign tip's player has done: close it, and whether its counter is forgotten
// (the tip may come again).
struct TipDoneAnswer {
  bool bClose = false;
  bool bForget = false;
};
TipDoneAnswer IsTipDone(int32_t tip, const TipFacts& facts);
