/*
 * Draws the remaining level time as a bar cut off from the left by its clip rectangle. Update
 * moves the bar with the item, steps its animation, rolls the shown time toward g_LevelTimeLeft
 * and then clips. The width follows the rolling shown time, while colour and hiding follow the
 * real timer.
 */
#include "presentation/hud/LayoutItemDeadline.h"

#include <algorithm>
#include <limits>

#include "app/gui/ZanInterpolate.h"
#include "app/kel/AniMgr.h"
#include "app/kel/Image.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/layout/LayoutPlacement.h"

namespace {

struct BarLook {
  const char* set;
  const char* animation;
};

// The rows are indexed by colour, so they must stay in the order kGreen, kYellow, kRed.
constexpr BarLook kLooks[] = {
    {"GAME_LAYOUT_ITEMS_DEADLINE_BARS_GREEN", "GAME_CYCLE200"},
    {"GAME_LAYOUT_ITEMS_DEADLINE_BARS_YELLOW", "GAME_CYCLE100"},
    {"GAME_LAYOUT_ITEMS_DEADLINE_BARS_RED", "GAME_CYCLE50"},
};

int32_t Held(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

CLayoutItemDeadline::~CLayoutItemDeadline() {
  if (IsCreated()) {
    CLayoutItemDeadline::Term();
  }
}

int32_t CLayoutItemDeadline::TimePercent(uint32_t timerMs, int32_t limitSeconds) {
  // A timer of 30,000 ms against 120 s gives 3,000,000 / 120,000 = 25 percent, which is yellow.
  // Without a limit the divisor 100 makes the percentage equal to the milliseconds.
  const int64_t limit = limitSeconds != 0 ? int64_t{limitSeconds} * 1000 : 100;
  return Held(static_cast<int64_t>(uint64_t{timerMs} * 100 / static_cast<uint64_t>(limit)));
}

int32_t CLayoutItemDeadline::ColourOf(int32_t percent) {
  return percent >= 33 ? kGreen : percent >= 10 ? kYellow : kRed;
}

bool CLayoutItemDeadline::Create(int32_t id, const CZanInfo& info, const char* name) {
  m_nBarX = -74;
  m_nBarY = 0;
  m_nShownTime = g_LevelTimeLeft;
  if (!CLayoutItemBase::Create(id, info, name)) {
    return false;
  }
  m_nBar = SerialOf(SpawnFollower(m_nBarX, m_nBarY, ClampedSum(GetZ(), 1), kLooks[0].set, 1));
  if (m_nBar == 0) {
    return false;
  }
  ApplyColour(kGreen);
  return true;
}

void CLayoutItemDeadline::Term() {
  DeleteSprite(&m_nBar);
  CLayoutItemBase::Term();
}

void CLayoutItemDeadline::Reset() {
  CLayoutItemBase::Reset();
  m_nBar = 0;
  m_nBarX = m_nBarY = 0;
  m_nColour = kGreen;
  m_nShownTime = 0;
  m_nRollCountdown = 0;
}

CSprite* CLayoutItemDeadline::GetBar() const { return FindFollower(m_nBar); }

void CLayoutItemDeadline::ApplyColour(int32_t colour) {
  m_nColour = colour;
  CSprite* bar = GetBar();
  if (bar == nullptr) {
    return;
  }
  const BarLook& look = kLooks[colour];
  bar->SetImageSetByNameFirst(look.set);
  if (CAni* animation = KelFindByName(look.animation, g_ZanKel.m_pAniMgr)) {
    bar->SetAni(animation);
  }
}

void CLayoutItemDeadline::Roll(uint32_t timer) {
  // Time left over is not carried on: at 10 ms a frame the countdown goes 25, 15, 5 and the step
  // comes on the third frame. A long frame still makes one step.
  if (m_nRollCountdown > g_dwFrameTime) {
    m_nRollCountdown -= g_dwFrameTime;
    return;
  }
  m_nRollCountdown = kRollMs;
  // The unsigned difference wraps to a huge value when the shown time is behind, so only a lead
  // below one step snaps. From 4500 toward 5000 it climbs to 5500, then snaps to 5000.
  if (m_nShownTime - timer < kRollStep) {
    m_nShownTime = timer;
  } else if (m_nShownTime < timer) {
    m_nShownTime += kRollStep;
  } else {
    m_nShownTime -= kRollStep;
  }
}

void CLayoutItemDeadline::ClipBar(CSprite* bar, uint32_t timer) {
  const CImage* image = bar->m_pImage;
  const int32_t percent = TimePercent(timer, g_LevelMgr.GetTimeLimit());
  // The last pixel column of the image: x 100, hot spot 50 and width 100 give 149. A shown width
  // of 25 then puts the left edge at 125; a width of 0 puts it at 150, past the right.
  const int64_t right = int64_t{bar->m_nX} - image->m_nHotSpotX + image->m_nWidth - 1;
  const int32_t limitMs = Held(int64_t{g_LevelMgr.GetTimeLimit()} * 1000);
  const int32_t width = Zan_InterpolateOverTime(Held(m_nShownTime), 0, 0, limitMs, image->m_nWidth);
  SetSpriteHidden(bar, percent == 0 || timer == 0);
  const int32_t left = Held(right - width + 1);
  // An empty bar still gets a clip that is not upside down.
  const int32_t clipRight = right < left ? ClampedSum(left, 1) : Held(right);
  bar->m_rcClip = RECT{left, 0, clipRight, 800};
  if (ColourOf(percent) != m_nColour) {
    ApplyColour(ColourOf(percent));
  }
}

void CLayoutItemDeadline::Update() {
  TravelTick();
  const uint32_t timer = g_LevelTimeLeft;
  if (m_nState == kOff) {
    m_nShownTime = timer;
  }
  CSprite* bar = GetBar();
  if (bar == nullptr) {
    return;
  }
  // The position is set first because ClipBar derives the clip from it.
  bar->m_nX = ClampedSum(m_nX, m_nBarX);
  bar->m_nY = ClampedSum(m_nY, m_nBarY);
  bar->m_AniProg.Step();
  // ClipBar reads the image without a check of its own.
  if (bar->m_pImage == nullptr) {
    return;
  }
  // While the mark is set the shown time jumps to the timer instead of rolling.
  if (g_GameplayLinks.playInput->IsLoadingMark()) {
    m_nShownTime = timer;
  }
  Roll(timer);
  ClipBar(bar, timer);
}

void CLayoutItemDeadline::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_DEADLINE", 1);
}
