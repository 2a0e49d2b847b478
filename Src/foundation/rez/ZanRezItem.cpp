/*
 * Delivers an item's bytes from its cached copy or from its archive file at the item's position.
 * Load fills the cache; ReadData uses a cache that is there but does not create one.
 */
#include "foundation/rez/ZanRezItem.h"

#include <cstring>
#include <new>

#include "foundation/rez/ZanRezFile.h"
#include "foundation/rez/ZanRezType.h"

uint32_t CZanRezItem::GetTypeCode() const { return m_pType == nullptr ? 0 : m_pType->GetCode(); }

uint8_t* CZanRezItem::Load() {
  if (m_pData != nullptr) {
    return m_pData;
  }
  if (m_nSize == 0 || m_pFile == nullptr) {
    return nullptr;
  }
  auto* data = new (std::nothrow) uint8_t[m_nSize];
  if (data == nullptr) {
    return nullptr;
  }
  // A short read counts as a failure, so m_pData is not set to a partly filled buffer.
  if (m_pFile->Read(m_nPos, 0, m_nSize, data) != m_nSize) {
    delete[] data;
    return nullptr;
  }
  m_pData = data;
  return m_pData;
}

void CZanRezItem::FreeData() {
  delete[] m_pData;
  m_pData = nullptr;
}

uint32_t CZanRezItem::ReadData(uint32_t count, void* buffer) {
  const uint32_t wanted = count < m_nSize ? count : m_nSize;
  // Cleared first, so each failing return leaves a last count of 0.
  m_nLastRead = 0;
  if (wanted == 0 || buffer == nullptr) {
    return 0;
  }
  if (m_pData != nullptr) {
    std::memcpy(buffer, m_pData, wanted);
  } else if (m_pFile == nullptr || m_pFile->Read(m_nPos, 0, wanted, buffer) != wanted) {
    return 0;
  }
  m_nLastRead = wanted;
  return wanted;
}

// The hash link is not touched here; taking the item out of its type's table is the caller's part.
void CZanRezItem::Reset() {
  FreeData();
  m_sName.clear();
  m_sName.shrink_to_fit();
  m_pType = nullptr;
  m_nTime = 0;
  m_nSize = 0;
  m_pDir = nullptr;
  m_nPos = 0;
  m_pFile = nullptr;
  m_nLastRead = 0;
}
