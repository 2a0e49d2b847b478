#pragma once

#include "presentation/controller/SpriteController.h"
#include "presentation/hud/LayoutItemButton.h"

// Item 8: the button that sends the active ship off, glowing once the shipping goal is met.
class CLayoutItemLaunch : public CLayoutItemButton {
 public:
  static constexpr uint32_t kGlowFadeMs = 750;

  ~CLayoutItemLaunch() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  const CSpriteController& GetGlow() const { return m_Glow; }

 private:
  uint32_t m_nGlowSprite = 0;
  CSpriteController m_Glow;
};
