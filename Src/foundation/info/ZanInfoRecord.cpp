/*
 * Stores and looks up the name=value parameters of info records, comparing names by their trimmed,
 * case-folded key part. Lookups by name go through FindFirst, which scans short records and uses a
 * hash index in long ones; the typed getters then convert the text found. Additions go through
 * Append, which puts both texts into the owning type's store and drops that type's keyed index, so
 * FindByKey rebuilds it on its next use.
 */
#include "foundation/info/ZanInfoRecord.h"

#include <cstdlib>
#include <cstring>

#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanTextHelpers.h"

namespace {

// Compared as unsigned, since a plain char from 0x80 up can be negative and would then count as a
// blank.
bool IsKeyBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string_view ZanInfoKeyPart(std::string_view text) {
  // Names are short: a plain loop beats a library search for the NUL.
  size_t end = 0;
  while (end < text.size() && text[end] != '\0') {
    ++end;
  }
  size_t begin = 0;
  while (begin < end && IsKeyBlank(text[begin])) {
    ++begin;
  }
  while (end > begin && IsKeyBlank(text[end - 1])) {
    --end;
  }
  // The result points into text even when it is empty, because ZanInfoParam subtracts pointers to
  // get the key's offset. For "  Name " begin is 2 and end is 6, which gives "Name".
  return text.substr(begin, end - begin);
}

bool ZanInfoSameKey(std::string_view a, std::string_view b) {
  return ZanAsciiEqualNoCase(ZanInfoKeyPart(a), ZanInfoKeyPart(b));
}

// FNV-1a over the lower-cased key part, so "Val" and " val " hash alike, as ZanInfoSameKey calls
// them equal.
size_t ZanInfoKeyHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : ZanInfoKeyPart(text)) {
    hash = (hash ^ static_cast<unsigned char>(ZanAsciiLower(c))) * 1099511628211ull;
  }
  return static_cast<size_t>(hash ^ (hash >> 32));
}

int32_t ZanInfoParseInt32(const char* text, bool* gotDigits) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (gotDigits != nullptr) {
    *gotDigits = end != text;
  }
  // strtol stops at the limits of long, so "5000000000" arrives here as itself or as the largest
  // long and gives 2147483647 either way.
  if (value > INT32_MAX) {
    return INT32_MAX;
  }
  if (value < INT32_MIN) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

const ZanInfoParam* ZanInfoRecord::FindParam(const char* name) const {
  if (name == nullptr) {
    return m_Params.empty() ? nullptr : m_Params.begin();
  }
  return FindFirst(name);
}

const ZanInfoParam* ZanInfoRecord::FindFirst(std::string_view name) const {
  if (m_pFirstParam != nullptr) {
    auto [it, end] = m_pFirstParam->equal_range(ZanInfoKeyHash(name));
    for (; it != end; ++it) {
      // Different names can share a hash, so the name itself decides.
      if (ZanInfoSameKey(m_Params[it->second].GetKey(), name)) {
        return &m_Params[it->second];
      }
    }
    return nullptr;
  }
  const std::string_view key = ZanInfoKeyPart(name);
  for (const ZanInfoParam& param : m_Params) {
    if (param.m_nKeyLength == key.size() && ZanAsciiEqualNoCase(param.GetKey(), key)) {
      return &param;
    }
  }
  return nullptr;
}

const char* ZanInfoRecord::GetString(const char* name, const char* def) const {
  const ZanInfoParam* param = FindParam(name);
  return param == nullptr ? def : param->GetValue();
}

int32_t ZanInfoRecord::GetInt(const char* name, int32_t def) const {
  const ZanInfoParam* param = FindParam(name);
  if (param == nullptr) {
    return def;
  }
  bool gotDigits = false;
  const int32_t value = ZanInfoParseInt32(param->GetValue(), &gotDigits);
  return gotDigits ? value : def;
}

float ZanInfoRecord::GetFloat(const char* name, float def) const {
  const ZanInfoParam* param = FindParam(name);
  if (param == nullptr) {
    return def;
  }
  char* end = nullptr;
  const double value = std::strtod(param->GetValue(), &end);
  return end == param->GetValue() ? def : static_cast<float>(value);
}

