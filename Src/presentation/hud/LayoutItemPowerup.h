#pragma once

#include "presentation/hud/LayoutItemButton.h"

// Items 4, 5 and 6: the button that fires a powerup kind (1 SINGLE, 2 TIME, 3 PROFIT), the
// number owned and, for PROFIT, the countdown of its running effect.
class CLayoutItemPowerup : public CLayoutItemButton {
 public:
  static constexpr int32_t kCountdownFrames = 60;

  CLayoutItemPowerup(int32_t kind, const char* setName, int32_t commandId)
      : m_nKind(kind), m_sSetName(setName), m_nPowerupCommand(commandId) {}
  ~CLayoutItemPowerup() override;

  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  bool CreatePowerup(int32_t id, const CZanInfo& info, const char* name, int32_t kind,
                     const char* setName, int32_t commandId);
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  int32_t GetKind() const { return m_nKind; }

 private:
  // Whether the active ship could take the powerup now.
  bool CanUse(int32_t count, int32_t remaining) const;

  int32_t m_nKind = 0;
  const char* m_sSetName = nullptr;
  int32_t m_nPowerupCommand = 0;
  uint32_t m_nCount = 0;
  int32_t m_nCountX = 0;
  int32_t m_nCountY = 0;
  uint32_t m_nCountdown = 0;
};

// The countdown frame of an effect of duration s with remaining ms left: 1 at its start, 60 at
// its end.
int32_t PowerupCountdownFrame(int32_t durationSeconds, int32_t remainingMs);
