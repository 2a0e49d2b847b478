/*
 * Builds the list of fonts from the "font" records and offers the simple ways to draw or measure
 * text with them. Init stores the database, the provider and the fonts folder, then reads the
 * records twice, first those marked as default and then the rest; LoadFontRecord picks the records
 * of each pass and LoadFont opens the file and adds the font to the list. The drawing and
 * measuring calls all end in Draw, the info-text ones after looking up their text by id. Term
 * empties the list, which invalidates every font pointer handed out.
 */
#include "graphics/text/ZanText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoRecord.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRez.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"

CZanText g_ZanText;
CZanText* g_pZanText = &g_ZanText;

namespace {

const char* Value(const ZanInfoRecord& record, const char* key) {
  const ZanInfoParam* param = record.FindParam(key);
  return param != nullptr ? param->GetValue() : nullptr;
}

// A base-10 number as strtol reads it; the default without a digit. Held to 32 bits.
int32_t Number(const char* text, int32_t def) {
  if (text == nullptr) {
    return def;
  }
  char* end = nullptr;
  // Text after the digits is ignored, so "12px" gives 12; end stays at the start only when no
  // number was read.
  const long value = std::strtol(text, &end, 10);
  if (end == text) {
    return def;
  }
  const long low = std::numeric_limits<int32_t>::min();
  const long high = std::numeric_limits<int32_t>::max();
  // A long can be wider than 32 bits, and a plain cast would then wrap: "9999999999" is held to
  // 2147483647 instead.
  return static_cast<int32_t>(std::clamp(value, low, high));
}

bool IsTrue(const char* text) { return text != nullptr && ZanAsciiEqualNoCase(text, "true"); }

const char* Shown(const char* text) { return text != nullptr ? text : "(null)"; }

}  // namespace

bool CZanText::Init() { return Init(&g_GameInfo, &g_RezWrap, kSystemFontsFolder); }

// A second call without Term between changes nothing and returns false. The database and provider
// are kept as plain pointers and not freed here, so they must outlive their use.
bool CZanText::Init(CZanInfo* info, CZanRez* rez, const char* fontsFolder) {
  if (m_bInitialised) {
    return false;
  }
  m_pInfo = info;
  m_pRez = rez;
  m_pDefaultFont = nullptr;
  m_bHasFontsFolder = fontsFolder != nullptr;
  m_sFontsFolder = fontsFolder != nullptr ? fontsFolder : "";
  // The default pass runs first, so a plain font becomes the default only if no default record
  // loaded. It also puts default fonts at the front of the list, where FindFont meets them first.
  // Both results are ignored, so Init succeeds even without a single font.
  LoadFontsFromInfoFile(true);
  LoadFontsFromInfoFile(false);
  m_nLineCount = 0;
  m_bInitialised = true;
  return true;
}

void CZanText::Term() {
  if (!m_bInitialised) {
    return;
  }
  // Points into the list cleared next, so it has to go as well. The database, provider and log
  // pointers stay set.
  m_pDefaultFont = nullptr;
  m_Fonts.clear();
  m_sFontsFolder.clear();
  m_bHasFontsFolder = false;
  m_nLineCount = 0;
  m_bInitialised = false;
}

bool CZanText::LoadFontsFromInfoFile(bool bLoadDefaultFonts) {
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanText::LoadFontsFromInfoFile bLoadDefaultFonts = %i\n",
                   bLoadDefaultFonts ? 1 : 0);
  }
  // No database counts as nothing to load and succeeds, while a database without the "font" type
  // fails. Records that fail to load do not change the result.
  if (m_pInfo == nullptr) {
    return true;
  }
  const ZanInfoType* type = m_pInfo->FindType("font");
  if (type == nullptr) {
    return false;
  }
  for (const auto& record : type->GetRecords()) {
    LoadFontRecord(*record, bLoadDefaultFonts);
  }
  return true;
}

