#pragma once

#include <filesystem>

#include "FontFixtures.h"
#include "foundation/info/ZanInfo.h"
#include "graphics/text/ZanText.h"

// A text system of its own with the standard box font under one name, installed as the
// program's (g_pZanText) from Start until the helper ends.
class CBoxTextSystem {
public:
  CBoxTextSystem() = default;
  CBoxTextSystem(const CBoxTextSystem&) = delete;
  CBoxTextSystem& operator=(const CBoxTextSystem&) = delete;
  ~CBoxTextSystem() { Stop(); }

  // The font file is written into dir.
  bool Start(const std::filesystem::path& dir, const char* fontName);
  // The same with a box font of the caller's glyphs.
  bool Start(const std::filesystem::path& dir, const char* fontName, const fontfix::BoxFont& font);
  // The program's text system back as it was; nothing once stopped.
  void Stop();

private:
  CZanInfo m_Info;
  CZanText m_Text;
  CZanText* m_pSavedText = nullptr;
  bool m_bStarted = false;
};
