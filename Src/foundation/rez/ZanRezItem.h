#pragma once

#include <cstdint>
#include <string>

#include "foundation/object/ZanObject.h"
#include "foundation/rez/ZanRezHash.h"

class CZanBaseRezFile;
class CZanRezDir;
class CZanRezType;

// One named, typed run of bytes of an archive. Items come from the manager's pool and go back to
// it; their bytes are read through the archive file that holds them.
class CZanRezItem : public CZanObject {
public:
  CZanRezItem() = default;
  CZanRezItem(const CZanRezItem&) = delete;
  CZanRezItem& operator=(const CZanRezItem&) = delete;
  ~CZanRezItem() override { FreeData(); }

  const std::string& GetName() const { return m_sName; }
  CZanRezType* GetType() const { return m_pType; }
  uint32_t GetTypeCode() const;
  uint32_t GetTime() const { return m_nTime; }
  uint32_t GetSize() const { return m_nSize; }
  CZanRezDir* GetDir() const { return m_pDir; }
  uint32_t GetPos() const { return m_nPos; }
  CZanBaseRezFile* GetFile() const { return m_pFile; }
  // Continues a walk of the type node's items.
  CZanRezItem* GetNextInHash() const { return m_Hash.GetNextInHash(); }

  // The item's bytes: the cached copy, else read whole into a new cached copy. Null for an empty
  // item or when memory or the read fails. The copy stays with the item until FreeData.
  uint8_t* Load();
  uint8_t* GetData() const { return m_pData; }
  // Frees the cached copy; loaders call it once they are done with the bytes.
  void FreeData();
  // Copies min(count, size) bytes from the start of the item; the count delivered, 0 when the
  // read falls short.
  uint32_t ReadData(uint32_t count, void* buffer);
  uint32_t GetLastReadCount() const { return m_nLastRead; }

private:
  friend class CZanRezDir;

  // Back to the pool's blank state.
  void Reset();

  std::string m_sName;
  CZanRezType* m_pType = nullptr;
  uint32_t m_nTime = 0;
  uint32_t m_nSize = 0;
  CZanRezDir* m_pDir = nullptr;
  uint32_t m_nPos = 0;
  CZanBaseHashElem<CZanRezItem> m_Hash{this};
  CZanBaseRezFile* m_pFile = nullptr;
  uint8_t* m_pData = nullptr;
  uint32_t m_nLastRead = 0;
};
