#pragma once

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRez.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/text/ZanText.h"
#include "support/FontFixtures.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"

// A resource provider over named byte blocks.
class TextTestRez : public CZanRez {
public:
  void Add(const std::string& path, std::vector<uint8_t> bytes) {
    m_Items[path] = std::move(bytes);
  }

  bool Load(const char* path, uint8_t** buffer, int32_t* size, char** /*foundPath*/,
            int32_t* /*foundLength*/) override {
    const auto it = m_Items.find(path);
    if (it == m_Items.end() || buffer == nullptr || size == nullptr || *buffer != nullptr) {
      return false;
    }
    *size = static_cast<int32_t>(it->second.size());
    *buffer = new uint8_t[it->second.size() + 1];
    std::copy(it->second.begin(), it->second.end(), *buffer);
    return true;
  }

private:
  std::map<std::string, std::vector<uint8_t>> m_Items;
};

// A text system over fonts written into a scratch folder and an info database of "font"
// records, with the program's log captured. The FreeType library the text system makes is
// released after it.
template <class Base>
class TextTestOn : public Base {
protected:
  void TearDown() override {
    Stop();
    Base::TearDown();
  }

  void Stop() {
    m_Text.Term();
    if (g_pFreeTypeLibrary != nullptr) {
      FT_Done_FreeType(g_pFreeTypeLibrary);
    }
    ZanResetStartupGlobals();
  }

  // Writes a font file under the folder; its relative name.
  std::string AddFontFile(const std::string& name, const fontfix::BoxFont& font) {
    m_Folder.Write(name, fontfix::WriteBoxFont(font));
    return name;
  }

  // Starts the text system on the records (info-file text) with the folder as system folder.
  void Start(const std::string& records, CZanRez* rez = nullptr) {
    ASSERT_TRUE(m_Info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr));
    m_Text.SetLog(&g_Log);
    ASSERT_TRUE(m_Text.Init(&m_Info, rez, (m_Folder.Path() + "/").c_str()));
  }

  // The standard box font as the only, default font "Box".
  void StartBox(const fontfix::BoxFont& font = fontfix::StandardBoxFont()) {
    AddFontFile("box.ttf", font);
    Start("[font]\nname=Box\nfile=box.ttf\nsystem=true\n");
    ASSERT_NE(m_Text.GetDefaultFont(), nullptr);
  }

  ZanFontFace& Face() { return *m_Text.GetDefaultFont()->m_pFace; }

  LogCapture m_Log;
  rezfix::TempFolder m_Folder;
  CZanInfo m_Info;
  CZanText m_Text;
};

using TextTest = TextTestOn<::testing::Test>;

// One code array from ASCII text.
inline std::u32string Codes(const std::string& text) { return {text.begin(), text.end()}; }
