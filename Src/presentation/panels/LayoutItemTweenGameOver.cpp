/*
 * Builds the game-over panel from a first button set up through the base class and a second one,
 * kept as an offset and a command, that this class places, moves and removes itself.
 */
#include "presentation/panels/LayoutItemTweenGameOver.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/layout/LayoutPlacement.h"

CLayoutItemTweenGameOver::~CLayoutItemTweenGameOver() {
  if (IsCreated()) {
    CLayoutItemTweenGameOver::Term();
  }
}

bool CLayoutItemTweenGameOver::Create(int32_t id, const CZanInfo& info, const char* name) {
  if (!CreateButton(id, info, name, -288, 76, "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_RETRYLEVEL",
                    kCmdRetryLevel, 0x8080)) {
    return false;
  }
  // Stored before the button is added, because Update places it from these offsets and Term finds
  // it by this command.
  m_nSecondX = -41;
  m_nSecondY = 76;
  m_nSecondCommand = kCmdGameOverEnd;
  return AddButton(kCmdGameOverEnd, ClampedSum(m_nX, m_nSecondX), ClampedSum(m_nY, m_nSecondY),
                   ClampedSum(GetZ(), 2), "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_ENDGAME",
                   0x8080) != nullptr;
}

void CLayoutItemTweenGameOver::Term() {
  // Uses the command Create stored, so it has to run before Reset sets that to 0.
  RemoveButton(m_nSecondCommand);
  CLayoutItemButton::Term();
}

void CLayoutItemTweenGameOver::Reset() {
  CLayoutItemButton::Reset();
  m_nSecondX = m_nSecondY = 0;
  m_nSecondCommand = 0;
}

void CLayoutItemTweenGameOver::Update() {
  CLayoutItemButton::Update();
  MoveButton(FindButton(m_nSecondCommand), ClampedSum(m_nX, m_nSecondX),
             ClampedSum(m_nY, m_nSecondY));
}

void CLayoutItemTweenGameOver::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_TWEEN_GAMEOVER",
                            g_PlayMode == kPlayModeRelax ? 3 : 1);
}
