#include "platform/win32/EmbeddedResources.h"

#include <map>
#include <string>

namespace {

struct Block {
  const void* pData;
  DWORD nSize;
};

// Keyed by TYPE + '\0' + NAME, upper-cased, so lookups ignore case.
using Registry = std::map<std::string, Block>;

// Built on first use, so static registrations in any translation unit find it ready.
Registry& GetRegistry() {
  static Registry s_Registry;
  return s_Registry;
}

std::string MakeKey(const char* type, const char* name) {
  std::string key = type;
  key.push_back('\0');
  key += name;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return key;
}

bool IsUsableText(const char* text) { return text != nullptr && text[0] != '\0'; }

// The program's module handle: the address of a private object, unique and never null.
char s_ModuleToken;

HMODULE ProgramModule() { return reinterpret_cast<HMODULE>(&s_ModuleToken); }

// A resource handle is the registry entry itself.
const Block* AsBlock(HRSRC resource) { return reinterpret_cast<const Block*>(resource); }

}  // namespace

HMODULE GetModuleHandleA(const char* moduleName) {
  return moduleName == nullptr ? ProgramModule() : nullptr;
}

HRSRC FindResourceA(HMODULE module, const char* name, const char* type) {
  if (module != ProgramModule() || !IsUsableText(name) || !IsUsableText(type)) {
    return nullptr;
  }
  Registry& registry = GetRegistry();
  auto found = registry.find(MakeKey(type, name));
  return found == registry.end() ? nullptr
                                 : reinterpret_cast<HRSRC>(const_cast<Block*>(&found->second));
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  return module != ProgramModule() || resource == nullptr ? 0 : AsBlock(resource)->nSize;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  return module != ProgramModule() ? nullptr : reinterpret_cast<HGLOBAL>(resource);
}

const void* LockResource(HGLOBAL loaded) {
  return loaded == nullptr ? nullptr : AsBlock(reinterpret_cast<HRSRC>(loaded))->pData;
}

bool RegisterEmbeddedResource(const char* type, const char* name, const void* data, DWORD size) {
  if (!IsUsableText(type) || !IsUsableText(name) || (data == nullptr && size != 0)) {
    return false;
  }
  return GetRegistry().emplace(MakeKey(type, name), Block{data, size}).second;
}

bool UnregisterEmbeddedResource(const char* type, const char* name) {
  if (!IsUsableText(type) || !IsUsableText(name)) {
    return false;
  }
  return GetRegistry().erase(MakeKey(type, name)) == 1;
}
