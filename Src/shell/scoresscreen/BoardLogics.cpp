/*
 * Drives the sprites of boards and their titles as small state machines. Both entry points go
 * through RunForBoard, which finds the board by the type kept in m_nUser and holds the step back
 * while a tween runs on the sprite. A board sprite makes its title on its first step and from then
 * on copies position and scale from its CBoard, so a board is moved by changing the CBoard. The
 * title fades in when its board becomes the current one and out when it stops being so.
 */
#include "shell/scoresscreen/BoardLogics.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "shell/scoresscreen/ScoresBoards.h"

namespace {

constexpr int32_t kStateHidden = 5;
constexpr int32_t kStateShown = 15;
constexpr uint32_t kTitleFadeMs = 1000;
constexpr int32_t kTitleX = 512;
constexpr int32_t kTitleY = 50;
constexpr int32_t kCanvasFrame = 1;
constexpr int32_t kTitleFrame = 2;

// Runs the step for a sprite whose board exists and whose shared tween is not running; without
// the board the sprite is marked for deletion.
int RunForBoard(CDynamic* dynamic, void (*step)(CSprite*, CBoard*)) {
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return 0;
  }
  const CLogic* logic = sprite->m_pLogic;
  // A sprite already being deleted is treated as having no board, so no step can run on it.
  CBoard* board = logic->m_nState == CLogic::kStateDeleting
                      ? nullptr
                      : FindBoard(static_cast<int32_t>(logic->m_nUser));
  if (board == nullptr) {
    // The CBoard destructor deletes just the board's own sprite; the title sprite goes this way
    // once its board is no longer found.
    sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
  } else if (!g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    step(sprite, board);
  }
  return 1;
}

bool IsMiddle(const CBoard* board) { return GetCurrentBoardType() == board->type; }

void BoardStep(CSprite* sprite, CBoard* board) {
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    CSprite* title = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
        "BoardTitleLogic", CBoard::kTitleSpriteId, kTitleX, kTitleY, CBoard::kLayer);
    if (title != nullptr && title->m_pLogic != nullptr) {
      title->m_pLogic->m_nUser = static_cast<uint32_t>(board->type);
    }
    sprite->SetImageSet(board->GetImageSet(), kCanvasFrame);
    logic->m_nState = kStateShown;
  }
  // Not an else branch: the first step falls through to here, so a new sprite gets its place and
  // scale in the same call.
  if (logic->m_nState == kStateShown) {
    sprite->m_nX = board->RoundedX();
    sprite->m_nY = board->RoundedY();
    sprite->m_fScaleX = board->scale;
    sprite->m_fScaleY = board->scale;
  }
}

void BoardTitleStep(CSprite* sprite, CBoard* board) {
  CLogic* logic = sprite->m_pLogic;
  switch (logic->m_nState) {
    case 0:
      sprite->m_nX = kTitleX;
      sprite->m_nY = kTitleY;
      sprite->SetImageSet(board->GetImageSet(), kTitleFrame);
      // Hidden from the start, so a title does not show before its first fade-in.
      sprite->m_dwVisualFlags |= CVisual::kHidden;
      logic->m_nState = kStateHidden;
      break;
    case kStateHidden:
      if (IsMiddle(board)) {
        // The next state is handed to the tween instead of being set here. RunForBoard skips the
        // step while the fade runs, so the fade is not started again on each call.
        g_GameplayLinks.tweens->TweenStartFadeIn(sprite, kTitleFadeMs, kStateShown, 0);
      }
      break;
    case kStateShown:
      // A board that stops being current during the fade-in is noticed here only after that fade
      // has ended.
      if (!IsMiddle(board)) {
        g_GameplayLinks.tweens->TweenStartFadeOut(sprite, kTitleFadeMs, g_dwGameTime, kStateHidden,
                                                  0);
      }
      break;
    default:
      break;
  }
}

}  // namespace

int BoardLogic(CDynamic* dynamic) { return RunForBoard(dynamic, &BoardStep); }

int BoardTitleLogic(CDynamic* dynamic) { return RunForBoard(dynamic, &BoardTitleStep); }
