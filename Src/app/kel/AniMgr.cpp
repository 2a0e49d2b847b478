/*
 * Loads ANI items into a map of animations keyed by name and deletes them again. LoadFromRezDir
 * walks the folder tree and composes a name per item, and CreateFromRezItem parses the item and
 * adds it. Deletion goes through Free or RemoveByPrefix, and ForgetSound passes a sound's removal
 * on to the animations so that no command keeps a dangling pointer.
 */
#include "app/kel/AniMgr.h"

#include <string>

#include "app/kel/Ani.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelFindByName.h"
#include "app/kel/KelNameMap.h"
#include "app/kel/ZanKel.h"
#include "foundation/collection/ZanIteratorMapHash.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezType.h"

ZAN_DEFINE_CLASS_NAME(CAniMgr, "CAniMgr")

CAniMgr::~CAniMgr() { CAniMgr::Free(); }

CAni* KelFindByName(const char* name, CAniMgr* mgr) {
  return mgr != nullptr ? static_cast<CAni*>(KelFindByName(name, mgr->m_Map)) : nullptr;
}

void CAniMgr::Free() {
  KelTakeAll(m_Map, [](CZanObject* ani) { delete static_cast<CAni*>(ani); });
}

CAni* CAniMgr::CreateFromRezItem(CZanRezItem* item, const char* name) {
  if (item == nullptr || item->GetTypeCode() != KelItemType("ANI")) {
    return nullptr;
  }
  const uint8_t* bytes = item->Load();
  if (bytes == nullptr) {
    return nullptr;
  }
  auto* ani = new CAni();
  const bool parsed =
      ani->Parse(bytes, item->GetSize(), m_pKel != nullptr ? m_pKel->m_pSoundMgr : nullptr);
  // Parse copies what it keeps, so the item's data can go whether or not parsing succeeded.
  item->FreeData();
  // Must follow Parse, which sets the name stored in the item; the map is keyed by the name given
  // here.
  ani->SetName(name);
  if (!parsed || !m_Map.Add(&ani->m_Name, ani)) {
    delete ani;
    return nullptr;
  }
  return ani;
}

int32_t CAniMgr::LoadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator) {
  if (dir == nullptr) {
    return 0;
  }
  const char* pre = prefix != nullptr ? prefix : "";
  const char* sep = separator != nullptr ? separator : "";
  // A subfolder's composed name becomes the prefix one level down, and the counts from below are
  // added up.
  int32_t total = KelSumSubFolders(dir, pre, sep, [&](CZanRezDir* sub, const char* name) {
    return LoadFromRezDir(sub, name, sep);
  });
  CZanRezType* type = dir->FindType(KelItemType("ANI"));
  for (CZanRezItem* item = type != nullptr ? type->GetFirstItem() : nullptr; item != nullptr;
       item = item->GetNextInHash()) {
    std::string name;
    if (CImageMgr::ComposeName(pre, sep, item->GetName(), &name) &&
        CreateFromRezItem(item, name.c_str()) != nullptr) {
      ++total;
    }
  }
  return total;
}

void CAniMgr::Remove(CAni* ani) {
  // The key lies inside the animation, so the entry has to go before the object does.
  m_Map.Remove(&ani->m_Name);
  delete ani;
}

int32_t CAniMgr::RemoveByPrefix(const char* prefix) {
  // Matches are collected first, so the removals do not disturb a walk of the map.
  const std::vector<CZanObject*> matching = KelValuesByPrefix(m_Map, prefix);
  for (CZanObject* value : matching) {
    Remove(static_cast<CAni*>(value));
  }
  return static_cast<int32_t>(matching.size());
}

void CAniMgr::ForgetSound(const CSound* sound) {
  CZanIteratorMapHash it(&m_Map);
  while (it.HasNext()) {
    it.Next();
    static_cast<CAni*>(it.GetValue())->ForgetSound(sound);
  }
}
