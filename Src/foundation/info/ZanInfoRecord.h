#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZanInfoType;

// The form under which info names and key values compare equal: the text up to its first NUL,
// without leading and trailing blanks (bytes 0x00..0x20), ASCII letters lower-cased. Two texts
// have the same key exactly when CompareTrimmedNoCase calls them equal.
std::string ZanInfoKey(std::string_view text);

// strtol in base 10 clamped to the 32-bit range (long is 64-bit here, 32-bit where the files
// come from); *gotDigits (may be null) tells whether any digit was read.
int32_t ZanInfoParseInt32(const char* text, bool* gotDigits);

// One name=value parameter of a record; both texts are kept exactly as read.
class ZanInfoParam {
public:
  ZanInfoParam(std::string_view name, std::string_view value) : m_sName(name), m_sValue(value) {}

  const char* GetName() const { return m_sName.c_str(); }
  const char* GetValue() const { return m_sValue.c_str(); }

private:
  friend class ZanInfoRecord;

  std::string m_sName;
  std::string m_sValue;
};

// A record: parameters in file order. A name appears to lookups once: the first parameter of
// that name is the one in effect.
class ZanInfoRecord {
public:
  explicit ZanInfoRecord(ZanInfoType* type) : m_pType(type) {}
  ZanInfoRecord(const ZanInfoRecord&) = delete;
  ZanInfoRecord& operator=(const ZanInfoRecord&) = delete;

  ZanInfoType* GetType() const { return m_pType; }
  const std::vector<ZanInfoParam>& GetParams() const { return m_Params; }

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

private:
  void Append(std::string_view name, std::string_view value);

  ZanInfoType* m_pType;
  std::vector<ZanInfoParam> m_Params;
  // Key of each name -> index of its first parameter, so that long records stay linear to read.
  std::unordered_map<std::string, size_t> m_FirstParam;
};

// A type: records in file order.
class ZanInfoType {
public:
  explicit ZanInfoType(std::string_view name) : m_sName(name) {}
  ZanInfoType(const ZanInfoType&) = delete;
  ZanInfoType& operator=(const ZanInfoType&) = delete;

  const char* GetName() const { return m_sName.c_str(); }
  const std::vector<std::unique_ptr<ZanInfoRecord>>& GetRecords() const { return m_Records; }
  ZanInfoRecord* GetFirstRecord() const {
    return m_Records.empty() ? nullptr : m_Records.front().get();
  }

  // A new empty record at the end.
  ZanInfoRecord* AddRecord();
  // The first record (file order) whose parameter keyParam has a value equal to keyValue under
  // the info name rule; null for a null key.
  ZanInfoRecord* FindByKey(const char* keyParam, const char* keyValue) const;
  // Drops the lookup index; every change of a record's parameters calls it.
  void InvalidateIndex() { m_KeyIndex.clear(); }

private:
  using KeyMap = std::unordered_map<std::string, ZanInfoRecord*>;

  std::string m_sName;
  std::vector<std::unique_ptr<ZanInfoRecord>> m_Records;
  // Built on first use per key parameter, so that repeated keyed lookups (localized strings,
  // fonts) do not walk every record.
  mutable std::unordered_map<std::string, KeyMap> m_KeyIndex;
};
