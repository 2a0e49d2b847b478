#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/object/ZanObject.h"

class CSprite;

// Drives one sprite, held by its brand serial, through linear tweens of scale, rotation and
// transparency and through timed frame stepping, all counted in frame time. Owners embed it,
// step it once a frame and save it with themselves; the sprite takes the values every step.
class CSpriteController : public CZanObject {
public:
  static constexpr size_t kBlockSize = 76;

  ZAN_DECLARE_CLASS_NAME();

  // Serial 0 does nothing. When the sprite exists the controller starts afresh, hidden as the
  // sprite is.
  void Attach(uint32_t serial);
  void SetScale(float from, float to, uint32_t ms);
  // True once the scale tween has reached its end (which stops it) or none runs.
  bool IsScaleDone();
  uint32_t SetAlpha(float from, float to, uint32_t ms);
  bool IsAlphaDone() const { return m_fTransparency == m_fAlphaTarget; }
  // One frame of g_dwFrameTime, then Apply.
  void Update();
  // The values into the sprite; nothing when it is gone.
  void Apply();

  // The 76-byte block; null when it does not fit before end.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Null, the controller unchanged, for a null pointer, a detached controller, a short block or
  // a damaged one (a non-finite number, a transparency outside 0..255, a scale range upside
  // down, a fade off its target that cannot reach it).
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  // The same block's values checked and taken alike, attached or not: for an owner whose sprite
  // is missing, so that what it saved reads back.
  const uint8_t* LoadValues(const uint8_t* ptr, const uint8_t* end);

  CSprite* FindSprite() const;

  uint32_t m_nSprite = 0;
  bool m_bHidden = false;
  uint32_t m_nDelay = 0;
  float m_fScale = 1.0f;
  float m_fScaleRate = 0;
  float m_fScaleMin = 0.00001f;
  float m_fScaleMax = 100.0f;
  float m_fAngle = 0;
  float m_fRotationRate = 0;
  float m_fTransparency = 0;
  float m_fAlphaRate = 0;
  float m_fAlphaStart = 0;
  float m_fAlphaTarget = 0;
  bool m_bFrames = false;
  float m_fReverse = 0;
  bool m_bLoop = false;
  bool m_bRewind = false;
  uint32_t m_nFrameInterval = 0;
  uint32_t m_nFrameCountdown = 0;
  uint32_t m_nFrameDelay = 0;

private:
  void StepTweens(uint32_t dt);
  void StepFrames(uint32_t dt);
  void StepFrame(CSprite* sprite);
};
