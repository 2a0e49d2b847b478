#pragma once

#include "presentation/layout/LayoutItemBase.h"

// Item 7: the level timer's bar, which shortens from its left end as the Delivery timer runs
// down and turns yellow, then red. Its shown time rolls toward the real timer a second per 25 ms,
// so a jump of the timer is seen climbing.
class CLayoutItemDeadline : public CLayoutItemBase {
 public:
  enum : int32_t { kGreen = 0, kYellow = 1, kRed = 2 };
  static constexpr uint32_t kRollMs = 25;
  static constexpr uint32_t kRollStep = 1000;

  ~CLayoutItemDeadline() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  int32_t GetColour() const { return m_nColour; }
  uint32_t GetShownTime() const { return m_nShownTime; }
  CSprite* GetBar() const;

  // The timer's share of the limit in percent, in 64 bits and held to 32: the limit is the
  // level's in seconds, or 100 ms when it has none.
  static int32_t TimePercent(uint32_t timerMs, int32_t limitSeconds);
  static int32_t ColourOf(int32_t percent);

 private:
  void ApplyColour(int32_t colour);
  void Roll(uint32_t timer);
  void ClipBar(CSprite* bar, uint32_t timer);

  uint32_t m_nBar = 0;
  int32_t m_nBarX = 0;
  int32_t m_nBarY = 0;
  int32_t m_nColour = kGreen;
  uint32_t m_nShownTime = 0;
  uint32_t m_nRollCountdown = 0;
};
