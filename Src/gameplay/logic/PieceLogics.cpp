/*
 * Per-frame logics for the sprites of pieces, the belt glint, the colour-group bonus and dropped
 * pieces. PieceLogicTable pairs them with their names, and CreatePieceDropSprite makes its sprite
 * through such a name. A logic is a small state machine: state 0 sets the sprite up, later calls
 * advance it by g_dwGameTime or leave it to a shared tween, and the deleting state gets it flagged
 * for removal. Progress lives in the sprite and its logic's data slots. The piece logic differs in
 * that it copies its piece's values on each call.
 */
#include "gameplay/logic/PieceLogics.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "app/gui/ZanInterpolate.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/MultiSprite.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/piece/PieceMgr.h"

namespace {

constexpr int32_t kStateRunning = 15;
constexpr int32_t kStateWaiting = 16;
constexpr int32_t kStateFadingOut = 17;
// Both ends are inclusive. PieceDropLogic uses this range to tell a running tween from its own
// state 0.
constexpr int32_t kFirstTweenState = 29701;
constexpr int32_t kLastTweenState = 29714;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;
constexpr float kTurnStep = 0.25f;
constexpr int32_t kBeltClipLeft = 38;
constexpr RECT kPieceClip{kKelUnset, 0, 986, 767};
constexpr int32_t kGlintY = 719;
constexpr int32_t kDropBehindLayer = 95;
constexpr uint32_t kDropBehindAfterMs = 600;
constexpr uint32_t kNumberRiseMs = 950;
constexpr int32_t kNumberRise = 65;
constexpr uint32_t kNumberShownFlag = 0x1;
constexpr uint32_t kNumberHideAllFlag = 0x4;

// Logic data slots.
constexpr int kSlotStart = 0;
constexpr int kSlotEnd = 1;
constexpr int kSlotX0 = 2;
constexpr int kSlotY0 = 3;
constexpr int kSlotX1 = 4;
constexpr int kSlotY1 = 5;
constexpr int kSlotSpin = 6;

CSprite* SpriteOf(CDynamic* dynamic) { return static_cast<CSprite*>(dynamic); }

void Remove(CDynamic* dynamic) { dynamic->m_dwKelFlags |= CDynamic::kDeleteMe; }

void SetHidden(CDynamic* dynamic, bool hidden) {
  dynamic->m_dwVisualFlags = hidden ? (dynamic->m_dwVisualFlags | CVisual::kHidden)
                                    : (dynamic->m_dwVisualFlags & ~CVisual::kHidden);
}

// A sprite told to go is flagged for deletion; true when that was the order.
bool RemoveWhenTold(CDynamic* dynamic) {
  if (dynamic->m_pLogic->m_nState != CLogic::kStateDeleting) {
    return false;
  }
  Remove(dynamic);
  return true;
}

// True while the logic has nothing else to do this frame: it was told to go, or a shared tween
// ran its step.
bool Busy(CDynamic* dynamic) {
  // The order matters: a sprite told to go is flagged and its tween is not stepped again.
  return RemoveWhenTold(dynamic) || g_GameplayLinks.tweens->TweenUpdate(SpriteOf(dynamic));
}

bool IsTweenState(int32_t state) { return state >= kFirstTweenState && state <= kLastTweenState; }

// Signed, to match the int32_t data slots that times are stored in and compared with.
int32_t Now() { return static_cast<int32_t>(g_dwGameTime); }

// The angle one frame further along the clockwise turn to the rotation's angle.
float TurnToward(float current, int32_t rotation) {
  float target = static_cast<float>(std::clamp(rotation, 0, 3)) * kQuarterTurn;
  if (current == target) {
    return current;
  }
  // The angle only ever grows, so a target behind the current angle is moved one full turn ahead.
  // From rotation 3 (4.71) to 0 the target becomes 6.28, not a turn back through 3.14.
  if (current > target) {
    target += kTwoPi;
  }
  // The min stops the last step on the target: a quarter turn of 1.57 takes six steps of 0.25 and
  // a shorter seventh. A turn to rotation 0 comes to rest at 6.28, which the test below leaves
  // alone; the next turn wraps from there, 6.53 becoming 0.25.
  float angle = std::min(current + kTurnStep, target);
  if (angle > kTwoPi) {
    angle -= kTwoPi;
  }
  return angle;
}

}  // namespace

