/*
 * Puts a dying object into the state that IsValid rejects.
 */
#include "app/kel/KelObj.h"

ZAN_DEFINE_CLASS_NAME(CKelObj, "CKelObj")

CKelObj::~CKelObj() {
  m_nId = -1;
  m_dwKelFlags = 0;
  m_pKel = nullptr;
}
