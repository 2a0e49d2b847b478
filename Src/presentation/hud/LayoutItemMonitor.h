#pragma once

#include <array>

#include "presentation/layout/LayoutItemBase.h"

// Item 10: the casing of the HUD's monitor. The monitors show their messages on its back, its
// two screens and its snow, and find them here.
class CLayoutItemMonitor : public CLayoutItemBase {
 public:
  enum : size_t { kFront = 0, kBack = 1, kScreen1 = 2, kScreen2 = 3, kSnow = 4, kFollowers = 5 };
  static constexpr uint32_t kSnowMs = 50;

  ~CLayoutItemMonitor() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  CSprite* GetFollower(size_t which) const;

 private:
  std::array<uint32_t, kFollowers> m_Followers{};
  uint32_t m_nSnowCountdown = 0;
};
