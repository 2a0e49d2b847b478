#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "presentation/tips/TipArrowList.h"
#include "presentation/tips/TipTriggers.h"

class CDynamic;
class CDynamicMgr;
class CSprite;

// Teaches the game while it is played: each frame decides whether a tip shows, on a sign that
// fades in over the screen or in the tip dialog, with bobbing arrows at what it is about; keeps
// the one open sign tip and closes it once the player has done what it asks. Each tip shows
// once per player (the profile counts them); a player who turned tips off sees none.
class CTipMgr {
public:
  static constexpr int32_t kSignId = 1303;
  static constexpr int32_t kGearId = 1305;
  static constexpr int32_t kArrowId = 1306;
  static constexpr size_t kReservedCount = 100;
  static constexpr size_t kSectionSize = 4 + kReservedCount * 4;
  static constexpr int32_t kPlayArrowLayer = 4520;
  static constexpr int32_t kTweenArrowLayer = 22000;

  // No current tip; the reserved values zeroed (play-state start and end).
  void Reset();
  // The frame's tip step over the running game.
  void Update();
  // The same over given facts: the open tip checked, or the sub-state's triggers run.
  void Step(const TipFacts& facts);
  bool CanShowTip(const TipFacts& facts) const;
  // The sign tip: its text drawn into the sign's picture, the sign and the list's arrows made;
  // false for a null id, while a sign exists or without the picture.
  bool ShowTip(const char* textId, const TipArrowList& list, int32_t x, int32_t y, bool touch);
  int32_t SpawnArrows(const TipArrowList& list);
  // A tip arrow in the play sprites; null while tips are off or when it cannot be made.
  CSprite* SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction, int32_t condition,
                      int32_t lifeSeconds, int32_t controlId);
  // The open tip dialog's arrows in the dialog's own sprites; the count.
  int32_t SpawnDialogArrows(CDynamic* dialogSprite);
  CSprite* SpawnDialogArrow(CDynamicMgr* dynamics, const TipArrow& arrow);
  int32_t CloseDialogArrows(CDynamic* dialogSprite);
  // No current tip; the arrows leave and an open sign closes.
  void CloseTip();
  // True when a sign tip opened.
  bool UpdatePlayTips(const TipFacts& facts);
  bool UpdateTweenTips(const TipFacts& facts);
  void CheckTipDone(const TipFacts& facts);

  // The section: the current tip and the reserved values. After a load no tip is open.
  uint8_t* Save(uint8_t* ptr, uint8_t* end);
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  int32_t GetCurrentTip() const { return m_nCurrentTip; }

private:
  bool Act(const TipChoice& choice, const TipFacts& facts);
  static int32_t ArrowLayer(int32_t subState);

  int32_t m_nCurrentTip = 0;
  std::array<int32_t, kReservedCount> m_aReserved{};
};

extern CTipMgr g_TipMgr;

// A sign's text: the id's text (the fallback when it has none), or its touch wording when the
// player plays by touch and that wording is more than a byte; at most 1022 bytes, whole
// characters.
std::string TipSignText(const char* textId, bool touch);
