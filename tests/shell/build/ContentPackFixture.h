#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "contentgen/ContentManifest.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"

// The content manifest of the source tree and the main archive the build packed from it.
struct ContentPack {
  static std::string SourcePath(const std::string& relative) {
    return std::string(ZAN_SOURCE_DIR) + "/" + relative;
  }
  static std::string ArchivePath() {
    return (std::filesystem::path(ZAN_PROGRAM_PATH).parent_path() / "VIREZADUVUVUZIV.rez").string();
  }
  static uint32_t TypeCode(const std::string& ext) {
    uint32_t code = 0;
    ZanRezPackType(ext.c_str(), ext.size(), &code);
    return code;
  }
  // The archive path of an item in the engine's form ('\' between folders).
  static std::string RezPath(const ContentItem& item) {
    std::string path = ContentArchivePath(item);
    for (char& c : path) {
      c = c == '/' ? '\\' : c;
    }
    return path;
  }

  bool Open() {
    std::string error;
    if (!m_Manifest.Load(SourcePath("content/manifest.znf"), &error)) {
      ADD_FAILURE() << error;
      return false;
    }
    return m_Rez.Open(ArchivePath().c_str());
  }
  CZanRezItem* Find(const ContentItem& item, const std::string& ext) const {
    return m_Rez.GetRoot()->FindItemByPathAndType(RezPath(item).c_str(), TypeCode(ext));
  }
  std::vector<uint8_t> Bytes(CZanRezItem* item) const {
    const uint8_t* data = item != nullptr ? item->Load() : nullptr;
    std::vector<uint8_t> bytes;
    if (data != nullptr) {
      bytes.assign(data, data + item->GetSize());
      item->FreeData();
    }
    return bytes;
  }
  // The items of the manifest of a kind, optional ones (which the pack leaves out) excepted.
  std::vector<const ContentItem*> Shipped(const std::string& kind) const {
    std::vector<const ContentItem*> items;
    for (const ContentItem& item : m_Manifest.Items()) {
      if (item.sKind == kind && !item.bOptional) {
        items.push_back(&item);
      }
    }
    return items;
  }

  ContentManifest m_Manifest;
  CZanRezMgr m_Rez;
};
