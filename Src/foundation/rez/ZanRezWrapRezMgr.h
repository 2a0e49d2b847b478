#pragma once

#include <cstdint>

#include "foundation/rez/ZanRez.h"

class CZanRezItem;
class CZanRezMgr;

// The resource provider over an archive manager, with the Load contract of CZanRez. The game
// points g_RezWrap at g_RezMgr at start-up.
class CZanRezWrapRezMgr : public CZanRez {
public:
  CZanRezWrapRezMgr() = default;
  explicit CZanRezWrapRezMgr(CZanRezMgr* mgr) : m_pRezMgr(mgr) {}

  // As CZanRez::Load. A caller buffer needs a size value of 0 or more (its capacity): with a
  // negative one nothing is read, since the buffer could not be bounded.
  bool Load(const char* path, uint8_t** buffer, int32_t* size, char** foundPath,
            int32_t* foundLength) override;

  CZanRezMgr* GetRezMgr() const { return m_pRezMgr; }
  void SetRezMgr(CZanRezMgr* mgr) { m_pRezMgr = mgr; }

private:
  CZanRezMgr* m_pRezMgr = nullptr;
};

extern CZanRezWrapRezMgr g_RezWrap;

// Loads the character translation table through g_RezWrap.
bool LoadCharTranslationTable(const char* path);
