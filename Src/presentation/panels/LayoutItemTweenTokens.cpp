/*
 * Shows the player's token balance as a number that rolls toward the real value, with an animated
 * coin beside it. Create sets up the base class's number display and then the coin, which is kept
 * by serial and deleted in Term before the base tears down. GetValue takes the display's current
 * number and moves it one step nearer the balance.
 */
#include "presentation/panels/LayoutItemTweenTokens.h"

#include <algorithm>
#include <cstdlib>

#include "app/kel/AniMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/player/Player.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/number/SpriteNum.h"

namespace {

// The item's layer: between-level items lie above the darken overlay.
constexpr int32_t kLayer = 21100 + 1;

struct RollStep {
  int64_t upTo;
  int64_t step;
};

// Rows must stay in ascending order, since the first limit not below the distance wins: 25 gives
// step 1, 26 gives step 5.
constexpr RollStep kSteps[] = {{25, 1},    {100, 5},    {250, 10},    {500, 25},
                               {1000, 50}, {5000, 100}, {10000, 500}, {100000, 1000}};

int64_t StepFor(int64_t distance) {
  for (const RollStep& row : kSteps) {
    if (distance <= row.upTo) {
      return row.step;
    }
  }
  return 10000;
}

}  // namespace

int32_t CLayoutItemTweenTokens::RollToward(int32_t shown, int32_t target) {
  if (shown == target) {
    return target;
  }
  // Widened to 64 bits because the difference of two int32 values can overflow. From 0 to 130 the
  // distance is 130, so the step is 10 and the result 10.
  const int64_t distance = std::llabs(int64_t{target} - shown);
  const int64_t step = std::min(StepFor(distance), distance);
  return static_cast<int32_t>(target > shown ? shown + step : shown - step);
}

CLayoutItemTweenTokens::~CLayoutItemTweenTokens() {
  if (IsCreated() || m_nNumber != 0) {
    CLayoutItemTweenTokens::Term();
  }
}

bool CLayoutItemTweenTokens::Create(int32_t id, const CZanInfo& info, const char* name) {
  if (!CreateWithDisplay(id, info, name, {"GAME_NUMBERS_TWEENTOKENS", kLayer, 8, 1, 0x20}, 78,
                         51)) {
    return false;
  }
  CSprite* coin = SpawnFollower(11, 53, kLayer, "GAME_LAYOUT_ITEMS_TWEEN_TOKENS_COIN", 1);
  if (CAni* animation = KelFindByName("GAME_CYCLE100", g_ZanKel.m_pAniMgr);
      coin != nullptr && animation != nullptr) {
    coin->SetAni(animation);
  }
  m_nCoin = SerialOf(coin);
  return true;
}

void CLayoutItemTweenTokens::Term() {
  DeleteSprite(&m_nCoin);
  CLayoutItemNum::Term();
}

void CLayoutItemTweenTokens::Reset() {
  CLayoutItemNum::Reset();
  // Only forgets the serial; deleting the sprite is Term's job.
  m_nCoin = 0;
}

void CLayoutItemTweenTokens::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_TWEEN_TOKENS", 1);
}

int32_t CLayoutItemTweenTokens::GetValue() {
  const auto* number = FindNumberDisplay<CSpriteNum>(m_nNumber);
  return RollToward(number != nullptr ? number->m_nValue : 0, g_Player.GetTokens());
}
