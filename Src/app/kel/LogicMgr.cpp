/*
 * Creates, finds and deletes logic templates. Register puts a template in the map under its own
 * name, or in the shadowed list when that name is taken; Free empties both, so pointers handed out
 * end with it.
 */
#include "app/kel/LogicMgr.h"

#include "app/kel/KelFindByName.h"
#include "foundation/collection/ZanIteratorMapHash.h"

ZAN_DEFINE_CLASS_NAME(CLogicMgr, "CLogicMgr")

CLogicMgr::~CLogicMgr() { CLogicMgr::Free(); }

void CLogicMgr::Free() {
  while (!m_Map.IsEmpty()) {
    CZanIteratorMapHash it(&m_Map);
    it.Next();
    auto* logic = static_cast<CLogic*>(it.GetValue());
    // The pair leaves the map before its template goes, since the key passed to Add was the
    // template's own m_sName.
    it.RemoveLast();
    delete logic;
  }
  while (CZanObject* logic = m_Shadowed.TakeHead()) {
    logic->Release();
    delete static_cast<CLogic*>(logic);
  }
}

CLogic* CLogicMgr::Register(KelLogicFn function, const char* name, uint32_t logicFlags) {
  // With three names registered the new id is 3. Shadowed templates do not raise the count, so ids
  // can repeat.
  auto* logic = new CLogic(m_pKel, m_Map.GetCount());
  if (!logic->Set(function, logicFlags)) {
    delete logic;
    return nullptr;
  }
  KelSetNameKey(&logic->m_sName, name);
  if (m_Map.Contains(&logic->m_sName)) {
    m_Shadowed.AddTail(logic);
    return logic;
  }
  if (!m_Map.Add(&logic->m_sName, logic)) {
    delete logic;
    return nullptr;
  }
  return logic;
}

CLogic* CLogicMgr::Find(const char* name) {
  return static_cast<CLogic*>(KelFindByName(name, m_Map));
}

CLogic* KelFindByName(const char* name, CLogicMgr* mgr) {
  return mgr != nullptr ? mgr->Find(name) : nullptr;
}
