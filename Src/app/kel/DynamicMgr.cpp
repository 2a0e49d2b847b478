/*
 * Runs a root's dynamics from one list in layer order, which serves updating, drawing, collision
 * and searches by id, while an index by serial serves brand lookups. Update calls the logics and
 * queues the dynamics they flag, then deletes and re-sorts after the walk. A logic may also delete
 * dynamics or empty the list from inside its call, so removal goes through Unlink and Forget,
 * which mend the walk pointers and the queues before the object dies. Image cleanup reaches the
 * sprites of every manager through KelLiveList.
 */
#include "app/kel/DynamicMgr.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/KelClock.h"
#include "app/kel/KelLiveList.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/MultiSprite.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "platform/win32/Clock.h"

ZAN_DEFINE_CLASS_NAME(CDynamicMgr, "CDynamicMgr")

namespace {

using CElem = CZanCollectionList::CElem;

// A null node gives a null dynamic, which is how the loop in DeleteAll ends on an empty list.
CDynamic* DynamicOf(CElem* elem) {
  return elem != nullptr ? static_cast<CDynamic*>(elem->GetObject()) : nullptr;
}

void Erase(std::vector<CDynamic*>& queue, CDynamic* dynamic) {
  queue.erase(std::remove(queue.begin(), queue.end(), dynamic), queue.end());
}

bool IsSpriteKind(CDynamic* dynamic) {
  const int32_t type = dynamic->TypeId();
  return type == CKelObj::kTypeSprite || type == CKelObj::kTypeMultiSprite;
}

// The state-29 call before a flagged dynamic is deleted.
void CallOnDelete(CDynamic* dynamic) {
  if ((dynamic->m_dwKelFlags & CDynamic::kCallOnDelete) != 0 && dynamic->m_pLogic != nullptr &&
      dynamic->m_pLogic->m_pfnLogic != nullptr) {
    // The state is set before the call so that the logic can tell this last call from an ordinary
    // one.
    dynamic->m_pLogic->m_nState = CLogic::kStateDeleting;
    dynamic->m_pLogic->Call(dynamic);
  }
}

}  // namespace

CDynamicMgr::CDynamicMgr(CZanKel* kel) : CKelObj(kel, 0) { KelLiveList<CDynamicMgr>::Add(this); }

// The manager leaves the live list only after its dynamics are gone, so an image deleted meanwhile
// can still reach the sprites that point to it. The virtual DeleteAll resolves to this class's
// version here, as in any destructor.
CDynamicMgr::~CDynamicMgr() {
  DeleteAll();
  KelLiveList<CDynamicMgr>::Remove(this);
}

// Visits each listed sprite and multi-sprite, then the children of a multi-sprite, which are held
// in its own list. The visitor must not add or remove nodes, because the next node is read after
// it returns.
template <class Visit>
void CDynamicMgr::ForEachLiveSprite(Visit visit) {
  for (CDynamicMgr* mgr : KelLiveList<CDynamicMgr>::All()) {
    for (CElem* elem = mgr->m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
      CDynamic* dynamic = DynamicOf(elem);
      if (!IsSpriteKind(dynamic)) {
        continue;
      }
      visit(static_cast<CSprite*>(dynamic));
      if (dynamic->TypeId() == kTypeMultiSprite) {
        auto* multi = static_cast<CMultiSprite*>(dynamic);
        for (CElem* child = multi->m_List.GetHeadElem(); child != nullptr;
             child = child->GetNext()) {
          visit(static_cast<CSprite*>(child->GetObject()));
        }
      }
    }
  }
}

void CDynamicMgr::ForgetImageEverywhere(const CImage* image) {
  ForEachLiveSprite([image](CSprite* sprite) {
    if (sprite->m_pImage == image) {
      sprite->m_pImage = nullptr;
    }
  });
}

void CDynamicMgr::ForgetImageSetEverywhere(const CImageSet* set) {
  ForEachLiveSprite([set](CSprite* sprite) {
    if (sprite->m_pImageSet == set) {
      sprite->m_pImageSet = nullptr;
    }
  });
}

bool CDynamicMgr::IsRootActive() const { return m_pKel != nullptr && m_pKel->m_bActive; }