int PieceInstLogic(CDynamic* dynamic) {
  CLogic* logic = dynamic->m_pLogic;
  // Looked up by id on each call instead of keeping a pointer, so the sprite removes itself once
  // its piece is gone.
  const CPieceInst* piece = g_PieceMgr.FindPieceInst(static_cast<int32_t>(logic->m_nUser));
  if (piece == nullptr || logic->m_nState == CLogic::kStateDeleting) {
    Remove(dynamic);
    return 1;
  }
  if (logic->m_nState == 0) {
    dynamic->m_rcClip = kPieceClip;
    logic->m_nState = kStateRunning;
  }
  dynamic->m_fRotation = TurnToward(dynamic->m_fRotation, piece->m_nRotation);
  // Only the left edge changes after set-up. It must be cleared again off the belt, or a piece
  // taken from there would stay cut at x 38.
  dynamic->m_rcClip.left = g_PieceBeltMgr.IsOnBelt(piece) ? kBeltClipLeft : kKelUnset;
  dynamic->m_nX = PixelOf(piece->m_fX + 0.5f);
  dynamic->m_nY = PixelOf(piece->m_fY + 0.5f);
  if (piece->m_nDepth != dynamic->m_nLayer) {
    dynamic->SetLayer(piece->m_nDepth);
  }
  SpriteOf(dynamic)->SetImageSet(piece->GetImageSet(), 0);
  SetHidden(dynamic, !piece->m_bShown);
  const float scale = g_PieceGrabber.GetPulseScaleFor(*piece);
  dynamic->m_fScaleX = scale;
  dynamic->m_fScaleY = scale;
  return 1;
}

int PieceBeltPulseLogic(CDynamic* dynamic) {
  CSprite* sprite = SpriteOf(dynamic);
  CLogic* logic = dynamic->m_pLogic;
  if (Busy(dynamic)) {
    return 1;
  }
  if (logic->m_nState == 0) {
    sprite->SetImageSetByNameFirst("GAME_BELT_PULSE");
    SetHidden(dynamic, true);
    dynamic->m_nX = 1024;
    dynamic->m_nY = kGlintY;
    dynamic->m_rcClip = RECT{kBeltClipLeft, 0, 986, 767};
    logic->m_nState = kStateWaiting;
  }
  // Reached in the same call as the set-up, and again after a pass, because the move names this
  // state as its next one. That loop keeps the glint going: a wait of 2000 to 5000 ms, then a
  // slide of 1000 to 1800 ms.
  if (logic->m_nState == kStateWaiting) {
    SetHidden(dynamic, true);
    const uint32_t start = g_dwGameTime + static_cast<uint32_t>(ZanRand() % 3001 + 2000);
    const uint32_t duration = static_cast<uint32_t>(ZanRand() % 801 + 1000);
    g_GameplayLinks.tweens->TweenStartMove(sprite, duration, start, 1024, dynamic->m_nY, 0,
                                           dynamic->m_nY, kStateWaiting);
  }
  return 1;
}

