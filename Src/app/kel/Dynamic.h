#pragma once

#include <cstdint>

#include "app/kel/DynamicBrand.h"
#include "app/kel/Logic.h"
#include "app/kel/Visual.h"
#include "foundation/string/ZanString.h"

class CKelStream;
class CPage;

// Everything that moves or changes on screen: a visual driven by its own logic, kept in layer
// order by a dynamic manager and found again by id or brand serial.
class CDynamic : public CVisual {
public:
  // Dynamic flags (m_dwKelFlags).
  enum : uint32_t {
    kNoCollision = 0x1,
    kNeverHit = 0x4,
    kHitPoints = 0x8,
    kNeverTouches = 0x80,
    kNotListed = 0x800,
    kDeleteMe = 0x10000,
    kResortMe = 0x20000,
    kCollisionPlane = 0x40000,
    kCallOnDelete = 0x80000,
    kLogicFlag1 = 0x800000,
    kLogicFlag2 = 0x1000000,
    kSoundsWhenDrawn = 0x2000000,
  };
  // Save events.
  enum : int32_t { kEventPrepare = 3, kEventSave = 4, kEventRestore = 7, kEventRelink = 8 };
  static constexpr uint32_t kNameFieldSize = 128;

  CDynamic(CZanKel* kel, int32_t id);
  ~CDynamic() override;

  ZAN_DECLARE_CLASS_NAME();
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  uint32_t GetHash() override { return m_sName.GetHash(); }

  bool IsValid() override;
  void Free() override;
  int32_t TypeId() override { return kTypeDynamic; }

  virtual bool Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate);
  using CKelObj::Init;
  // The render-pass step; only render sprites do something.
  virtual bool Render() { return false; }
  virtual void Draw(CPage* target) {}
  virtual void RememberDrawRect(int32_t a, int32_t b);
  virtual void Reserved1(int32_t a, int32_t b, int32_t c) {}
  virtual void Reserved2(int32_t a, int32_t b, int32_t c) {}
  virtual bool OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b);

  void SetLayer(int32_t layer);
  bool SetHitLogic(CLogic* logicTemplate) { return AttachLogic(&m_pHitLogic, logicTemplate); }
  bool SetTouchLogic(CLogic* logicTemplate) { return AttachLogic(&m_pTouchLogic, logicTemplate); }
  bool SetThirdLogic(CLogic* logicTemplate) { return AttachLogic(&m_pThirdLogic, logicTemplate); }
  // Calls the own logic with a passing state; the old state comes back unless the call changed it.
  bool NotifyLogic(int32_t state);

  // The save layout; the position, layer, transparency and logic state are not in it.
  bool SaveState(CKelStream* stream) const;
  bool LoadState(CKelStream* stream);

  uint32_t GetSerial() const { return m_Brand.m_nSerial; }

  int32_t m_nUser1 = 0;
  int32_t m_nUser2 = 0;
  int32_t m_nUser3 = 0;
  int32_t m_nDamage = 0;
  int32_t m_nUser4 = 0;
  int32_t m_nHitPoints = 0;
  int32_t m_nUser5 = 0;
  int32_t m_nUser6 = 0;
  RECT m_rcExtra{kKelUnset, 0, 0, 0};
  RECT m_rcHit{kKelUnset, 0, 0, 0};
  RECT m_rcTouch{kKelUnset, 0, 0, 0};
  int32_t m_nUser7 = 0;
  int32_t m_nUser8 = 0;
  int32_t m_anUser[5] = {};
  int32_t m_nUser9 = 0;
  int32_t m_nLayer = 0;
  CLogic* m_pLogic = nullptr;
  CLogic* m_pHitLogic = nullptr;
  CDynamic* m_pHitBy = nullptr;
  CLogic* m_pTouchLogic = nullptr;
  CDynamic* m_pTouched = nullptr;
  CLogic* m_pThirdLogic = nullptr;
  CDynamic* m_pThirdOther = nullptr;
  CDynamic* m_pLinked = nullptr;
  KelDrawRecord m_PrevDrawn;
  CZanStringIgnoreCase m_sName;
  int32_t m_nUser10 = 0;
  int32_t m_nUser11 = 0;
  uint32_t m_dwGroupMask = 0;
  uint32_t m_dwHitMask = 0;
  uint32_t m_dwTouchMask = 0;
  uint32_t m_dwMask4 = 0;
  int32_t m_nUser12 = 0;
  int32_t m_nUser13 = 0;
  int32_t m_nUser14 = 0;
  int32_t m_nStartX = 0;
  int32_t m_nStartY = 0;
  int32_t m_nStartLayer = 0;
  int32_t m_nUser15 = 0;
  CDynamicBrand m_LinkedBrand;
  CDynamicBrand m_Brand;

private:
  bool AttachLogic(CLogic** slot, CLogic* logicTemplate);
  void DeleteLogics();
  bool SaveLogicNames(CKelStream* stream) const;
  bool LoadLogicNames(CKelStream* stream);
};
