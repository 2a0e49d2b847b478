#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

class CZanKel;

// The base of every Kel object and manager: an id, kind flags and the root that made it. Kel
// objects are never heap-owned; whoever holds one deletes it after taking it out of the
// collections that reference it.
class CKelObj : public CZanObject {
public:
  // Type numbers the managers tell kinds apart by.
  enum : int32_t {
    kTypeDynamic = 0,
    kTypeViewPage = 2,
    kTypeVirtPage = 3,
    kTypeSprite = 5,
    kTypeTile = 8,
    kTypeLogic = 9,
    kTypeImage = 10,
    kTypeImageSet = 14,
    kTypePageMgr = 15,
    kTypeDynamicMgr = 16,
    kTypeFixedMgr = 17,
    kTypeImageMgr = 18,
    kTypeLogicMgr = 19,
    kTypeMultiSprite = 27,
    kTypeRenderSprite = 29,
  };

  CKelObj(CZanKel* kel, int32_t id) : m_nId(id), m_pKel(kel) {}
  CKelObj(const CKelObj&) = delete;
  CKelObj& operator=(const CKelObj&) = delete;
  ~CKelObj() override;

  ZAN_DECLARE_CLASS_NAME();

  // A root and an id other than -1.
  virtual bool IsValid() { return m_pKel != nullptr && m_nId != -1; }
  virtual bool Init() { return true; }
  // Releases what the object holds and returns it to its unbound state.
  virtual void Free() {}
  virtual int32_t TypeId() = 0;

  int32_t m_nId;
  uint32_t m_dwKelFlags = 0;
  CZanKel* m_pKel;
};
