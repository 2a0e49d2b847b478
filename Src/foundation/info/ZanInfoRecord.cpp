#include "foundation/info/ZanInfoRecord.h"

#include <cstdlib>
#include <cstring>

#include "foundation/string/ZanTextHelpers.h"

std::string ZanInfoKey(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) {
    ++begin;
  }
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) {
    --end;
  }
  std::string key(text.substr(begin, end - begin));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return key;
}

int32_t ZanInfoParseInt32(const char* text, bool* gotDigits) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (gotDigits != nullptr) {
    *gotDigits = end != text;
  }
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
    return m_Params.empty() ? nullptr : &m_Params.front();
  }
  const auto it = m_FirstParam.find(ZanInfoKey(name));
  return it == m_FirstParam.end() ? nullptr : &m_Params[it->second];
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
  if (m_FirstParam.contains(ZanInfoKey(name))) {
    return false;
  }
  Append(name, line.substr(eq + 1));
  return true;
}

bool ZanInfoRecord::AddParam(const char* name, const char* value) {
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
    for (char& c : param.m_sValue) {
      if (c != ' ') {
        c = 'X';
      }
    }
  }
  m_pType->InvalidateIndex();
}

void ZanInfoRecord::Append(std::string_view name, std::string_view value) {
  m_FirstParam.try_emplace(ZanInfoKey(name), m_Params.size());
  m_Params.emplace_back(name, value);
  m_pType->InvalidateIndex();
}

ZanInfoRecord* ZanInfoType::AddRecord() {
  m_Records.push_back(std::make_unique<ZanInfoRecord>(this));
  InvalidateIndex();
  return m_Records.back().get();
}

ZanInfoRecord* ZanInfoType::FindByKey(const char* keyParam, const char* keyValue) const {
  if (keyParam == nullptr || keyValue == nullptr) {
    return nullptr;
  }
  auto [it, isNew] = m_KeyIndex.try_emplace(ZanInfoKey(keyParam));
  KeyMap& index = it->second;
  if (isNew) {
    for (const auto& record : m_Records) {
      if (const ZanInfoParam* param = record->FindParam(keyParam)) {
        index.try_emplace(ZanInfoKey(param->GetValue()), record.get());
      }
    }
  }
  const auto found = index.find(ZanInfoKey(keyValue));
  return found == index.end() ? nullptr : found->second;
}
