/*
 * Walks or searches the sprite library's manager and marks what it finds for deletion, tells it to
 * close or runs its logic. The operations by id gather their sprites through SpritesWithId and act
 * afterwards, so no walk is open while sprites change. Deleting here means only setting kDeleteMe,
 * so the gathered pointers still hold while the marking loops run.
 */
#include "presentation/dynamics/SpriteDynamics.h"

#include <vector>

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"

namespace {

constexpr int32_t kTipArrowId = 1306;
constexpr int32_t kTipArrowClosing = 12050;
constexpr int32_t kTipArrowClose = 12049;

// The sprites that carry the id, gathered first: the caller's action may change the list.
std::vector<CDynamic*> SpritesWithId(int32_t id) {
  std::vector<CDynamic*> found;
  if (!g_ZanKel.IsValid()) {
    return found;
  }
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  // The manager itself keeps the walk's position, as GetNextSprite takes no argument, so no second
  // walk may start inside this one.
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    if (d->m_nId == id) {
      found.push_back(d);
    }
  }
  return found;
}

bool MarkForDeletion(CDynamic* dynamic) {
  if (dynamic == nullptr) {
    return false;
  }
  dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
  return true;
}

}  // namespace

int KillDynamicsById(int32_t id) {
  const std::vector<CDynamic*> sprites = SpritesWithId(id);
  for (CDynamic* sprite : sprites) {
    MarkForDeletion(sprite);
    sprite->m_dwVisualFlags |= CVisual::kHidden;
    // With the id changed, a search for the old id no longer finds the sprite while it waits to be
    // deleted.
    sprite->m_nId = 1;
  }
  return static_cast<int>(sprites.size());
}

int DeleteDynamicsById(int32_t id) {
  const std::vector<CDynamic*> sprites = SpritesWithId(id);
  for (CDynamic* sprite : sprites) {
    MarkForDeletion(sprite);
  }
  return static_cast<int>(sprites.size());
}

bool DeleteDynamicByHandle(uint32_t serial) {
  return g_ZanKel.IsValid() && MarkForDeletion(g_ZanKel.m_pDynamicMgr->FindByBrand(serial));
}

bool DeleteSpriteByHandle(uint32_t serial) {
  return g_ZanKel.IsValid() && MarkForDeletion(g_ZanKel.m_pDynamicMgr->FindSpriteByBrand(serial));
}

bool DynamicIdExists(int32_t id) {
  return g_ZanKel.IsValid() && g_ZanKel.m_pDynamicMgr->FindSpriteById(id) != nullptr;
}

int CloseTipArrows() {
  int count = 0;
  for (CDynamic* arrow : SpritesWithId(kTipArrowId)) {
    // An arrow at 12050 is left alone; one already at 12049 is set and counted again.
    if (arrow->m_pLogic != nullptr && arrow->m_pLogic->m_nState != kTipArrowClosing) {
      arrow->m_pLogic->m_nState = kTipArrowClose;
      ++count;
    }
  }
  return count;
}

int RunDynamicLogic(CDynamic* dynamic) {
  if (dynamic == nullptr || dynamic->m_pLogic == nullptr) {
    return 0;
  }
  return dynamic->m_pLogic->Call(dynamic);
}

int RunLogicsById(int32_t id) {
  std::vector<uint32_t> serials;
  // With the library down the list is empty, so the loop below never reaches the manager.
  for (CDynamic* sprite : SpritesWithId(id)) {
    serials.push_back(sprite->GetSerial());
  }
  // A logic may delete other sprites: each is looked up again before its logic runs.
  int count = 0;
  for (uint32_t serial : serials) {
    if (CDynamic* sprite = g_ZanKel.m_pDynamicMgr->FindSpriteByBrand(serial)) {
      RunDynamicLogic(sprite);
      // A sprite without logic counts too, since the answer of RunDynamicLogic is not looked at.
      ++count;
    }
  }
  return count;
}
