#pragma once

#include <cstdint>

#include "foundation/collection/ZanCollectionList.h"
#include "foundation/object/ZanObject.h"
#include "foundation/string/ZanString.h"

// A named value for the formatter's placeholders. The formatter tells the kinds apart by their
// registered class names.
class CZanNamedVarBase : public CZanObject {
public:
  explicit CZanNamedVarBase(const CZanString* name) : m_sName(name) {}

  ZAN_DECLARE_CLASS_NAME();
  // The name.
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  uint32_t GetHash() override;

  CZanString m_sName;
};

class CZanNamedVarInt32 : public CZanNamedVarBase {
public:
  CZanNamedVarInt32(const CZanString* name, int32_t value)
      : CZanNamedVarBase(name), m_nValue(value) {}

  ZAN_DECLARE_CLASS_NAME();

  int32_t m_nValue;
};

class CZanNamedVarZanString : public CZanNamedVarBase {
public:
  // A null value gives an empty text.
  CZanNamedVarZanString(const CZanString* name, const CZanString* value)
      : CZanNamedVarBase(name), m_sValue(value) {}

  ZAN_DECLARE_CLASS_NAME();

  CZanString m_sValue;
};

// The variables of one text, owned by the set, in order of addition. Names are UTF-8; a null,
// empty or undecodable name adds nothing. Several variables may share a name: the first wins.
class CZanNamedVars : public CZanObject {
public:
  CZanNamedVars() = default;
  ~CZanNamedVars() override;
  CZanNamedVars(const CZanNamedVars&) = delete;
  CZanNamedVars& operator=(const CZanNamedVars&) = delete;

  ZAN_DECLARE_CLASS_NAME();
  // The list's text form and hash.
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  uint32_t GetHash() override;

  // Each is true when the variable was added (false for a bad name or when memory runs out).
  bool AddInt32(const char* name, int32_t value);
  // The value's text is copied; a null value gives an empty text.
  bool AddString(const char* name, const CZanString* value);
  // The variable "Profit" with a UTF-8 value (empty when null or undecodable).
  bool AddProfitString(const char* value);

  // The first variable whose name matches exactly (case matters), or null; no reference added.
  CZanNamedVarBase* Find(const CZanString* name);
  // Removes and deletes every variable.
  void Clear();
  int32_t GetCount() const { return m_Vars.GetCount(); }

private:
  // Holds only variables, each heap-owned with the list's reference as its only one.
  CZanCollectionList m_Vars;
};
