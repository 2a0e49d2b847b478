/*
 * Steps the three logo sprites, which the logo screen creates by logic name. In state 0 a logic
 * places its sprite and gives it its picture; later calls animate it. The ball and star move
 * themselves to kStateRest and set the delay before their next step, while the address picture
 * leaves its fade to the tween code.
 */
#include "shell/logo/LogoLogics.h"

#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/links/GameplayLinks.h"

namespace {

constexpr int32_t kStateRest = 15;
constexpr int32_t kBallFrames = 4;
constexpr uint32_t kBallWaitMs = 20;
constexpr uint32_t kUrlFadeMs = 1100;
// The star's data slots: its step count and where it is in its frame cycle.
constexpr int kStarSteps = 0;
constexpr int kStarCycle = 1;
constexpr int32_t kStarCycleFrames[] = {2, 1, 3, 0};

// Both the set and the current frame's image must exist before the ball starts drawing random
// frames.
bool ShowsImage(const CSprite* sprite) {
  return sprite->m_pImageSet != nullptr &&
         sprite->m_pImageSet->GetImage(sprite->m_nFrame) != nullptr;
}

void Place(CSprite* sprite, int32_t x, int32_t y) {
  sprite->m_nX = x;
  sprite->m_nY = y;
}

int32_t DrawBallFrame(int32_t shown) {
  int32_t frame = 1 + ZanRand() % kBallFrames;
  // Two redraws at most make a repeated frame less likely without risking an endless loop, so a
  // repeat can still happen. A draw of 7 gives 1 + 7 % 4 = frame 4.
  for (int retry = 0; retry < 2 && frame == shown; ++retry) {
    frame = 1 + ZanRand() % kBallFrames;
  }
  return frame;
}

}  // namespace

int LogoBallLogic(CDynamic* dynamic) {
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return 0;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    Place(sprite, 609, 398);
    sprite->SetImageSetByName("LOGO_BALL", 5);
    logic->m_nState = kStateRest;
  } else if (logic->m_nState == kStateRest && ShowsImage(sprite)) {
    sprite->SetFrame(DrawBallFrame(sprite->m_nFrame));
  }
  logic->m_nDelay = kBallWaitMs;
  return 1;
}

int LogoStarLogic(CDynamic* dynamic) {
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return 0;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    Place(sprite, 392, 285);
    sprite->SetImageSetByName("LOGO_STAR", 0);
    logic->m_aData[kStarSteps] = 0;
    logic->m_aData[kStarCycle] = 0;
    logic->m_nState = kStateRest;
    logic->m_nDelay = 0;
  } else if (logic->m_nState == kStateRest) {
    const int32_t steps = ++logic->m_aData[kStarSteps];
    int32_t& cycle = logic->m_aData[kStarCycle];
    sprite->SetFrame(kStarCycleFrames[cycle]);
    cycle = (cycle + 1) % 4;
    // The delay equals the step count, so the flicker slows down: the first step shows frame 2 and
    // waits 1, the second shows frame 1 and waits 2, and the fifth is back at frame 2 and waits 5.
    logic->m_nDelay = static_cast<uint32_t>(steps);
  }
  return 1;
}

int LogoUrlLogic(CDynamic* dynamic) {
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return 0;
  }
  // The tween goes first: while it answers true, the set-up below is not reached.
  if (g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  if (sprite->m_pLogic->m_nState == 0) {
    Place(sprite, 512, 516);
    sprite->SetImageSetByName("LOGO_URL", 1);
    sprite->m_dwVisualFlags |= CVisual::kHidden;
    g_GameplayLinks.tweens->TweenStartFadeIn(sprite, kUrlFadeMs, kStateRest, 0);
  }
  return 1;
}
