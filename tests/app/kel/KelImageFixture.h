#pragma once

#include <string>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelTestFixture.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "graphics/tex/ZanTex.h"
#include "platform/win32/WinQueue.h"
#include "graphics/picture/ZanPngWriter.h"
#include "support/RezFixtures.h"

// A PNG of one colour, from the project's writer.
inline std::string SolidPng(uint32_t width, uint32_t height, uint32_t argb, bool alpha = false) {
  const std::vector<uint32_t> pixels(size_t{width} * height, argb);
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(CZanPngWriter::WriteArgb(pixels.data(), width, height, width * 4, alpha, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// A root over an archive made of the given items.
class KelImageTest : public KelTest {
protected:
  void Open(const std::vector<rezfix::Item>& items) {
    m_Archive = rezfix::Archive(items);
    ASSERT_TRUE(m_Rez.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  }
  CZanRezDir* Dir(const char* path) { return m_Rez.GetRoot()->FindDir(path); }
  CImageMgr* Images() { return m_pKel->m_pImageMgr; }
  // A second name for an item's bytes: the writer upper-cases names, the game's folders need not.
  CZanRezItem* Alias(const char* dirPath, const char* itemName, uint32_t code, const char* alias) {
    CZanRezDir* dir = Dir(dirPath);
    CZanRezItem* item = dir->FindItem(code, itemName);
    EXPECT_NE(item, nullptr);
    return dir->CreateItem(item->GetType(), alias, item->GetFile(), item->GetPos(),
                           item->GetSize(), 0);
  }

  std::vector<uint8_t> m_Archive;
  CZanRezMgr m_Rez;
};

inline uint32_t PngCode() {
  uint32_t code = 0;
  ZanRezPackType("PNG", 3, &code);
  return code;
}
