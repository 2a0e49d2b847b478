/*
 * Steps a carrier dynamic through waiting, fading in, holding, fading out and removal, while the
 * digits on screen belong to a second dynamic held by the play state. The tweens are started on
 * the carrier, and its transparency is copied to the digits while one is under way. A run with a
 * tween in progress returns before the state switch, so the states move on between tweens.
 */
#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/logic/ShipLogics.h"

namespace {

constexpr int32_t kStateFadeIn = 5;
constexpr int32_t kStateShown = 15;
constexpr int32_t kStateFadeOut = 90007;
constexpr int32_t kStateRemove = 29;
constexpr const char* kFanfare = "GAME_FANFARE_LEVELPREPASS";

// The carrier's transparency as the eye sees it: hidden is fully transparent, alpha off opaque.
int32_t SeenTransparency(const CDynamic& carrier) {
  if (carrier.IsHidden()) {
    return 255;
  }
  return (carrier.m_dwVisualFlags & CVisual::kTransparent) != 0 ? carrier.m_nTransparency : 0;
}

}  // namespace

int ShipFullNumLogic(CDynamic* dynamic) {
  CLogic* logic = dynamic->m_pLogic;
  // Without a number in the play state the carrier has nothing left to drive, so it goes at once,
  // whatever its state.
  if (!g_GameplayLinks.playSigns->HasShipFullNum()) {
    dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
    return 0;
  }
  CDynamic* number = g_GameplayLinks.playSigns->GetShipFullNum();
  const bool tweening = g_GameplayLinks.tweens->TweenUpdate(dynamic);
  if (tweening) {
    g_GameplayLinks.numbers->SetDigitAlpha(number, SeenTransparency(*dynamic));
  }
  g_GameplayLinks.numbers->Refresh(number);
  if (tweening) {
    return 0;
  }
  const bool quick = logic->m_aData[kShipFullQuickSlot] != 0;
  switch (logic->m_nState) {
    case 0:
      dynamic->m_dwVisualFlags |= CVisual::kHidden;
      // The figures of a whole pass add up to 200 + 250 + 1000 + 500 = 1950 when quick and 350 +
      // 500 + 1250 + 1000 = 3100 otherwise.
      logic->m_nDelay = quick ? 200 : 350;
      logic->m_nState = kStateFadeIn;
      break;
    case kStateFadeIn:
      // No line here assigns kStateShown or kStateRemove; they are handed to the tweens as the
      // states to go on with.
      g_GameplayLinks.tweens->TweenStartFadeIn(dynamic, quick ? 250 : 500, kStateShown, 0);
      if (logic->m_aData[kShipFullFanfareSlot] != 0) {
        PlayCue(kFanfare);
      }
      break;
    case kStateShown:
      logic->m_nDelay = quick ? 1000 : 1250;
      logic->m_nState = kStateFadeOut;
      break;
    case kStateFadeOut:
      g_GameplayLinks.tweens->TweenStartFadeOut(dynamic, quick ? 500 : 1000, g_dwGameTime,
                                                kStateRemove, 0);
      break;
    case kStateRemove:
      dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
      if (number != nullptr) {
        number->m_dwKelFlags |= CDynamic::kDeleteMe;
      }
      g_GameplayLinks.playSigns->ClearShipFullNum();
      break;
    default:
      break;
  }
  return 0;
}
