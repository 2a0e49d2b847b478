/*
 * Shows two numbers on one panel. The score goes through the base class, which gets it from
 * GetValue64, while the level has a display of its own that is created, placed on each Update and
 * dropped here.
 */
#include "presentation/hud/LayoutItemScoreLevel.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/player/Player.h"
#include "presentation/layout/LayoutPlacement.h"

CLayoutItemScoreLevel::~CLayoutItemScoreLevel() {
  // The serials are tested as well, so a display left by a Create that stopped halfway is still
  // dropped.
  if (IsCreated() || m_nNumber != 0 || m_nLevelNumber != 0) {
    CLayoutItemScoreLevel::Term();
  }
}

bool CLayoutItemScoreLevel::Create(int32_t id, const CZanInfo& info, const char* name) {
  // GetBaseZ leaves out the placement's nAdjustZ, so that adjustment does not move the digits'
  // layer.
  const int32_t layer = GetBaseZ() + 1;
  if (!CreateWithDisplay(id, info, name, {"GAME_NUMBERS_SCORE", layer, 12, 1, 0x22}, 60, 11)) {
    return false;
  }
  m_nLevelX = 239;
  m_nLevelY = 11;
  m_nLevelNumber = CreateNumberDisplay({"GAME_NUMBERS_LEVEL", layer, 3, 1, 0x22});
  return m_nLevelNumber != 0;
}

void CLayoutItemScoreLevel::Term() {
  DropNumberDisplay(&m_nLevelNumber);
  CLayoutItemNum64::Term();
}

void CLayoutItemScoreLevel::Reset() {
  CLayoutItemNum64::Reset();
  m_nLevelNumber = 0;
  m_nLevelX = m_nLevelY = 0;
}

void CLayoutItemScoreLevel::Update() {
  CLayoutItemNum64::Update();
  ShowNumberAt(m_nLevelNumber, GetLevel(), ClampedSum(m_nX, m_nLevelX),
               ClampedSum(m_nY, m_nLevelY));
}

void CLayoutItemScoreLevel::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_SCORELEVEL", 1);
}

int64_t CLayoutItemScoreLevel::GetValue64() { return g_Player.GetScore(); }

int32_t CLayoutItemScoreLevel::GetLevel() const { return g_CurrentLevel; }
