#pragma once

#include <cstdint>
#include <string>

#include "foundation/object/ZanObject.h"
#include "presentation/controller/SpriteController.h"

class CLayoutItemTweenPowerup;

// One row of the powerup shop: an icon that pulses on a purchase, a shimmering fade picture,
// the price and number owned painted into the panel, and the buy button.
class CLitPow : public CZanObject {
 public:
  static constexpr uint32_t kPulseMs = 200;
  static constexpr float kPulseScale = 1.5f;
  static constexpr size_t kTextBytes = 128;

  CLitPow() = default;
  CLitPow(const CLitPow&) = delete;
  CLitPow& operator=(const CLitPow&) = delete;
  // Takes the button out of the GUI container and deletes both sprites.
  ~CLitPow() override;

  bool Init(CLayoutItemTweenPowerup* shop, int32_t kind, int32_t row, int32_t command,
            uint32_t colour);
  void Update();
  // The purchase pulse; false while the last one still grows.
  bool Bump();
  // Shimmers once through the fade set after the delay.
  void StartShimmer(uint32_t delayMs);
  bool IsShimmering() const { return m_Fade.m_bFrames; }
  // The text "ZNS_TWEEN_PURCHASE_POWERUP_FORMAT" with Cost and Count, cut between characters.
  static std::string FormatText(int32_t cost, int32_t count);

  int32_t m_nKind = 0;
  int32_t m_nRow = 0;
  uint32_t m_nColour = 0;
  bool m_bRedraw = false;
  bool m_bHidden = false;
  int32_t m_nButtonX = 0;
  int32_t m_nButtonY = 0;
  int32_t m_nCommand = 0;
  uint32_t m_nFadeSprite = 0;
  uint32_t m_nIconSprite = 0;
  CSpriteController m_Fade;
  CSpriteController m_Icon;

 private:
  void DrawText();

  CLayoutItemTweenPowerup* m_pOwner = nullptr;
};
