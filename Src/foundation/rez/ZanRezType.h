#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "foundation/rez/ZanRezHash.h"

class CZanRezDir;
class CZanRezItem;

// The items of one type (a packed extension) in one directory.
class CZanRezType : public CZanObject {
public:
  static constexpr uint32_t kItemBuckets = 19;

  CZanRezType(CZanRezDir* dir, uint32_t code) : m_nCode(code), m_pDir(dir) {}
  CZanRezType(const CZanRezType&) = delete;
  CZanRezType& operator=(const CZanRezType&) = delete;
  // Returns every item to the manager's pool.
  ~CZanRezType() override;

  uint32_t GetCode() const { return m_nCode; }
  CZanRezDir* GetDir() const { return m_pDir; }
  CZanRezItem* GetFirstItem() const { return m_Items.GetFirst(); }
  // Continues a walk of the directory's type nodes.
  CZanRezType* GetNextInHash() const { return m_Hash.GetNextInHash(); }
  CZanBaseHash<CZanRezItem>& GetItems() { return m_Items; }

private:
  friend class CZanRezDir;

  uint32_t m_nCode;
  CZanBaseHashElem<CZanRezType> m_Hash{this};
  CZanBaseHash<CZanRezItem> m_Items{kItemBuckets};
  CZanRezDir* m_pDir;
};
