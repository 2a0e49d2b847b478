/*
 * Gives objects default naming, identity and lifetime: hash and order come from the address, and
 * Release ends the object at its last reference.
 */
#include "foundation/object/ZanObject.h"

#include <new>

#include "foundation/string/ZanString.h"

CZanString* ZanMakeClassName(const char* name) {
  auto* s = new (std::nothrow) CZanString();
  if (s == nullptr) {
    return nullptr;
  }
  int32_t length = 0;
  while (name[length] != '\0') {
    ++length;
  }
  s->Reserve(length + 1);
  s->InsertUtf8(name, kZanEnd);
  return s;
}

CZanString* CZanObject::ClassNameString() {
  // Built once on first use; later calls return the same shared string.
  static CZanString* const s_pName = ZanMakeClassName("CZanObject");
  return s_pName;
}

CZanString* CZanObject::GetClassName() { return ClassNameString(); }

CZanString* CZanObject::ToString(CZanString* out, bool clearFirst) {
  CZanString* name = ClassNameString();
  if (out == nullptr) {
    return new (std::nothrow) CZanString(name);
  }
  if (clearFirst) {
    out->Clear();
  }
  out->Insert(name, kZanEnd, 0, kZanEnd);
  return out;
}

uint32_t CZanObject::GetHash() {
  // On 64-bit platforms the upper half is dropped, so different objects can share a hash.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
}

int32_t CZanObject::Compare(CZanObject* other) {
  const auto self = reinterpret_cast<uintptr_t>(this);
  const auto them = reinterpret_cast<uintptr_t>(other);
  if (self < them) {
    return -1;
  }
  return self > them ? 1 : 0;
}

CZanObject* CZanObject::Release() {
  // At a count of 1, an object not on the heap keeps that count and stays alive.
  if (m_nRefCount != 1) {
    --m_nRefCount;
  } else if (IsHeapOwned()) {
    delete this;
  }
  return nullptr;
}
