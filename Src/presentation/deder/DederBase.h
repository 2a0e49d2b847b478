#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "foundation/util/ZanPointMover.h"

class CDederMgr;
class CDynamic;
class CImageSet;
class CRenderSprite;
class CSprite;
class SaveReader;
class SaveWriter;
class ZanInfoRecord;

// What a deder is made of; Init puts it all back to these defaults.
struct DederFields {
  char m_szTypeName[64] = {};
  int32_t m_nId = 0;
  int32_t m_nLayer = 0;
  int32_t m_nGroup = 0;
  CImageSet* m_pImageSet = nullptr;
  int32_t m_nFrame = 0;
  uint32_t m_nSprite = 0;
  int32_t m_nFrameTimer = 0;
  int32_t m_nFrameTime = 0;
  int32_t m_nLoopDelay = 0;
  int32_t m_nLoopTimer = 0;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  float m_fScale = 1.0f;
  float m_fRotation = 0.0f;
  float m_fMoveSpeed = 0.0f;
  float m_fScaleSpeed = 0.0f;
  float m_fScaleMin = 0.000001f;
  float m_fScaleMax = 1000.0f;
  float m_fRotationSpeed = 0.0f;
  float m_fPathStartX = 0.0f;
  float m_fPathStartY = 0.0f;
  float m_fPathEndX = 0.0f;
  float m_fPathEndY = 0.0f;
  ZanPointMover m_Mover;
  bool m_bPathStarted = false;
  bool m_bArrived = false;
  bool m_bHideWhenArrived = false;
  int32_t m_nStartDelay = 0;
  int32_t m_nStartDelayRange = 0;
  int32_t m_nStartDelayLeft = 0;
  int32_t m_nTransparency = 0;
  int32_t m_nTransparencyRange = 0;

};

// One piece of eye deder: a sprite that waits out its start delay, then animates, flies its
// path, scales and turns. The kinds differ in how they move and what they save.
class CDederBase : public CZanObject, public DederFields {
public:
  static constexpr size_t kTypeNameSize = 64;
  static constexpr size_t kImageSetNameSize = 128;
  // The base save block: the type name, the fields, the mover's record and the image set name.
  static constexpr size_t kBlockSize = 348;

  explicit CDederBase(CDederMgr* mgr) : m_pMgr(mgr) {}
  CDederBase(const CDederBase&) = delete;
  CDederBase& operator=(const CDederBase&) = delete;
  ~CDederBase() override;

  // False when the sprite cannot be made (the deder then keeps its id and reads no keys).
  virtual bool Load(const char* typeName, const ZanInfoRecord& record);
  virtual void Reset();
  virtual void Init();
  bool IsValid() const { return m_nId != 0; }
  virtual bool UsesRenderSprite() const { return false; }
  const char* GetTypeName() const { return m_szTypeName; }
  int32_t GetId() const { return m_nId; }
  float GetX() const { return m_fX; }
  float GetY() const { return m_fY; }
  int32_t GetLayer() const { return m_nLayer; }
  int32_t GetGroup() const { return m_nGroup; }
  // The deder's sprite by its serial; null when it has none or the root let it go.
  CSprite* GetSprite() const;
  CRenderSprite* GetRenderSprite() const;
  virtual void Update();
  bool Refresh() const { return IsValid(); }
  bool IsWaiting() const { return m_nStartDelayLeft != 0; }
  bool IsDoneHidden() const { return m_bArrived && m_bHideWhenArrived; }
  virtual void Render() {}
  // The block from ptr, bounded by end; null when it does not fit.
  virtual uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  virtual const uint8_t* Restore(const uint8_t* ptr, const uint8_t* end);
  virtual void ApplyToSprite(CSprite* sprite);
  virtual void Animate();
  virtual void Move();
  virtual void UpdateScale();
  virtual void UpdateRotation();
  bool HasPath() const;
  bool CreateSprite();
  void FreeSprite();
  // Forgets the sprites and device objects without touching the root or the log.
  virtual void Detach() { m_nSprite = 0; }

protected:
  // Position, layer, transparency and visibility: what every kind puts on its sprite.
  void ApplyPlacement(CDynamic* sprite) const;
  void CountDownStart();
  CDederMgr* m_pMgr;

private:
  void ReadKeys(const ZanInfoRecord& record);
  void ReadPath(const ZanInfoRecord& record);
  void WriteFields(SaveWriter& out) const;
  bool ReadFields(SaveReader& in);
};

// A name into a fixed field of size bytes, cut to fit, NUL-padded and always terminated.
void DederCopyName(char* field, size_t size, const char* name);
// A float key whose value is finite; the default for anything else.
float DederReadFloat(const ZanInfoRecord& record, const char* key, float def);
// The image set of the game's root by name; null without a root or a name.
CImageSet* DederFindImageSet(const char* name);