// Decides whether the logic is due and uses up its waiting time on the way, so it must be asked
// once per dynamic and pass. The delay in milliseconds is served first, then the skip count in
// frames.
bool CDynamicMgr::RunsThisFrame(CDynamic* dynamic) const {
  CLogic* logic = dynamic->m_pLogic;
  if (logic == nullptr) {
    return false;
  }
  if (logic->m_nDelay != 0) {
    // With the cap flag set, a long frame counts as 100 ms, so a stall doesn't swallow a whole
    // delay at once. A delay of 250 after a 400 ms frame falls to 150; without the cap it would be
    // over.
    uint32_t delta = g_KelFrameDelta;
    if (delta > 100 && logic->m_pKel != nullptr &&
        (logic->m_pKel->m_dwFlags & CZanKel::kFlagCapLogicDelta) != 0) {
      delta = 100;
    }
    if (delta < logic->m_nDelay) {
      logic->m_nDelay -= delta;
      return false;
    }
    // Time beyond the delay is dropped, not carried over. A delta equal to the delay ends it, and
    // the logic can run in this same frame if no skip count is left.
    logic->m_nDelay = 0;
  }
  if (logic->m_nSkip != 0) {
    --logic->m_nSkip;
    return false;
  }
  return true;
}

void CDynamicMgr::Update(bool advanceClock) {
  if (advanceClock) {
    const uint32_t now = timeGetTime();
    // Unsigned subtraction keeps the delta right when the millisecond counter wraps: from
    // 0xFFFFFFF0 to 0x10 gives 32.
    g_KelFrameDelta = now - g_KelTime;
    g_KelTime = now;
  }
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = m_pPassNext) {
    CDynamic* dynamic = DynamicOf(elem);
    // The next node is fetched before the call, and Unlink moves it on if the logic deletes that
    // very node. A dynamic inserted between the current node and this one waits until the next
    // pass.
    m_pPassNext = elem->GetNext();
    m_pPassCurrent = dynamic;
    if (RunsThisFrame(dynamic)) {
      dynamic->m_pLogic->Call(dynamic);
    }
    // The callback may have deleted the dynamic it ran for.
    if (m_pPassCurrent == nullptr) {
      continue;
    }
    // Deletion wins when both flags are set. Flagged dynamics are only queued, so the list isn't
    // reordered under the walk.
    if ((dynamic->m_dwKelFlags & CDynamic::kDeleteMe) != 0) {
      m_DeleteQueue.push_back(dynamic);
    } else if ((dynamic->m_dwKelFlags & CDynamic::kResortMe) != 0) {
      m_ResortQueue.push_back(dynamic);
    }
  }
  m_pPassNext = nullptr;
  m_pPassCurrent = nullptr;
  // Each entry is popped before its deletion, and the queue is read afresh each time, because a
  // delete call can remove further dynamics and Forget then erases them from both queues.
  while (!m_DeleteQueue.empty()) {
    CDynamic* dynamic = m_DeleteQueue.front();
    m_DeleteQueue.erase(m_DeleteQueue.begin());
    DeleteDynamic(dynamic);
  }
  while (!m_ResortQueue.empty()) {
    CDynamic* dynamic = m_ResortQueue.front();
    m_ResortQueue.erase(m_ResortQueue.begin());
    // The flag is cleared before the dynamic goes back in, so later insertions compare against its
    // new layer again. The brand index stays as it is, since only the place in the list changes.
    dynamic->m_dwKelFlags &= ~CDynamic::kResortMe;
    Unlink(dynamic, false);
    InsertDynamic(dynamic, false);
  }
}

void CDynamicMgr::Draw(CPage* target) {
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    DynamicOf(elem)->Draw(target);
  }
}

void CDynamicMgr::RenderPassStep() {
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    CDynamic* dynamic = DynamicOf(elem);
    CZanString* name = dynamic->GetClassName();
    // Compares the name objects by address, not by text. Plain sprites and multi-sprites are
    // passed over; other dynamics get their Render call.
    if (name != CSprite::ClassNameString() && name != CMultiSprite::ClassNameString()) {
      dynamic->Render();
    }
  }
}

void CDynamicMgr::RememberDrawRects(int32_t a, int32_t b) {
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    DynamicOf(elem)->RememberDrawRect(a, b);
  }
}

void CDynamicMgr::ForgetPrevDrawRects() {
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    DynamicOf(elem)->m_PrevDrawn.marker = -1;
  }
}

