#pragma once

#include <array>
#include <cstdint>

#include "presentation/tips/TipArrowList.h"

// A screen place the tips point at or from.
struct TipPlace {
  bool bExists = false;
  int32_t nX = 0;
  int32_t nY = 0;
};

// A layout item as the tips see it: state 1 is on screen.
struct TipItem {
  bool bExists = false;
  int32_t nState = 0;
  int32_t nX = 0;
  int32_t nY = 0;
  bool IsOnScreen() const { return bExists && nState == 1; }
};

// What the tip triggers read of the game in one frame, gathered before they run so that each
// rule is a plain test over these values.
struct TipFacts {
  static constexpr size_t kItemCount = 20;

  int32_t nSubState = 0;
  bool bPlayState = false;
  bool bPauseScreen = false;
  uint32_t nSubStateTime = 0;
  int32_t nLevel = 0;
  // 0 Delivery, 1 Relax.
  int32_t nMode = 0;

  // The whole game.
  int32_t nPickedUp = 0;
  int32_t nRotations = 0;
  int32_t nPlaced = 0;
  int32_t nDropped = 0;
  int32_t nEarlyLaunches = 0;
  int32_t nDumps = 0;
  // This level.
  int32_t nLevelPlaced = 0;
  int32_t nLevelDropped = 0;
  int32_t nLevelDumps = 0;
  int32_t nLevelSpecialPlaced = 0;

  int32_t nBeltPieces = 0;
  uint32_t nBeltStalledMs = 0;
  bool bHolding = false;
  uint32_t nHeldMs = 0;
  uint32_t nIdleMs = 0;
  bool bPowerupsSetUp = false;
  int32_t nSingleOwned = 0;
  int32_t nTimeOwned = 0;
  int32_t nSingleUnlockLevel = 0;
  int32_t nSpecialUnlockLevel = 0;

  bool bShip = false;
  bool bShipReady = false;
  int32_t nCargoLeft = 0;
  int32_t nCargoTop = 0;
  int32_t nCargoRight = 0;
  int32_t nCargoBottom = 0;
  int32_t nShipFill = 0;
  // Arrows at the ship's isolated holes (and how many holes there are, also past the list's
  // end) and at its special-order pieces.
  TipArrowList holes;
  int32_t nHoleCount = 0;
  TipArrowList specialPieces;

  bool bGoalMetShown = false;
  bool bHurrySignShown = false;
  int32_t nShippingTotal = 0;
  int32_t nShippingGoal = 0;
  int32_t nTimeLeftPercent = 100;
  bool bItemTravelling = false;
  // A layout item still queued to come in (the HUD's show actions).
  bool bItemDue = false;
  // A zoom-fade sign or a flight trail (sprite 1701), a falling piece (sprite 8107).
  bool bSignOrTrail = false;
  bool bFallingPiece = false;
  // The render frame's horizontal offset.
  int32_t nRenderOffsetX = 0;
  std::array<TipItem, kItemCount> items{};
  // The belt dump button and the shop row button (fill single).
  TipPlace dumpButton;
  TipPlace shopButton;

  // The tablet between levels.
  bool bTablet = false;
  int32_t nTabletPage = 0;
  uint32_t nTabletPageTime = 0;
  bool bTabletAwardShowing = false;

  // The per-frame clicks: kept even when a control took the click, and the one a control clears.
  bool bPrimaryClickKept = false;
  bool bPrimaryClick = false;
  bool bTouch = false;

  const TipItem& Item(int32_t id) const;
};

// The facts of the running game.
TipFacts GatherTipFacts();
