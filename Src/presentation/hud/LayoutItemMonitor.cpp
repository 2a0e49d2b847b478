/*
 * Builds the monitor's casing from the follower sprites laid out in kRows, of which only the front
 * starts visible. Their serials are kept in m_Followers, through which GetFollower hands the
 * sprites out. Update keeps the clip of the back and the two screens on the travelling item and
 * cycles the snow picture.
 */
#include "presentation/hud/LayoutItemMonitor.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/layout/LayoutPlacement.h"

namespace {

struct FollowerRow {
  int32_t x;
  int32_t y;
  const char* set;
  int32_t frame;
  int32_t layerAboveZ;
  bool hidden;
};

// Row order must match the follower enum, because Create stores the serial of row i at index i and
// GetFollower is asked by enum value.
constexpr FollowerRow kRows[CLayoutItemMonitor::kFollowers] = {
    {0, 0, "GAME_LAYOUT_ITEMS_MONITOR", 4, 9, false},
    {-36, 5, "GAME_LAYOUT_ITEMS_MONITOR", 3, 1, true},
    {-36, 5, "GAME_LAYOUT_ITEMS_MONITOR_SCREEN", 1, 5, true},
    {-36, 5, "GAME_LAYOUT_ITEMS_MONITOR_SCREEN", 2, 6, true},
    {-36, 5, "GAME_LAYOUT_ITEMS_MONITOR_SNOW", 2, 2, true},
};

}  // namespace

CLayoutItemMonitor::~CLayoutItemMonitor() {
  if (IsCreated()) {
    CLayoutItemMonitor::Term();
  }
}

bool CLayoutItemMonitor::Create(int32_t id, const CZanInfo& info, const char* name) {
  if (!CLayoutItemBase::Create(id, info, name)) {
    return false;
  }
  for (size_t i = 0; i < kFollowers; ++i) {
    const FollowerRow& row = kRows[i];
    CSprite* sprite =
        SpawnFollower(row.x, row.y, ClampedSum(GetZ(), row.layerAboveZ), row.set, row.frame);
    if (sprite == nullptr) {
      // Followers made before the failure keep their serials in m_Followers, where Term finds
      // them.
      return false;
    }
    SetSpriteHidden(sprite, row.hidden);
    m_Followers[i] = sprite->GetSerial();
  }
  return true;
}

void CLayoutItemMonitor::Term() {
  for (uint32_t& follower : m_Followers) {
    DeleteSprite(&follower);
  }
  CLayoutItemBase::Term();
}

void CLayoutItemMonitor::Reset() {
  CLayoutItemBase::Reset();
  m_Followers.fill(0);
  m_nSnowCountdown = 0;
}

CSprite* CLayoutItemMonitor::GetFollower(size_t which) const {
  return which < kFollowers ? FindFollower(m_Followers[which]) : nullptr;
}

void CLayoutItemMonitor::Update() {
  TravelTick();
  // With the item at (400, 300) the clip runs from (259, 234) to (469, 378), 210 by 144. The front
  // and the snow get no clip here.
  const RECT clip{ClampedSum(m_nX, -141), ClampedSum(m_nY, -66), ClampedSum(m_nX, 69),
                  ClampedSum(m_nY, 78)};
  for (size_t which : {size_t{kBack}, size_t{kScreen1}, size_t{kScreen2}}) {
    if (CSprite* sprite = GetFollower(which)) {
      sprite->m_rcClip = clip;
    }
  }
  // After Reset the countdown is 0, so the first Update changes the snow frame at once.
  if (m_nSnowCountdown > g_dwFrameTime) {
    m_nSnowCountdown -= g_dwFrameTime;
    return;
  }
  m_nSnowCountdown = kSnowMs;
  AdvanceFrameWrapping(GetFollower(kSnow));
}

void CLayoutItemMonitor::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_MONITOR", 1);
}