bool CDynamicMgr::IsBeingDeleted(CDynamic* dynamic) const {
  return std::find(m_Deleting.begin(), m_Deleting.end(), dynamic) != m_Deleting.end();
}

// The entries work as a stack: a delete call that deletes another dynamic pushes and pops that one
// before its own entry is popped.
void CDynamicMgr::RunOnDelete(CDynamic* dynamic) {
  m_Deleting.push_back(dynamic);
  CallOnDelete(dynamic);
  m_Deleting.pop_back();
}

void CDynamicMgr::DeleteAll() {
  // The index is emptied first, so logics called from the loop below no longer find these dynamics
  // by brand.
  m_BrandIndex.RemoveAll();
  while (CDynamic* dynamic = DynamicOf(m_List.GetHeadElem())) {
    // One whose deletion called the logic that is emptying the list: its own deletion ends it.
    const bool owned = !IsBeingDeleted(dynamic);
    if (owned) {
      RunOnDelete(dynamic);
    }
    // The node is taken out even when the dynamic isn't owned here; otherwise it would stay at the
    // head and the loop would never end.
    Unlink(dynamic, false);
    if (owned) {
      Forget(dynamic);
      delete dynamic;
    }
  }
}

void CDynamicMgr::Forget(CDynamic* dynamic) {
  Erase(m_DeleteQueue, dynamic);
  Erase(m_ResortQueue, dynamic);
  // A null current dynamic tells Update that the one it just ran is gone and its flags must not be
  // read.
  if (m_pPassCurrent == dynamic) {
    m_pPassCurrent = nullptr;
  }
}

CSprite* CDynamicMgr::CreateSprite(int32_t id, int32_t x, int32_t y, int32_t layer,
                                   CLogic* logicTemplate) {
  auto* sprite = new CSprite(m_pKel, id);
  // A sprite that fails Init was never listed or indexed, so a plain delete is enough.
  if (!sprite->Init(x, y, layer, logicTemplate)) {
    delete sprite;
    return nullptr;
  }
  InsertDynamic(sprite, true);
  return sprite;
}

CSprite* CDynamicMgr::CreateSpriteByLogicName(const char* logicName, int32_t id, int32_t x,
                                              int32_t y, int32_t layer) {
  CLogic* logicTemplate =
      KelFindByName(logicName, m_pKel != nullptr ? m_pKel->m_pLogicMgr : nullptr);
  return logicTemplate != nullptr ? CreateSprite(id, x, y, layer, logicTemplate) : nullptr;
}

CRenderSprite* CDynamicMgr::CreateRenderSprite(CLogic* logicTemplate) {
  auto* sprite = new CRenderSprite(m_pKel, kRenderSpriteId);
  if (!sprite->Init(-999, -999, -999, logicTemplate)) {
    delete sprite;
    return nullptr;
  }
  InsertDynamic(sprite, true);
  return sprite;
}

// Puts the dynamic before the first one of a higher layer, so equal layers keep the order of
// insertion: a new layer 20 in 10, 20, 30 lands after the old 20. Re-sorting passes registerBrand
// as false because the brand is already indexed.
void CDynamicMgr::InsertDynamic(CDynamic* dynamic, bool registerBrand) {
  if (dynamic == nullptr || (dynamic->m_dwKelFlags & CDynamic::kNotListed) != 0) {
    return;
  }
  if (registerBrand) {
    m_BrandIndex.Add(&dynamic->m_Brand, dynamic);
  }
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    CDynamic* other = DynamicOf(elem);
    // A dynamic waiting to be re-sorted still sits at its old place, so its layer says nothing
    // about the order here and it can't serve as a landmark.
    if (other->m_nLayer > dynamic->m_nLayer && (other->m_dwKelFlags & CDynamic::kResortMe) == 0) {
      m_List.InsertBefore(dynamic, other);
      return;
    }
  }
  m_List.AddTail(dynamic);
}

void CDynamicMgr::Unlink(CDynamic* dynamic, bool fromIndex) {
  if (fromIndex) {
    m_BrandIndex.Remove(&dynamic->m_Brand);
  }
  CElem* elem = m_List.FindElem(dynamic);
  if (elem == nullptr) {
    return;
  }
  // Both walk pointers step past the node before it is unlinked; otherwise Update or GetNext would
  // go on from a node no longer in the list.
  if (elem == m_pPassNext) {
    m_pPassNext = elem->GetNext();
  }
  if (elem == m_pCursor) {
    m_pCursor = elem->GetNext();
  }
  m_List.UnlinkElem(elem);
}

