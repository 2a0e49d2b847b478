#pragma once

#include <array>

#include "presentation/controller/SpriteController.h"
#include "presentation/layout/LayoutItemBase.h"

// Item 12: the vertical bar that fills with the shipped amount toward the shipping goal. Its top
// rolls to the amount a few pixels per 20 ms, an overlay fades over it while it rises or falls,
// a shine scrolls up it, and a marker shows once the goal is met (in the Relax mode with the
// points splash, and the ships-left counter leaves a second later).
class CLayoutItemPoints : public CLayoutItemBase {
 public:
  enum : size_t { kFill = 0, kFalling = 1, kRising = 2, kShine = 3, kMarker = 4, kFollowers = 5 };
  static constexpr uint32_t kStepMs = 20;

  ~CLayoutItemPoints() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  CSprite* GetFollower(size_t which) const;
  // The clip top of the bar for the amount now: from y + 197 at none to y - 203 at the goal.
  int32_t BarClipTop() const;
  // The shipped share of the goal in percent, in 64 bits and held to 32; 0 without a goal.
  static int32_t ShippedPercent(int32_t shipped, int32_t goal);

 private:
  void SetBarTop(int32_t top) const;
  void ScrollShine();
  void NoteAmount(int32_t shipped);
  // True while the bar moves.
  bool StepBar();
  void RestOverlays();
  int32_t StepSize() const;
  void ShowMarker(bool moving, int32_t shipped);

  int32_t m_nBarX = 74;
  int32_t m_nBarY = -3;
  std::array<uint32_t, kFollowers> m_Followers{};
  uint32_t m_nStepCountdown = 0;
  int32_t m_nPrevious = 0;
  float m_fShineScroll = 0;
  CSpriteController m_Rising;
  CSpriteController m_Falling;
};
