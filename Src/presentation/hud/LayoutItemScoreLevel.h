/*
 * Declares a layout item with two numbers: the inherited 64-bit display takes the score, and the
 * members added here hold the level's display and its offset.
 */
#pragma once

#include "presentation/hud/LayoutItemNum.h"

// Item 1: the player's score and the level being played.
class CLayoutItemScoreLevel : public CLayoutItemNum64 {
 public:
  ~CLayoutItemScoreLevel() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  int64_t GetValue64() override;
  int32_t GetLevel() const;

 private:
  uint32_t m_nLevelNumber = 0;
  int32_t m_nLevelX = 0;
  int32_t m_nLevelY = 0;
};
