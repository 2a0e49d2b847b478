#pragma once

#include <cstring>
#include <map>
#include <string>

#include "foundation/rez/ZanRez.h"

// A resource provider over items held in memory, keeping CZanRez's contract for whole-item loads
// (size query, allocation, caller's buffer, cap); no wildcards, no found path.
class CFakeRez : public CZanRez {
public:
  void Add(const std::string& path, const std::string& bytes) { m_Items[path] = bytes; }

  bool Load(const char* path, uint8_t** buffer, int32_t* size, char** foundPath,
            int32_t* foundLength) override {
    ++m_nLoads;
    const auto it = path != nullptr ? m_Items.find(path) : m_Items.end();
    if (it == m_Items.end() || size == nullptr) {
      return false;
    }
    auto length = static_cast<int32_t>(it->second.size());
    if (buffer == nullptr) {
      *size = length;
      return true;
    }
    if (*size >= 0 && *size < length) {
      length = *size;
    }
    if (*buffer == nullptr) {
      // Exactly the item's bytes, no terminator: readers must stop at the size.
      *buffer = new uint8_t[static_cast<size_t>(length > 0 ? length : 1)];
    }
    std::memcpy(*buffer, it->second.data(), static_cast<size_t>(length));
    *size = length;
    return true;
  }

  int m_nLoads = 0;

private:
  std::map<std::string, std::string> m_Items;
};