int PieceUnitColorBonusLogic(CDynamic* dynamic) {
  CSprite* sprite = SpriteOf(dynamic);
  CLogic* logic = dynamic->m_pLogic;
  int32_t* data = logic->m_aData;
  if (RemoveWhenTold(dynamic)) {
    return 1;
  }
  if (logic->m_nState == 0) {
    sprite->SetImageSetByName("GAME_PARTICLES_STARS", static_cast<int32_t>(logic->m_nUser));
    SetHidden(dynamic, true);
    const int32_t delay = ZanRand() % 301 + 100;
    data[kSlotSpin] = ZanRand() & 1;
    // The start lies 200 to 500 ms ahead, so stars made together do not burst in step.
    data[kSlotStart] = Now() + 100 + delay;
    data[kSlotEnd] = data[kSlotStart] + 1000;
    data[kSlotX0] = dynamic->m_nX;
    data[kSlotY0] = dynamic->m_nY;
    // The star drifts at most 32 pixels from its origin on either axis.
    data[kSlotX1] = dynamic->m_nX + ZanRand() % 65 - 32;
    data[kSlotY1] = dynamic->m_nY + ZanRand() % 65 - 32;
    logic->m_nState = kStateRunning;
    return 1;
  }
  const int32_t now = Now();
  if (now >= data[kSlotEnd]) {
    Remove(dynamic);
    return 1;
  }
  // Until the start time the clamped values hold at their first ones, so from its second call the
  // star shows at scale 0.05. Halfway, 500 ms in, the scale is 0.425, the transparency 159 and the
  // angle 2.5 in the chosen sense.
  const auto start = static_cast<float>(data[kSlotStart]);
  const auto end = static_cast<float>(data[kSlotEnd]);
  const auto at = static_cast<float>(now);
  const float sense = data[kSlotSpin] == 1 ? -1.0f : 1.0f;
  SetHidden(dynamic, false);
  dynamic->m_dwVisualFlags |= CVisual::kTransparent;
  dynamic->m_nTransparency = static_cast<uint8_t>(LerpClamped(start, end, 64.0f, 255.0f, at));
  dynamic->m_fScaleX = LerpClamped(start, end, 0.05f, 0.8f, at);
  dynamic->m_fScaleY = dynamic->m_fScaleX;
  dynamic->m_fRotation = sense * LerpClamped(start, end, 1.0f, 4.0f, at);
  dynamic->m_nX =
      Zan_InterpolateOverTime(now, data[kSlotStart], data[kSlotX0], data[kSlotEnd], data[kSlotX1]);
  dynamic->m_nY =
      Zan_InterpolateOverTime(now, data[kSlotStart], data[kSlotY0], data[kSlotEnd], data[kSlotY1]);
  return 1;
}

int PieceUnitColorGlowLogic(CDynamic* dynamic) {
  CSprite* sprite = SpriteOf(dynamic);
  CLogic* logic = dynamic->m_pLogic;
  // While a fade runs, the states below are not looked at; the fade's next state then picks the
  // branch.
  if (Busy(dynamic)) {
    return 1;
  }
  if (logic->m_nState == 0) {
    sprite->SetImageSetByName("GAME_PARTICLES_SQUARES", static_cast<int32_t>(logic->m_nUser));
    SetHidden(dynamic, true);
    g_GameplayLinks.tweens->TweenStartFadeIn(sprite, 150, kStateFadingOut, 0);
  } else if (logic->m_nState == kStateFadingOut) {
    g_GameplayLinks.tweens->TweenStartFadeOut(sprite, 600, g_dwGameTime, CLogic::kStateDeleting, 0);
  }
  // Catches a fade-out that ended at once, as it does with no presentation bound, so the sprite
  // goes in this call.
  RemoveWhenTold(dynamic);
  return 1;
}

int PieceCargoSpriteNumLogic(CDynamic* dynamic) {
  CSprite* sprite = SpriteOf(dynamic);
  CLogic* logic = dynamic->m_pLogic;
  int32_t* data = logic->m_aData;
  if (RemoveWhenTold(dynamic)) {
    return 1;
  }
  if (logic->m_nState == 0) {
    g_GameplayLinks.numbers->SetNumberFlags(sprite, kNumberShownFlag, 0);
    // The start slot must be filled before the first call, and set-up leaves it alone. A start of
    // 1000 gives an end of 1950; a number whose end has already passed is removed on its first
    // call.
    data[kSlotEnd] = data[kCargoNumberStartSlot] + static_cast<int32_t>(kNumberRiseMs);
    data[kSlotY0] = dynamic->m_nY;
    data[kSlotY1] = dynamic->m_nY - kNumberRise;
    logic->m_nState = kStateRunning;
  }
  const int32_t now = Now();
  const int32_t start = data[kCargoNumberStartSlot];
  if (now >= data[kSlotEnd]) {
    Remove(dynamic);
    return 1;
  }
  // Before the start time the number keeps its place and alpha, yet is still refreshed and its
  // child logics still run.
  if (now >= start) {
    g_GameplayLinks.numbers->SetNumberFlags(sprite, 0, kNumberHideAllFlag);
    g_GameplayLinks.numbers->SetDigitAlpha(
        sprite, Zan_InterpolateOverTime(now, start, 0, data[kSlotEnd], 255));
    dynamic->m_nY =
        Zan_InterpolateOverTime(now, start, data[kSlotY0], data[kSlotEnd], data[kSlotY1]);
  }
  g_GameplayLinks.numbers->Refresh(sprite);
  if (dynamic->TypeId() == CKelObj::kTypeMultiSprite) {
    static_cast<CMultiSprite*>(dynamic)->RunChildLogics();
  }
  return 1;
}

