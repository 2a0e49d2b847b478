/*
 * Keeps the named values that a text's placeholders refer to. The Add methods decode the name,
 * refuse an empty result and hand a new variable to the list, which owns it from then on; Find
 * walks that list, and Clear or the destructor empties it.
 */
#include "foundation/string/ZanNamedVars.h"

#include <new>

ZAN_DEFINE_CLASS_NAME(CZanNamedVarBase, "CZanNamedVarBase")
ZAN_DEFINE_CLASS_NAME(CZanNamedVarInt32, "CZanNamedVarInt32")
ZAN_DEFINE_CLASS_NAME(CZanNamedVarZanString, "CZanNamedVarZanString")
ZAN_DEFINE_CLASS_NAME(CZanNamedVars, "CZanNamedVars")

CZanString* CZanNamedVarBase::ToString(CZanString* out, bool clearFirst) {
  return m_sName.ToString(out, clearFirst);
}

uint32_t CZanNamedVarBase::GetHash() { return m_sName.GetHash(); }

CZanNamedVars::~CZanNamedVars() { Clear(); }

CZanString* CZanNamedVars::ToString(CZanString* out, bool clearFirst) {
  return m_Vars.ToString(out, clearFirst);
}

uint32_t CZanNamedVars::GetHash() { return m_Vars.GetHash(); }

// A null or undecodable name decodes to an empty one. The set keeps the only reference to each
// variable, so removing it deletes it.
bool CZanNamedVars::AddInt32(const char* name, int32_t value) {
  const CZanString sName(name);
  return sName.GetLength() > 0 &&
         m_Vars.AddOwned(new (std::nothrow) CZanNamedVarInt32(&sName, value));
}

bool CZanNamedVars::AddString(const char* name, const CZanString* value) {
  const CZanString sName(name);
  return sName.GetLength() > 0 &&
         m_Vars.AddOwned(new (std::nothrow) CZanNamedVarZanString(&sName, value));
}

bool CZanNamedVars::AddProfitString(const char* value) {
  const CZanString sValue(value);
  return AddString("Profit", &sValue);
}

CZanNamedVarBase* CZanNamedVars::Find(const CZanString* name) {
  if (name == nullptr) {
    return nullptr;
  }
  for (auto* elem = m_Vars.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    // The cast is unchecked. It holds because only AddInt32 and AddString fill the list, and both
    // add variables.
    auto* var = static_cast<CZanNamedVarBase*>(elem->GetObject());
    // Zero needs equal lengths as well as equal characters, so "Pro" does not find "Profit".
    if (var->m_sName.CompareRange(name, 0, kZanEnd, 0) == 0) {
      return var;
    }
  }
  return nullptr;
}

void CZanNamedVars::Clear() { m_Vars.RemoveAll(); }
