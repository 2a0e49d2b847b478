#pragma once

#include <cstdint>

#include "app/kel/KelObj.h"
#include "foundation/collection/ZanCollectionMapHash.h"

class CAni;
class CSound;
class CZanRezDir;
class CZanRezItem;

// The root's animations by name, without regard to case; the manager owns them. Each ANI item
// of a folder tree is its own animation; the folder names only lengthen the names.
class CAniMgr : public CKelObj {
public:
  explicit CAniMgr(CZanKel* kel) : CKelObj(kel, 0) {}
  ~CAniMgr() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override;
  int32_t TypeId() override { return 0; }

  // The number of animations added.
  int32_t LoadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator);
  // Null for another item type, unreadable or damaged bytes, or a name already taken (the first
  // animation of a name stays).
  CAni* CreateFromRezItem(CZanRezItem* item, const char* name);
  // Removes every animation named like prefix + "_", or like the start of it; the number removed.
  int32_t RemoveByPrefix(const char* prefix);
  // Called before a sound is deleted: the commands that name it stop pointing at it.
  void ForgetSound(const CSound* sound);
  int32_t GetCount() const { return m_Map.GetCount(); }

  CZanCollectionMapHash m_Map;

private:
  void Remove(CAni* ani);
};

CAni* KelFindByName(const char* name, CAniMgr* mgr);
