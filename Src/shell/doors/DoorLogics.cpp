/*
 * Makes each door sprite copy the position that g_DoorMgr holds, so the logics never compute
 * movement themselves.
 */
#include "shell/doors/DoorLogics.h"

#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "shell/doors/DoorMgr.h"

namespace {

constexpr int32_t kStateFollow = 15;

int FollowDoor(CDynamic* dynamic, int door) {
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return 0;
  }
  CLogic* logic = sprite->m_pLogic;
  // The first run sets the clipping flag and goes straight on to the follow step, so the sprite is
  // placed in that same call.
  if (logic->m_nState == 0) {
    sprite->m_dwVisualFlags |= CVisual::kClipToBackFrame;
    logic->m_nState = kStateFollow;
  }
  if (logic->m_nState == kStateFollow) {
    if (g_DoorMgr.GetState() == CDoorMgr::kOpen) {
      sprite->m_dwVisualFlags |= CVisual::kHidden;
    } else {
      sprite->m_dwVisualFlags &= ~CVisual::kHidden;
    }
    // Also copied while hidden, so the sprite is already in place when it reappears.
    sprite->m_nX = g_DoorMgr.GetX(door);
    sprite->m_nY = g_DoorMgr.GetY(door);
  }
  return 1;
}

}  // namespace

int DoorLeftLogic(CDynamic* dynamic) { return FollowDoor(dynamic, CDoorMgr::kLeft); }

int DoorRightLogic(CDynamic* dynamic) { return FollowDoor(dynamic, CDoorMgr::kRight); }
