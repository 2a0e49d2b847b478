#pragma once

#include "app/kel/KelObj.h"
#include "app/kel/Logic.h"
#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanCollectionMapHash.h"

// The registered logic templates, by name without regard to case.
class CLogicMgr : public CKelObj {
public:
  explicit CLogicMgr(CZanKel* kel) : CKelObj(kel, 0) {}
  ~CLogicMgr() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override;
  int32_t TypeId() override { return kTypeLogicMgr; }

  // A new template with id = the number of names registered. A name registered before keeps its
  // first template in the map; the new one is still returned, and the manager keeps it too.
  virtual CLogic* Register(KelLogicFn function, const char* name, uint32_t logicFlags);

  CLogic* Find(const char* name);
  int32_t GetCount() const { return m_Map.GetCount(); }

  CZanCollectionMapHash m_Map;

private:
  // Templates whose name was taken: nobody looks them up, but they are handed out and live on.
  CZanCollectionList m_Shadowed;
};

CLogic* KelFindByName(const char* name, CLogicMgr* mgr);