void CZanText::LoadFontRecord(const ZanInfoRecord& record, bool bLoadDefaultFonts) {
  const char* name = Value(record, "name");
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanText::LoadFontsFromInfoFile attempting to load font file %s\n",
                   Shown(name));
  }
  const char* file = Value(record, "file");
  const int32_t index = Number(Value(record, "index"), 0);
  const int32_t gamma = Number(Value(record, "gamma"), 3000);
  const bool system = IsTrue(Value(record, "system"));
  const bool isDefault = IsTrue(Value(record, "default"));
  const bool wrap = IsTrue(Value(record, "wrap_on_chars"));
  // Each record comes by in both passes, and this test lets it load in just one of them. A record
  // without a file is dropped here, even if it names an alternate file.
  if (file == nullptr || isDefault != bLoadDefaultFonts) {
    return;
  }
  ZanFont* font = LoadFont(file, name, system, index, wrap, gamma);
  if (font != nullptr) {
    // Among default records the last one to load wins; among the others the first one does, and
    // only while there is no default yet.
    if (isDefault || m_pDefaultFont == nullptr) {
      m_pDefaultFont = font;
    }
  } else {
    if (m_pLog != nullptr) {
      m_pLog->PrintfAndKeep("failed to load font %s\n", file);
    }
    // A default record gets no alternate file; the default is then left to a later record or the
    // second pass.
    if (bLoadDefaultFonts) {
      return;
    }
    const char* altName = Value(record, "altname");
    if (altName == nullptr || altName[0] == 0) {
      altName = name;
    }
    const char* altFile = Value(record, "altfile");
    if (altFile == nullptr) {
      return;
    }
    // The alternate shares the record's index and wrapping but not its gamma, which goes back to
    // 3000, and it has its own system flag.
    font = LoadFont(altFile, altName, IsTrue(Value(record, "altsystem")), index, wrap, 3000);
    if (font == nullptr) {
      if (m_pLog != nullptr) {
        m_pLog->PrintfAndKeep("failed to load alternate font %s\n", file);
      }
      return;
    }
    if (m_pDefaultFont == nullptr) {
      m_pDefaultFont = font;
    }
  }
  // Reached with whichever font was loaded, so the alternate takes the record's scales and
  // spacings too.
  font->m_nScaleX = record.GetInt("scalex", 1000);
  font->m_nScaleY = record.GetInt("scaley", 1000);
  font->m_nCharSpaceAdj = record.GetInt("charspaceadj", 0);
  font->m_nLineSpaceAdj = record.GetInt("linespaceadj", 0);
}

ZanFont* CZanText::LoadFont(const char* file, const char* name, bool system, int32_t index,
                            bool wrapOnChars, int32_t gamma) {
  if (file == nullptr) {
    return nullptr;
  }
  // The system flag counts only when a folder was given. Without one such a font comes from the
  // provider like any other, or straight from its path if there is no provider either.
  const bool fromFolder = system && m_bHasFontsFolder;
  auto face = std::make_unique<ZanFontFace>(m_pLog);
  std::unique_ptr<uint8_t[]> data;
  if (fromFolder || m_pRez == nullptr) {
    // Records name their files the Windows way.
    std::string path = fromFolder ? m_sFontsFolder + file : std::string(file);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!face->LoadFile(path.c_str(), index, gamma)) {
      return nullptr;
    }
  } else {
    uint8_t* buffer = nullptr;
    int32_t size = -1;
    if (!m_pRez->Load(file, &buffer, &size, nullptr, nullptr)) {
      return nullptr;
    }
    // Takes ownership before the checks, so the buffer is freed on each failing return below.
    data.reset(buffer);
    if (size <= 0 || buffer == nullptr || !face->LoadMemory(size, buffer, index, gamma)) {
      return nullptr;
    }
  }
  // Added only once the face has loaded, so a failure leaves the list alone. A std::list does not
  // move its elements, so m_pDefaultFont and pointers returned earlier stay valid as fonts are
  // added.
  ZanFont& font = m_Fonts.emplace_back();
  // FreeType reads a memory face from the caller's buffer for as long as the face is open, so the
  // font holds on to both.
  font.m_pFontData = std::move(data);
  font.m_pFace = std::move(face);
  const FT_Face ft = font.m_pFace->m_pFace;
  // Without a given name the face's own is used, family and style joined by a space, such as "Sans
  // Bold". If the face has no family name either, FindFont cannot find the font.
  if (name != nullptr) {
    font.m_sName = name;
    font.m_bHasName = true;
  } else if (ft->family_name != nullptr) {
    font.m_sName = ft->family_name;
    if (ft->style_name != nullptr) {
      font.m_sName += std::string(" ") + ft->style_name;
    }
    font.m_bHasName = true;
    font.m_bOwnsName = true;
  }
  font.m_bWrapOnChars = wrapOnChars;
  return &font;
}

