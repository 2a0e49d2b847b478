/*
 * Runs the tweens and the image stepping of one sprite that it knows only by serial. An owner
 * attaches a serial, sets up scale, fade or frames, and calls Update once a frame; Update advances
 * the controller's own values and Apply copies them into the sprite. The sprite is looked up each
 * time, so its disappearance stops the output but not the tweens. Save and LoadValues share one
 * fixed field order and must be changed together.
 */
#include "presentation/controller/SpriteController.h"

#include <algorithm>
#include <cmath>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"

ZAN_DEFINE_CLASS_NAME(CSpriteController, "CSpriteController")

namespace {

// Stops at 0 instead of wrapping: 10 less 16 gives 0, not a huge unsigned number.
uint32_t CountDown(uint32_t value, uint32_t dt) { return value > dt ? value - dt : 0; }

bool IsTransparency(float value) { return value >= 0.0f && value <= 255.0f; }

// A fade off its target only ends when it runs towards it: without a rate, or with its start on
// its target, it stands still, and an owner waiting for it would wait for ever.
bool FadeCanEnd(float transparency, float rate, float start, float target) {
  // The rate must not be negative because it is a magnitude; StepTweens takes the direction from
  // start and target.
  return rate >= 0.0f && (transparency == target || (rate > 0.0f && start != target));
}

// The reverse flag is saved truncated to an integer, but never as 0 while it steps backwards:
// a fraction or a value without an integer would otherwise come back as forwards.
int32_t ReverseWord(float reverse) {
  if (reverse == 0) {
    return 0;
  }
  if (!std::isfinite(reverse) || std::fabs(reverse) < 1.0f) {
    return 1;
  }
  // The upper bound is the largest float below 2 to the 31st. INT32_MAX itself would round up as a
  // float and overflow the cast.
  return static_cast<int32_t>(std::clamp(reverse, -2147483648.0f, 2147483520.0f));
}

// A step of a frame that leaves the value where it was is below the float's precision there (a
// fade from a hair's breadth off its end): the tween would never finish, so it lands on its end.
float Landed(float before, float moved, float end, uint32_t dt) {
  // A step of 0 ms is exempt, since there an unmoved value is expected and must not jump to the
  // end.
  return dt > 0 && moved == before ? end : moved;
}

}  // namespace

CSprite* CSpriteController::FindSprite() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  return m_nSprite != 0 && dynamics != nullptr ? dynamics->FindSpriteByBrand(m_nSprite) : nullptr;
}

// The serial is stored first because FindSprite reads it. If the sprite is not found, the new
// serial stays but the tween values are left as they were.
void CSpriteController::Attach(uint32_t serial) {
  if (serial == 0) {
    return;
  }
  m_nSprite = serial;
  CSprite* sprite = FindSprite();
  if (sprite == nullptr) {
    return;
  }
  m_nDelay = 0;
  m_fScale = 1.0f;
  m_fScaleRate = 0;
  m_fScaleMin = 0.00001f;
  m_fScaleMax = 100.0f;
  m_fAngle = m_fRotationRate = 0;
  m_fTransparency = m_fAlphaRate = m_fAlphaStart = m_fAlphaTarget = 0;
  m_bFrames = m_bLoop = m_bRewind = false;
  m_fReverse = 0;
  m_nFrameInterval = m_nFrameCountdown = m_nFrameDelay = 0;
  m_bHidden = sprite->IsHidden();
}

// From 1.0 to 0.5 in 250 ms gives a rate of -0.002 per ms and a range of 0.5 to 1.0. A time of 0
// counts as 1 ms to avoid dividing by zero.
void CSpriteController::SetScale(float from, float to, uint32_t ms) {
  const float span = static_cast<float>(std::max<uint32_t>(ms, 1));
  m_fScale = from;
  m_fScaleRate = std::fabs(to - from) / span * (from > to ? -1.0f : 1.0f);
  m_fScaleMin = std::min(from, to);
  m_fScaleMax = std::max(from, to);
}