bool ZanInfoRecord::GetBool(const char* name, bool def) const {
  const ZanInfoParam* param = FindParam(name);
  if (param == nullptr) {
    return def;
  }
  if (CompareTrimmedNoCase(param->GetValue(), "true") == 0) {
    return true;
  }
  if (CompareTrimmedNoCase(param->GetValue(), "false") == 0) {
    return false;
  }
  return def;
}

bool ZanInfoRecord::AddParamLine(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    return false;
  }
  const std::string_view name = line.substr(0, eq);
  // A later line does not override an earlier one: after "Size=1", the line " size =2" is refused
  // and 1 stays.
  if (FindFirst(name) != nullptr) {
    return false;
  }
  Append(name, line.substr(eq + 1));
  return true;
}

bool ZanInfoRecord::AddParam(const char* name, const char* value) {
  // An empty value is refused here, while AddParamLine accepts "name=" and keeps the empty value.
  if (name == nullptr || value == nullptr || *name == '\0' || *value == '\0') {
    return false;
  }
  Append(name, value);
  return true;
}

void ZanInfoRecord::MaskValues(const char* name) {
  for (ZanInfoParam& param : m_Params) {
    if (CompareTrimmedNoCase(param.GetName(), name) != 0) {
      continue;
    }
    for (size_t i = 0; i < param.m_nValueLength; ++i) {
      if (param.m_pValue[i] != ' ') {
        param.m_pValue[i] = 'X';
      }
    }
  }
  // The keyed index holds views of values that were just overwritten in place, so it has to go.
  m_pType->InvalidateIndex();
}

void ZanInfoRecord::Append(std::string_view name, std::string_view value) {
  const bool first = m_pFirstParam == nullptr || FindFirst(name) == nullptr;
  ZanInfoTextStore& texts = m_pType->m_Texts;
  m_Params.push_back(
      ZanInfoParam(texts.Store(name), name.size(), texts.Store(value), value.size()));
  if (m_pFirstParam != nullptr) {
    if (first) {
      IndexFirst(m_Params.size() - 1);
    }
  } else if (m_Params.size() >= kIndexFrom) {
    // Created before the loop so that FindFirst asks the index: a scan of m_Params would find
    // every parameter itself and index none. This happens once, when the 16th parameter arrives.
    m_pFirstParam = std::make_unique<std::unordered_multimap<size_t, size_t>>();
    // The index so far holds the earlier first parameters only.
    for (size_t i = 0; i < m_Params.size(); ++i) {
      if (FindFirst(m_Params[i].GetKey()) == nullptr) {
        IndexFirst(i);
      }
    }
  }
  m_pType->InvalidateIndex();
}

void ZanInfoRecord::IndexFirst(size_t index) {
  m_pFirstParam->emplace(ZanInfoKeyHash(m_Params[index].GetKey()), index);
}

ZanInfoRecord* ZanInfoType::AddRecord() {
  m_Records.push_back(&m_Store.emplace_back(this));
  InvalidateIndex();
  return m_Records.back();
}

ZanInfoRecord* ZanInfoType::FindByKey(const char* keyParam, const char* keyValue) const {
  if (keyParam == nullptr || keyValue == nullptr) {
    return nullptr;
  }
  auto it = m_KeyIndex.find(std::string_view(keyParam));
  // A keyParam that no record has gets an empty map too, so repeated misses cost no new walk until
  // a change drops the index.
  if (it == m_KeyIndex.end()) {
    it = m_KeyIndex.emplace(keyParam, KeyMap()).first;
    KeyMap& index = it->second;
    index.reserve(m_Records.size());
    for (ZanInfoRecord* record : m_Records) {
      if (const ZanInfoParam* param = record->FindParam(keyParam)) {
        // try_emplace keeps an entry that is already there, so among records with equal values the
        // first in file order wins.
        index.try_emplace(param->GetValue(), record);
      }
    }
  }
  const auto found = it->second.find(std::string_view(keyValue));
  return found == it->second.end() ? nullptr : found->second;
}