ZanFont* CZanText::FindFont(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  for (ZanFont& font : m_Fonts) {
    // Ignores ASCII case; of several fonts with the same name the one loaded first is returned.
    if (font.m_bHasName && ZanAsciiEqualNoCase(font.m_sName, name)) {
      return &font;
    }
  }
  return nullptr;
}

bool CZanText::DrawToCxImage(const char* text, CZanPicture* picture, int32_t* left, int32_t* top,
                             int32_t* right, int32_t* bottom, const char* fontName, int32_t sizeX,
                             int32_t sizeY, uint32_t colour, uint32_t opacity, int32_t shadowX,
                             int32_t shadowY, uint32_t shadowColour, uint32_t shadowOpacity,
                             int32_t lineSpacing, uint32_t flags, int32_t charSpacing) {
  return Draw(text, picture, nullptr, nullptr, left, top, right, bottom, fontName, sizeX, sizeY,
              colour, opacity, shadowX, shadowY, shadowColour, shadowOpacity, lineSpacing, flags,
              charSpacing);
}

// Passes no target at all and forwards the flags as given, without adding kMeasure itself.
bool CZanText::Measure(const char* text, int32_t* left, int32_t* top, int32_t* right,
                       int32_t* bottom, const char* fontName, int32_t sizeX, int32_t sizeY,
                       uint32_t colour, uint32_t opacity, int32_t shadowX, int32_t shadowY,
                       uint32_t shadowColour, uint32_t shadowOpacity, int32_t lineSpacing,
                       uint32_t flags, int32_t charSpacing) {
  return Draw(text, nullptr, nullptr, nullptr, left, top, right, bottom, fontName, sizeX, sizeY,
              colour, opacity, shadowX, shadowY, shadowColour, shadowOpacity, lineSpacing, flags,
              charSpacing);
}

const char* CZanText::InfoText(const char* textId) const {
  if (m_pInfo == nullptr || textId == nullptr) {
    return nullptr;
  }
  return m_pInfo->GetRecordString("id", "text", textId, "val", nullptr);
}

bool CZanText::DrawInfoText(const char* textId, CZanPicture* picture, int32_t* left, int32_t* top,
                            int32_t* right, int32_t* bottom, const char* fontName, int32_t sizeX,
                            int32_t sizeY, uint32_t colour, uint32_t opacity, int32_t shadowX,
                            int32_t shadowY, uint32_t shadowColour, uint32_t shadowOpacity,
                            int32_t lineSpacing, uint32_t flags, int32_t charSpacing) {
  // An unknown id, a null id or a missing database gives null, and the call then returns false
  // without touching the rectangle.
  const char* text = InfoText(textId);
  return text != nullptr && DrawToCxImage(text, picture, left, top, right, bottom, fontName, sizeX,
                                          sizeY, colour, opacity, shadowX, shadowY, shadowColour,
                                          shadowOpacity, lineSpacing, flags, charSpacing);
}

bool CZanText::MeasureInfoText(const char* textId, int32_t* left, int32_t* top, int32_t* right,
                               int32_t* bottom, const char* fontName, int32_t sizeX, int32_t sizeY,
                               uint32_t colour, uint32_t opacity, int32_t shadowX, int32_t shadowY,
                               uint32_t shadowColour, uint32_t shadowOpacity, int32_t lineSpacing,
                               uint32_t flags, int32_t charSpacing) {
  const char* text = InfoText(textId);
  return text != nullptr &&
         Measure(text, left, top, right, bottom, fontName, sizeX, sizeY, colour, opacity, shadowX,
                 shadowY, shadowColour, shadowOpacity, lineSpacing, flags, charSpacing);
}