void CDynamicMgr::DeleteDynamic(CDynamic* dynamic) {
  if (dynamic == nullptr || IsBeingDeleted(dynamic)) {
    return;
  }
  // The last call comes first, while the dynamic is still listed and can be found. Only then is it
  // unlinked, dropped from the queues and deleted.
  RunOnDelete(dynamic);
  if ((dynamic->m_dwKelFlags & CDynamic::kNotListed) == 0) {
    Unlink(dynamic, true);
  }
  Forget(dynamic);
  delete dynamic;
}

// Looked for from the head again after each delete: a delete can take any other sprite with it.
void CDynamicMgr::DeleteSpritesById(int32_t id) {
  if (!IsRootActive()) {
    return;
  }
  // Skipping sprites already being deleted is what lets this loop end: DeleteDynamic returns at
  // once for them, so the same one would be found forever.
  while (CSprite* doomed = FirstSpriteWithId(id, true)) {
    DeleteDynamic(doomed);
  }
}

// The cursor belongs to the manager, so only one walk can be under way, and GetFirstSprite shares
// it. It already points past the returned dynamic, which may therefore be deleted during the walk.
CDynamic* CDynamicMgr::GetFirst() {
  m_pCursor = m_List.GetHeadElem();
  return GetNext();
}

CDynamic* CDynamicMgr::GetNext() {
  CElem* elem = m_pCursor;
  if (elem == nullptr) {
    return nullptr;
  }
  m_pCursor = elem->GetNext();
  return DynamicOf(elem);
}

CDynamic* CDynamicMgr::GetFirstSprite() {
  m_pCursor = m_List.GetHeadElem();
  return GetNextSprite();
}

CDynamic* CDynamicMgr::GetNextSprite() {
  for (CDynamic* dynamic = GetNext(); dynamic != nullptr; dynamic = GetNext()) {
    if (IsSpriteKind(dynamic)) {
      return dynamic;
    }
  }
  return nullptr;
}

CSprite* CDynamicMgr::FindSpriteById(int32_t id) {
  return IsRootActive() ? FirstSpriteWithId(id, false) : nullptr;
}

CSprite* CDynamicMgr::FirstSpriteWithId(int32_t id, bool skipBeingDeleted) const {
  for (CElem* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    CDynamic* dynamic = DynamicOf(elem);
    // The type must match exactly, so a multi-sprite with the same id isn't returned.
    if (dynamic->TypeId() == kTypeSprite && dynamic->m_nId == id &&
        !(skipBeingDeleted && IsBeingDeleted(dynamic))) {
      return static_cast<CSprite*>(dynamic);
    }
  }
  return nullptr;
}

CDynamic* CDynamicMgr::LookupBrand(uint32_t serial) {
  CDynamicBrand key(serial);
  return static_cast<CDynamic*>(m_BrandIndex.Lookup(&key));
}

// A negative type accepts any dynamic. The exact type check is what makes the casts in the two
// typed lookups below valid.
CDynamic* CDynamicMgr::FindByBrandOfType(uint32_t serial, int32_t type) {
  if (!IsRootActive()) {
    return nullptr;
  }
  CDynamic* dynamic = LookupBrand(serial);
  if (dynamic == nullptr || (type >= 0 && dynamic->TypeId() != type)) {
    return nullptr;
  }
  return dynamic;
}

CDynamic* CDynamicMgr::FindByBrand(uint32_t serial) { return FindByBrandOfType(serial, -1); }

CSprite* CDynamicMgr::FindSpriteByBrand(uint32_t serial) {
  return static_cast<CSprite*>(FindByBrandOfType(serial, kTypeSprite));
}

CRenderSprite* CDynamicMgr::FindRenderSpriteByBrand(uint32_t serial) {
  return static_cast<CRenderSprite*>(FindByBrandOfType(serial, kTypeRenderSprite));
}