int PieceDropLogic(CDynamic* dynamic) {
  CSprite* sprite = SpriteOf(dynamic);
  CLogic* logic = dynamic->m_pLogic;
  int32_t* data = logic->m_aData;
  if (RemoveWhenTold(dynamic)) {
    return 1;
  }
  // Tested before the tween update, which returns early while the tween runs. After 600 ms the
  // piece passes from its creation layer to layer 95; the layer test makes that happen once.
  if (IsTweenState(logic->m_nState) &&
      g_dwGameTime - static_cast<uint32_t>(data[kSlotStart]) > kDropBehindAfterMs &&
      dynamic->m_nLayer != kDropBehindLayer) {
    dynamic->SetLayer(kDropBehindLayer);
  }
  if (g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  if (logic->m_nState == 0) {
    // The spin rate is 0.005 to 0.01, in either direction with equal chance.
    float spin = static_cast<float>(ZanRand() % 51 + 50) / 10000.0f;
    if (ZanRand() % 100 < 50) {
      spin = -spin;
    }
    // Each axis picks the side the piece is already on, so it flies to the nearest corner. From
    // (600, 300) the target is x 950 to 1075 and y -50 to 150.
    const int32_t x = dynamic->m_nX >= 512 ? ZanRand() % 126 + 950 : ZanRand() % 201 - 50;
    const int32_t y = dynamic->m_nY >= 384 ? ZanRand() % 126 + 700 : ZanRand() % 201 - 50;
    // The layer change above measures its 600 ms from this time.
    data[kSlotStart] = Now();
    g_GameplayLinks.tweens->TweenStartZoomFadeSpinMove(sprite, x, y, 1.0f, 0.05f, spin);
  }
  RemoveWhenTold(dynamic);
  return 1;
}

std::span<const PieceLogicEntry> PieceLogicTable() {
  // Static, so the returned span stays valid after the call.
  static constexpr std::array<PieceLogicEntry, 6> kTable = {{
      {kPieceInstLogicName, &PieceInstLogic},
      {kPieceBeltPulseLogicName, &PieceBeltPulseLogic},
      {kPieceUnitColorBonusLogicName, &PieceUnitColorBonusLogic},
      {kPieceUnitColorGlowLogicName, &PieceUnitColorGlowLogic},
      {kPieceCargoSpriteNumLogicName, &PieceCargoSpriteNumLogic},
      {kPieceDropLogicName, &PieceDropLogic},
  }};
  return kTable;
}

CSprite* CreatePieceDropSprite(const CPieceInst& piece) {
  if (g_ZanKel.m_pDynamicMgr == nullptr) {
    return nullptr;
  }
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
      kPieceDropLogicName, kPieceDropSpriteId, PixelOf(piece.m_fX), PixelOf(piece.m_fY),
      kPieceDropLayer);
  // Without a logic nothing would move or remove the sprite, so the caller gets null as it does
  // when none was made.
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return nullptr;
  }
  sprite->SetImageSet(piece.GetImageSet(), 0);
  // Takes the piece's final angle at once, even if its own sprite was still turning. The clamp
  // matches TurnToward.
  sprite->m_fRotation = static_cast<float>(std::clamp(piece.m_nRotation, 0, 3)) * kQuarterTurn;
  // Image and angle are set before this first call, which picks the target corner and starts the
  // tween without waiting a frame.
  sprite->m_pLogic->Call(sprite);
  return sprite;
}