// This query also changes state: at the end it zeroes the rate, so StepTweens leaves the scale
// alone from then on.
bool CSpriteController::IsScaleDone() {
  if (m_fScaleRate == 0) {
    return true;
  }
  if ((m_fScaleRate > 0 && m_fScale >= m_fScaleMax) ||
      (m_fScaleRate < 0 && m_fScale <= m_fScaleMin)) {
    m_fScaleRate = 0;
    return true;
  }
  return false;
}

uint32_t CSpriteController::SetAlpha(float from, float to, uint32_t ms) {
  m_fTransparency = m_fAlphaStart = from;
  m_fAlphaTarget = to;
  // From 0 to 255 in 510 ms gives 0.5 per ms; a fade the other way has the same positive rate.
  m_fAlphaRate = std::fabs(from - to) / static_cast<float>(std::max<uint32_t>(ms, 1));
  return ms;
}

void CSpriteController::StepTweens(uint32_t dt) {
  const float step = static_cast<float>(dt);
  if (m_fScaleRate != 0) {
    const float end = m_fScaleRate > 0 ? m_fScaleMax : m_fScaleMin;
    const float moved = std::clamp(m_fScale + m_fScaleRate * step, m_fScaleMin, m_fScaleMax);
    m_fScale = Landed(m_fScale, moved, end, dt);
  }
  if (m_fRotationRate != 0) {
    m_fAngle += m_fRotationRate * step;
  }
  if (m_fAlphaRate != 0 && m_fAlphaTarget != m_fAlphaStart) {
    // The min and max yield the target itself on arrival, which is why IsAlphaDone can compare
    // floats for equality.
    const float moved = m_fAlphaTarget > m_fAlphaStart
                            ? std::min(m_fTransparency + m_fAlphaRate * step, m_fAlphaTarget)
                            : std::max(m_fTransparency - m_fAlphaRate * step, m_fAlphaTarget);
    m_fTransparency = Landed(m_fTransparency, moved, m_fAlphaTarget, dt);
  }
}

// The caller guarantees an image set. At the last image in the running direction it loops, or else
// stops, going to the first image beforehand if rewinding is on.
void CSpriteController::StepFrame(CSprite* sprite) {
  CImageSet* set = sprite->m_pImageSet;
  const bool forwards = m_fReverse == 0;
  if (forwards ? sprite->m_nFrame < set->m_nMaxIndex : sprite->m_nFrame > set->m_nMinIndex) {
    forwards ? sprite->NextFrame() : sprite->PrevFrame();
  } else if (m_bLoop) {
    forwards ? sprite->FirstFrame() : sprite->LastFrame();
  } else {
    if (m_bRewind) {
      sprite->FirstFrame();
    }
    m_bFrames = false;
  }
}

// The delay runs out before the countdown starts. Time left over is dropped: with 14 ms to go and
// a 16 ms frame, the image steps once and a full interval begins.
void CSpriteController::StepFrames(uint32_t dt) {
  if (m_nFrameDelay > 0) {
    m_nFrameDelay = CountDown(m_nFrameDelay, dt);
  } else if (m_nFrameCountdown > dt) {
    m_nFrameCountdown -= dt;
  } else {
    m_nFrameCountdown = m_nFrameInterval;
    CSprite* sprite = FindSprite();
    if (sprite != nullptr && sprite->m_pImageSet != nullptr) {
      StepFrame(sprite);
    }
  }
}

// The frame that uses up the delay moves nothing yet. Apply runs even during the delay, so the
// sprite already shows the starting values.
void CSpriteController::Update() {
  const uint32_t dt = g_dwFrameTime;
  if (m_nDelay > 0) {
    m_nDelay = CountDown(m_nDelay, dt);
  } else {
    StepTweens(dt);
    if (m_bFrames) {
      StepFrames(dt);
    }
  }
  Apply();
}

