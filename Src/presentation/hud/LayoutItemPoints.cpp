/*
 * Shows the shipped amount as a vertical bar. Each Update moves the item, scrolls the shine,
 * compares the new amount with the last one, steps the bar's clip top toward its target and then
 * decides whether the marker shows. The fill and both overlays share one clip top, and the
 * follower sprites are held as serials that are looked up at each use, so a missing one reads as
 * null.
 */
#include "presentation/hud/LayoutItemPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/kel/Sprite.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/layout/LayoutPlacement.h"

namespace {

constexpr const char* kBars = "GAME_LAYOUT_ITEMS_POINTS_BARS";
constexpr const char* kOwnSet = "GAME_LAYOUT_ITEMS_POINTS";
constexpr uint32_t kCounterHideDelay = 1000;
constexpr float kShineWrap = 350.0f;

void SetTop(CSprite* sprite, int32_t top) {
  if (sprite != nullptr) {
    sprite->m_rcClip.top = top;
  }
}

}  // namespace

// The product is formed in 64 bits so that it cannot overflow before the division. 30 shipped of
// 40 gives 3000 / 40 = 75, and an amount past the goal gives more than 100.
int32_t CLayoutItemPoints::ShippedPercent(int32_t shipped, int32_t goal) {
  if (goal <= 0) {
    return 0;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{shipped} * 100 / goal,
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

CLayoutItemPoints::~CLayoutItemPoints() {
  if (IsCreated()) {
    CLayoutItemPoints::Term();
  }
}

// A smaller top uncovers more of the bar. Its range of 400 pixels makes 4 per percent, so 25
// percent gives y + 197 - 100 = y + 97. The result depends on m_nY, so the target also shifts
// while the item travels.
int32_t CLayoutItemPoints::BarClipTop() const {
  const int32_t p = ShippedPercent(g_Player.GetShippingTotal(), g_LevelMgr.GetShippingGoal());
  const float top = LerpClamped(0, 100, static_cast<float>(ClampedSum(m_nY, 197)),
                                static_cast<float>(ClampedSum(m_nY, -203)), static_cast<float>(p));
  return PixelOf(top);
}

bool CLayoutItemPoints::Create(int32_t id, const CZanInfo& info, const char* name) {
  m_nStepCountdown = 0;
  // Starting from the present amount keeps the first NoteAmount from seeing a change that never
  // happened.
  m_nPrevious = g_Player.GetShippingTotal();
  if (!CLayoutItemBase::Create(id, info, name)) {
    return false;
  }
  const int32_t z = GetZ();
  const RECT barClip{-400, BarClipTop(), 1024, 2000};
  CSprite* sprites[kFollowers] = {
      SpawnFollower(m_nBarX, m_nBarY, ClampedSum(z, 1), kBars, 1),
      SpawnFollower(m_nBarX, m_nBarY, ClampedSum(z, 2), kBars, 2),
      SpawnFollower(m_nBarX, m_nBarY, ClampedSum(z, 3), kBars, 1),
      SpawnFollower(m_nBarX, ClampedSum(m_nY, 250), ClampedSum(z, 4), kOwnSet, 3),
      SpawnFollower(m_nBarX, -237, ClampedSum(z, 1), kOwnSet, 2),
  };
  for (size_t i = 0; i < kFollowers; ++i) {
    if (sprites[i] == nullptr) {
      return false;
    }
    m_Followers[i] = sprites[i]->GetSerial();
  }
  for (size_t i : {size_t{kFill}, size_t{kFalling}, size_t{kRising}}) {
    sprites[i]->m_rcClip = barClip;
  }
  m_Falling.Attach(m_Followers[kFalling]);
  m_Rising.Attach(m_Followers[kRising]);
  m_fShineScroll = 0;
  // The shine is cut to the 400 rows of the full bar, so it does not show above or below them
  // while it scrolls.
  sprites[kShine]->m_rcClip = RECT{-400, ClampedSum(m_nY, -203), 1024, ClampedSum(m_nY, 197)};
  SetSpriteHidden(sprites[kMarker], true);
  return true;
}

void CLayoutItemPoints::Term() {
  // The sprites go first, because the base Term calls the virtual Reset, which zeroes the serials
  // without deleting anything.
  for (uint32_t& follower : m_Followers) {
    DeleteSprite(&follower);
  }
  CLayoutItemBase::Term();
}

void CLayoutItemPoints::Reset() {
  CLayoutItemBase::Reset();
  m_Followers.fill(0);
  m_nStepCountdown = 0;
  m_nPrevious = 0;
  m_fShineScroll = 0;
  m_Rising = CSpriteController{};
  m_Falling = CSpriteController{};
}

CSprite* CLayoutItemPoints::GetFollower(size_t which) const {
  return which < kFollowers ? FindFollower(m_Followers[which]) : nullptr;
}

void CLayoutItemPoints::ScrollShine() {
  // A 20 ms frame takes off 5.5 before truncation toward zero, so 350 becomes 344 and 0 becomes
  // -5.
  float scroll = std::trunc(m_fShineScroll - 0.25f * static_cast<float>(g_dwFrameTime) - 0.5f);
  if (scroll < -kShineWrap) {
    scroll = kShineWrap;
  }
  m_fShineScroll = scroll;
  SetFollowerOffset(GetFollower(kShine), m_nBarX, static_cast<int32_t>(scroll));
}

void CLayoutItemPoints::NoteAmount(int32_t shipped) {
  if (shipped > m_nPrevious && shipped < g_LevelMgr.GetShippingGoal()) {
    m_Rising.m_fTransparency = m_Rising.m_fAlphaTarget = 0;
  } else if (shipped < m_nPrevious) {
    m_Falling.m_fTransparency = m_Falling.m_fAlphaTarget = 0;
  }
  m_nPrevious = shipped;
}

int32_t CLayoutItemPoints::StepSize() const {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // The level's decided flag counts only when there is no active ship. A result of 0 leaves the
  // step to StepBar, which then uses 1 down or 2 up.
  if (ship != nullptr ? ship->m_Rumble.bActive || ship->IsSequenceRunning()
                      : g_bLevelDecided != 0) {
    return 10;
  }
  return 0;
}

void CLayoutItemPoints::SetBarTop(int32_t top) const {
  for (size_t i : {size_t{kFill}, size_t{kFalling}, size_t{kRising}}) {
    SetTop(GetFollower(i), top);
  }
}

bool CLayoutItemPoints::StepBar() {
  CSprite* fill = GetFollower(kFill);
  CSprite* falling = GetFollower(kFalling);
  CSprite* rising = GetFollower(kRising);
  if (fill == nullptr || falling == nullptr || rising == nullptr || fill->m_pImage == nullptr) {
    return false;
  }
  const int32_t target = BarClipTop();
  const int32_t current = fill->m_rcClip.top;
  if (target == current) {
    RestOverlays();
    return false;
  }
  const bool down = target > current;
  // A frame takes at most one step, however long it lasted.
  if (m_nStepCountdown > g_dwFrameTime) {
    m_nStepCountdown -= g_dwFrameTime;
  } else {
    m_nStepCountdown = kStepMs;
    CSpriteController& overlay = down ? m_Falling : m_Rising;
    overlay.m_fTransparency = overlay.m_fAlphaTarget = 0;
    const int32_t fast = StepSize();
    const int32_t step = fast != 0 ? fast : down ? 1 : 2;
    const int64_t distance = std::llabs(int64_t{target} - current);
    // Landing exactly on the target keeps the bar from swinging around it: rising by 2, a top of
    // 300 with target 297 goes to 298 and then to 297. The intro substate jumps there in one step.
    const bool land = g_PlaySubState == kPlaySubStateIntroLevel || distance <= step;
    SetBarTop(land ? target : ClampedSum(current, down ? step : -step));
  }
  m_Rising.m_bHidden = down;
  m_Falling.m_bHidden = !down;
  m_Rising.Update();
  m_Falling.Update();
  return true;
}

void CLayoutItemPoints::RestOverlays() {
  for (CSpriteController* overlay : {&m_Rising, &m_Falling}) {
    // NoteAmount and StepBar set 0, so 0 marks an overlay whose fade has yet to start. Any other
    // value belongs to a fade under way or done, and the overlay hides once it is done.
    if (overlay->m_fTransparency != 0) {
      overlay->m_bHidden = overlay->IsAlphaDone();
    } else {
      overlay->m_bHidden = false;
      overlay->SetAlpha(0, 255, 500);
    }
    overlay->Update();
  }
}

void CLayoutItemPoints::ShowMarker(bool moving, int32_t shipped) {
  CSprite* marker = GetFollower(kMarker);
  if (marker == nullptr) {
    return;
  }
  if (moving || shipped < g_LevelMgr.GetShippingGoal()) {
    SetSpriteHidden(marker, true);
    return;
  }
  // A marker already on show ends the call, so the splash and the counter's delayed hiding are
  // triggered once per appearance.
  if (!marker->IsHidden()) {
    return;
  }
  if (g_PlaySubState == kPlaySubStatePlay && g_PlayMode == kPlayModeRelax && !g_bPauseScreen) {
    if (g_GameplayLinks.playScreen->HasPlayState()) {
      g_GameplayLinks.playSigns->ShowPointsGoalSplash();
    }
    g_ActionMgr.Add(CActionMgr::kHideItem, kItemCounter, 0, kCounterHideDelay);
  }
  SetSpriteHidden(marker, false);
}

void CLayoutItemPoints::Update() {
  TravelTick();
  ScrollShine();
  const int32_t shipped = g_Player.GetShippingTotal();
  NoteAmount(shipped);
  const bool moving = StepBar();
  ShowMarker(moving, shipped);
}

void CLayoutItemPoints::SetupSprite(CSprite* sprite) { sprite->SetImageSetByName(kOwnSet, 1); }