namespace {

// Tests the toucher's touch box against the other's hit box, both relative to their positions; an
// unset left edge means no box. Sums are 64-bit so that extreme coordinates can't overflow. Edges
// count as inside: a right edge at 100 + 10 meets a left edge at 115 - 5.
bool BoxesMeet(const CDynamic* toucher, const CDynamic* hit) {
  const RECT& t = toucher->m_rcTouch;
  const RECT& h = hit->m_rcHit;
  if (t.left == kKelUnset || h.left == kKelUnset) {
    return false;
  }
  const int64_t tl = int64_t{t.left} + toucher->m_nX;
  const int64_t tt = int64_t{t.top} + toucher->m_nY;
  const int64_t tr = int64_t{t.right} + toucher->m_nX;
  const int64_t tb = int64_t{t.bottom} + toucher->m_nY;
  const int64_t hl = int64_t{h.left} + hit->m_nX;
  const int64_t ht = int64_t{h.top} + hit->m_nY;
  const int64_t hr = int64_t{h.right} + hit->m_nX;
  const int64_t hb = int64_t{h.bottom} + hit->m_nY;
  return !(hl > tr || hr < tl || ht > tb) && hb >= tt;
}

// r is hit by s.
void Hit(CDynamic* r, CDynamic* s) {
  // Hit points replace the hit logic: with the flag set, only the count drops. 10 points less 10
  // damage leaves 0, which is below 1, so the own logic gets the killed state to find at its next
  // call.
  if ((r->m_dwKelFlags & CDynamic::kHitPoints) != 0) {
    r->m_nHitPoints -= s->m_nDamage;
    if (r->m_nHitPoints < 1 && r->m_pLogic != nullptr) {
      r->m_pLogic->m_nState = CLogic::kStateKilled;
    }
  } else if (r->m_pHitLogic != nullptr) {
    r->m_pHitBy = s;
    r->m_pHitLogic->Call(r);
  }
}

// r touches s.
void Touch(CDynamic* r, CDynamic* s) {
  if (r->m_pTouchLogic != nullptr) {
    r->m_pTouched = s;
    r->m_pTouchLogic->Call(r);
  }
}

}  // namespace

void CDynamicMgr::Collide(CDynamic* a, CDynamic* b) {
  // The exclusive or leaves the plane bit set only when the two differ, so dynamics on different
  // planes never meet.
  if (((a->m_dwKelFlags ^ b->m_dwKelFlags) & CDynamic::kCollisionPlane) != 0) {
    return;
  }
  if ((a->m_dwKelFlags & CDynamic::kNeverHit) == 0 &&
      (b->m_dwKelFlags & CDynamic::kNeverTouches) == 0) {
    // A hit needs b's group in a's hit mask, a touch needs a's group in b's touch mask: group 0x2
    // against mask 0x6 matches, against 0x4 it doesn't. One box test, b's touch box on a's hit
    // box, serves both.
    const bool hitA = (b->m_dwGroupMask & a->m_dwHitMask) != 0;
    const bool touchB = (b->m_dwTouchMask & a->m_dwGroupMask) != 0;
    if ((hitA || touchB) && BoxesMeet(b, a)) {
      if (touchB) {
        Touch(b, a);
      }
      if (hitA) {
        Hit(a, b);
      }
    }
  }
  // The same test with the roles swapped. It reads flags, masks and positions afresh, so changes
  // made by the calls above already count.
  if ((b->m_dwKelFlags & CDynamic::kNeverHit) == 0 &&
      (a->m_dwKelFlags & CDynamic::kNeverTouches) == 0) {
    const bool hitB = (b->m_dwHitMask & a->m_dwGroupMask) != 0;
    const bool touchA = (b->m_dwGroupMask & a->m_dwTouchMask) != 0;
    if ((hitB || touchA) && BoxesMeet(a, b)) {
      if (touchA) {
        Touch(a, b);
      }
      if (hitB) {
        Hit(b, a);
      }
    }
  }
}

void CDynamicMgr::Collide() {
  for (CElem* ea = m_List.GetHeadElem(); ea != nullptr; ea = ea->GetNext()) {
    CDynamic* a = DynamicOf(ea);
    if ((a->m_dwKelFlags & CDynamic::kNoCollision) != 0) {
      continue;
    }
    for (CElem* eb = m_List.GetHeadElem(); eb != nullptr; eb = eb->GetNext()) {
      CDynamic* b = DynamicOf(eb);
      if ((b->m_dwKelFlags & CDynamic::kNoCollision) == 0) {
        Collide(a, b);
      }
    }
  }
}