void CSpriteController::Apply() {
  CSprite* sprite = FindSprite();
  if (sprite == nullptr) {
    return;
  }
  sprite->m_fScaleX = sprite->m_fScaleY = m_fScale;
  sprite->m_fRotation = m_fAngle;
  // NaN is handled apart because clamp would let it through and casting it to an integer is
  // undefined.
  const float clamped =
      std::isnan(m_fTransparency) ? 0.0f : std::clamp(m_fTransparency, 0.0f, 255.0f);
  const auto t = static_cast<int32_t>(clamped + 0.5f);
  if (t != 0) {
    sprite->m_dwVisualFlags |= CVisual::kTransparent;
    sprite->m_nTransparency = static_cast<uint8_t>(t);
  } else {
    sprite->m_dwVisualFlags &= ~CVisual::kTransparent;
  }
  // A rounded transparency of 255 is invisible, so the sprite is hidden outright; 254.6 already
  // counts as 255.
  const bool shown = !m_bHidden && t != 255;
  sprite->m_dwVisualFlags = shown ? (sprite->m_dwVisualFlags & ~CVisual::kHidden)
                                  : (sprite->m_dwVisualFlags | CVisual::kHidden);
}

// Ten floats and nine integers of 4 bytes make up the 76. The sprite's serial is not among them,
// so the owner has to attach again before Load.
uint8_t* CSpriteController::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  for (float value : {m_fScaleRate, m_fScaleMin, m_fScaleMax, m_fRotationRate, m_fAlphaRate,
                      m_fScale, m_fAngle, m_fTransparency, m_fAlphaStart, m_fAlphaTarget}) {
    out.Float(value);
  }
  out.Int(m_bHidden ? 1 : 0);
  out.Int(static_cast<int32_t>(m_nDelay));
  out.Int(m_bFrames ? 1 : 0);
  out.Int(ReverseWord(m_fReverse));
  out.Int(m_bLoop ? 1 : 0);
  out.Int(m_bRewind ? 1 : 0);
  for (uint32_t value : {m_nFrameInterval, m_nFrameCountdown, m_nFrameDelay}) {
    out.Int(static_cast<int32_t>(value));
  }
  return out.End();
}

const uint8_t* CSpriteController::Load(const uint8_t* ptr, const uint8_t* end) {
  return m_nSprite != 0 ? LoadValues(ptr, end) : nullptr;
}

const uint8_t* CSpriteController::LoadValues(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr) {
    return nullptr;
  }
  SaveReader in(ptr, end);
  // Everything is read into locals and checked before any member changes, so a rejected block
  // leaves the controller intact.
  float f[10];
  for (float& value : f) {
    value = in.Float();
  }
  int32_t n[9];
  for (int32_t& value : n) {
    value = in.Int();
  }
  const bool finite =
      std::all_of(std::begin(f), std::end(f), [](float v) { return std::isfinite(v); });
  if (!in.Ok() || !finite || f[1] > f[2] || !IsTransparency(f[7]) || !IsTransparency(f[8]) ||
      !IsTransparency(f[9]) || !FadeCanEnd(f[7], f[4], f[8], f[9])) {
    return nullptr;
  }
  m_fScaleRate = f[0];
  m_fScaleMin = f[1];
  m_fScaleMax = f[2];
  m_fRotationRate = f[3];
  m_fAlphaRate = f[4];
  m_fScale = f[5];
  m_fAngle = f[6];
  m_fTransparency = f[7];
  m_fAlphaStart = f[8];
  m_fAlphaTarget = f[9];
  m_bHidden = n[0] != 0;
  m_nDelay = static_cast<uint32_t>(n[1]);
  m_bFrames = n[2] != 0;
  // The size of the saved number is dropped, as StepFrame only asks whether it is zero.
  m_fReverse = n[3] != 0 ? 1.0f : 0.0f;
  m_bLoop = n[4] != 0;
  m_bRewind = n[5] != 0;
  m_nFrameInterval = static_cast<uint32_t>(n[6]);
  m_nFrameCountdown = static_cast<uint32_t>(n[7]);
  m_nFrameDelay = static_cast<uint32_t>(n[8]);
  return in.End();
}
