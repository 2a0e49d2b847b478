#pragma once

#include <vector>

#include "app/kel/KelObj.h"
#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanCollectionMapHash.h"

class CDynamic;
class CImage;
class CImageSet;
class CLogic;
class CPage;
class CRenderSprite;
class CSprite;

// The dynamics of one root in layer order: runs their logics once a frame, deletes and re-sorts
// them at the end of that pass, draws them, and finds them by id or brand serial.
class CDynamicMgr : public CKelObj {
public:
  static constexpr int32_t kRenderSpriteId = 8601;

  explicit CDynamicMgr(CZanKel* kel);
  ~CDynamicMgr() override;

  ZAN_DECLARE_CLASS_NAME();
  int32_t TypeId() override { return kTypeDynamicMgr; }

  virtual void Update(bool advanceClock);
  virtual void Draw(CPage* target);
  virtual void RenderPassStep();
  virtual void RememberDrawRects(int32_t a, int32_t b);
  virtual void Reserved1(int32_t a, int32_t b, int32_t c) {}
  virtual void Reserved2(int32_t a, int32_t b, int32_t c) {}
  virtual void ForgetPrevDrawRects();
  virtual void DeleteAll();
  virtual void Collide();

  CSprite* CreateSprite(int32_t id, int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate);
  CSprite* CreateSpriteByLogicName(const char* logicName, int32_t id, int32_t x, int32_t y,
                                   int32_t layer);
  CRenderSprite* CreateRenderSprite(CLogic* logicTemplate);
  void InsertDynamic(CDynamic* dynamic, bool registerBrand);
  void DeleteDynamic(CDynamic* dynamic);
  // Every sprite with the id, those its deletes take with them included; a sprite already on
  // its way out (its last call asking for this) is left to the delete under way.
  void DeleteSpritesById(int32_t id);

  CDynamic* GetFirst();
  CDynamic* GetNext();
  CDynamic* GetFirstSprite();
  CDynamic* GetNextSprite();
  CSprite* FindSpriteById(int32_t id);
  CDynamic* FindByBrand(uint32_t serial);
  CSprite* FindSpriteByBrand(uint32_t serial);
  CRenderSprite* FindRenderSpriteByBrand(uint32_t serial);
  // The brand index alone, whether the root is active or not (relinking after a restore).
  CDynamic* LookupBrand(uint32_t serial);

  int32_t GetCount() const { return m_List.GetCount(); }

  // Sprites of every dynamic manager (multi-sprite children too) stop showing an image or set
  // that is about to be deleted: they hold them by plain pointers.
  static void ForgetImageEverywhere(const CImage* image);
  static void ForgetImageSetEverywhere(const CImageSet* set);

  CZanCollectionList m_List;
  // The walk of GetFirst and GetNext: the node GetNext returns.
  CZanCollectionList::CElem* m_pCursor = nullptr;
  CZanCollectionMapHash m_BrandIndex;

private:
  bool IsRootActive() const;
  template <class Visit>
  static void ForEachLiveSprite(Visit visit);
  CDynamic* FindByBrandOfType(uint32_t serial, int32_t type);
  // The first listed sprite with the id, whether the root runs or not.
  CSprite* FirstSpriteWithId(int32_t id, bool skipBeingDeleted) const;
  // Takes the dynamic out of the list (and the index when asked), keeping the update walk and
  // the cursor on live nodes.
  void Unlink(CDynamic* dynamic, bool fromIndex);
  bool RunsThisFrame(CDynamic* dynamic) const;
  // Drops a dynamic about to be deleted from the queues and the running pass.
  void Forget(CDynamic* dynamic);
  // The state-29 call, during which the dynamic counts as being deleted: a logic that deletes
  // it (or empties the list) from that call does not delete it twice.
  void RunOnDelete(CDynamic* dynamic);
  bool IsBeingDeleted(CDynamic* dynamic) const;
  void Collide(CDynamic* a, CDynamic* b);

  // The node the update pass goes on with, and the dynamic it is running.
  CZanCollectionList::CElem* m_pPassNext = nullptr;
  CDynamic* m_pPassCurrent = nullptr;
  // Filled during a pass; kept between passes so that a quiet frame allocates nothing.
  std::vector<CDynamic*> m_DeleteQueue;
  std::vector<CDynamic*> m_ResortQueue;
  std::vector<CDynamic*> m_Deleting;
};
