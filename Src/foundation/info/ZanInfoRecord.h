#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <deque>
#include <vector>

#include "foundation/info/ZanInfoTextStore.h"

class ZanInfoType;

// The part of a text by which info names and key values compare: up to its first NUL, without
// leading and trailing blanks (bytes 0x00..0x20).
std::string_view ZanInfoKeyPart(std::string_view text);
// Equal key parts but for ASCII case: exactly what CompareTrimmedNoCase calls equal.
bool ZanInfoSameKey(std::string_view a, std::string_view b);
// A hash of the key part, case folded: texts of the same key hash alike.
size_t ZanInfoKeyHash(std::string_view text);

// Hash and equality for containers keyed by info names, compared in place.
struct ZanInfoKeyHasher {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return ZanInfoKeyHash(text); }
};
struct ZanInfoKeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return ZanInfoSameKey(a, b); }
};

// strtol in base 10 clamped to the 32-bit range (long is 64-bit here, 32-bit where the files
// come from); *gotDigits (may be null) tells whether any digit was read.
int32_t ZanInfoParseInt32(const char* text, bool* gotDigits);

// One name=value parameter of a record; both texts are kept exactly as read, in the type's
// text store.
class ZanInfoParam {
public:
  const char* GetName() const { return m_pName; }
  const char* GetValue() const { return m_pValue; }
  // The key part of the name, worked out once: records are searched far more than built.
  std::string_view GetKey() const { return {m_pName + m_nKeyBegin, m_nKeyLength}; }

private:
  friend class ZanInfoRecord;
  friend class ZanInfoParamList;

  ZanInfoParam() = default;
  ZanInfoParam(char* name, size_t nameLength, char* value, size_t valueLength)
      : m_pName(name), m_pValue(value), m_nValueLength(valueLength) {
    const std::string_view key = ZanInfoKeyPart({name, nameLength});
    m_nKeyBegin = static_cast<size_t>(key.data() - name);
    m_nKeyLength = key.size();
  }

  char* m_pName = nullptr;
  char* m_pValue = nullptr;
  size_t m_nValueLength = 0;
  size_t m_nKeyBegin = 0;
  size_t m_nKeyLength = 0;
};

// A record's parameters in order: the first few inside the record itself, all of them in one
// heap block once there are more, so a typical record costs no allocation of its own.
class ZanInfoParamList {
public:
  static constexpr size_t kInline = 4;

  size_t size() const { return m_nCount; }
  bool empty() const { return m_nCount == 0; }
  ZanInfoParam* begin() { return m_Spill.empty() ? m_Inline : m_Spill.data(); }
  ZanInfoParam* end() { return begin() + m_nCount; }
  const ZanInfoParam* begin() const { return m_Spill.empty() ? m_Inline : m_Spill.data(); }
  const ZanInfoParam* end() const { return begin() + m_nCount; }
  ZanInfoParam& operator[](size_t i) { return begin()[i]; }
  const ZanInfoParam& operator[](size_t i) const { return begin()[i]; }

  void push_back(const ZanInfoParam& param) {
    if (m_nCount < kInline) {
      m_Inline[m_nCount++] = param;
      return;
    }
    if (m_Spill.empty()) {
      m_Spill.assign(m_Inline, m_Inline + kInline);
    }
    m_Spill.push_back(param);
    ++m_nCount;
  }

private:
  ZanInfoParam m_Inline[kInline];
  std::vector<ZanInfoParam> m_Spill;
  size_t m_nCount = 0;
};

// A record: parameters in file order. A name appears to lookups once: the first parameter of
// that name is the one in effect. Records are mostly a handful of parameters, searched in place;
// a long one also keeps an index of its first parameters.
class ZanInfoRecord {
public:
  explicit ZanInfoRecord(ZanInfoType* type) : m_pType(type) {}
  ZanInfoRecord(const ZanInfoRecord&) = delete;
  ZanInfoRecord& operator=(const ZanInfoRecord&) = delete;

  ZanInfoType* GetType() const { return m_pType; }
  std::span<const ZanInfoParam> GetParams() const { return {m_Params.begin(), m_Params.size()}; }

  // The first parameter of that name; a null name gives the first parameter.
  const ZanInfoParam* FindParam(const char* name) const;
  // The value, or the default when the parameter is missing.
  const char* GetString(const char* name, const char* def) const;
  // Decimal with leading blanks and a sign, trailing text ignored; the default without a digit.
  int32_t GetInt(const char* name, int32_t def) const;
  // The default when nothing converts.
  float GetFloat(const char* name, float def) const;
  // "true" or "false", trimmed and case-blind; the default for anything else.
  bool GetBool(const char* name, bool def) const;

  // A line name=value, split at the first '='; both parts kept untrimmed. False, adding nothing,
  // without '=', with an empty name, or when the record already has that name.
  bool AddParamLine(std::string_view line);
  // Appends copies of both; false when either is null or empty. A name the record already has is
  // appended all the same, and the first one stays in effect.
  bool AddParam(const char* name, const char* value);
  // Replaces every byte other than the space by 'X' in the value of every parameter so named.
  void MaskValues(const char* name);

  // Records with fewer parameters than this are searched without an index.
  static constexpr size_t kIndexFrom = 16;

private:
  void Append(std::string_view name, std::string_view value);
  const ZanInfoParam* FindFirst(std::string_view name) const;
  void IndexFirst(size_t index);

  ZanInfoType* m_pType;
  ZanInfoParamList m_Params;
  // Key hash -> index of a first parameter, once the record is long.
  std::unique_ptr<std::unordered_multimap<size_t, size_t>> m_pFirstParam;
};

// A type: records in file order.
class ZanInfoType {
public:
  explicit ZanInfoType(std::string_view name) : m_sName(name) {}
  ZanInfoType(const ZanInfoType&) = delete;
  ZanInfoType& operator=(const ZanInfoType&) = delete;

  const char* GetName() const { return m_sName.c_str(); }
  const std::vector<ZanInfoRecord*>& GetRecords() const { return m_Records; }
  ZanInfoRecord* GetFirstRecord() const { return m_Records.empty() ? nullptr : m_Records.front(); }

  // A new empty record at the end.
  ZanInfoRecord* AddRecord();
  // The first record (file order) whose parameter keyParam has a value equal to keyValue under
  // the info name rule; null for a null key.
  ZanInfoRecord* FindByKey(const char* keyParam, const char* keyValue) const;
  // Drops the lookup index; every change of a record's parameters calls it.
  void InvalidateIndex() {
    if (!m_KeyIndex.empty()) {
      m_KeyIndex.clear();
    }
  }

private:
  // Keyed by views of the records' own values, which stay put until a record changes, and
  // every change drops the index.
  using KeyMap = std::unordered_map<std::string_view, ZanInfoRecord*, ZanInfoKeyHasher,
                                    ZanInfoKeyEqual>;

  friend class ZanInfoRecord;

  std::string m_sName;
  // Records live in the deque, which never moves them; the vector gives them in file order.
  std::deque<ZanInfoRecord> m_Store;
  std::vector<ZanInfoRecord*> m_Records;
  ZanInfoTextStore m_Texts;
  // Built on first use per key parameter, so that repeated keyed lookups (localized strings,
  // fonts) do not walk every record.
  mutable std::unordered_map<std::string, KeyMap, ZanInfoKeyHasher, ZanInfoKeyEqual> m_KeyIndex;
};
