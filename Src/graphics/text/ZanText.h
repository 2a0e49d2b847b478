#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "graphics/text/ZanFont.h"
#include "graphics/text/ZanTextLine.h"

class CZanImageBase;
class CZanInfo;
class CZanPicture;
class CZanRez;
class CZanTex;
class ZanInfoRecord;
class ZanLogFile;

// The rectangle and the results one CZanText::Draw call shares with its caller.
struct ZanTextRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The engine's one text system: the fonts of the "font" records, and drawing and measuring of
// UTF-8 text with them. Nothing is cached between calls.
class CZanText {
public:
  // Draw flags.
  static constexpr uint32_t kTop = 0x0001;
  static constexpr uint32_t kBottom = 0x0002;
  static constexpr uint32_t kLeft = 0x0004;
  static constexpr uint32_t kRight = 0x0008;
  static constexpr uint32_t kNoWrap = 0x0010;
  static constexpr uint32_t kWrapOnChars = 0x0020;
  static constexpr uint32_t kMeasure = 0x0040;
  static constexpr uint32_t kHinted = 0x0080;
  static constexpr uint32_t kCommonBottom = 0x0100;
  static constexpr uint32_t kCommonTop = 0x0200;
  static constexpr uint32_t kLineBoxes = 0x0400;
  static constexpr uint32_t kClip = 0x0800;
  static constexpr uint32_t kFontBox = 0x1000;
  static constexpr uint32_t kNoAntialias = 0x2000;

  static constexpr const char* kSystemFontsFolder = "/usr/share/fonts/truetype/";

  CZanText() = default;
  CZanText(const CZanText&) = delete;
  CZanText& operator=(const CZanText&) = delete;
  ~CZanText() { Term(); }

  // Over g_GameInfo, g_RezWrap and the system fonts folder.
  bool Init();
  // The same over the given database, provider and folder (ending in '/'; null for none).
  bool Init(CZanInfo* info, CZanRez* rez, const char* fontsFolder);
  void Term();

  bool LoadFontsFromInfoFile(bool bLoadDefaultFonts);
  ZanFont* LoadFont(const char* file, const char* name, bool system, int32_t index,
                    bool wrapOnChars, int32_t gamma);
  ZanFont* FindFont(const char* name);

  // Draws (into the targets given) or measures a UTF-8 text; colour 0x00BBGGRR, sizes in 26.6.
  bool Draw(const char* text, CZanPicture* picture, CZanImageBase* image, CZanTex* texture,
            int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, const char* fontName,
            int32_t sizeX, int32_t sizeY, uint32_t colour, uint32_t opacity, int32_t shadowX,
            int32_t shadowY, uint32_t shadowColour, uint32_t shadowOpacity, int32_t lineSpacing,
            uint32_t flags, int32_t charSpacing);
  bool DrawToCxImage(const char* text, CZanPicture* picture, int32_t* left, int32_t* top,
                     int32_t* right, int32_t* bottom, const char* fontName, int32_t sizeX,
                     int32_t sizeY, uint32_t colour, uint32_t opacity, int32_t shadowX,
                     int32_t shadowY, uint32_t shadowColour, uint32_t shadowOpacity,
                     int32_t lineSpacing, uint32_t flags, int32_t charSpacing);
  bool Measure(const char* text, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom,
               const char* fontName, int32_t sizeX, int32_t sizeY, uint32_t colour,
               uint32_t opacity, int32_t shadowX, int32_t shadowY, uint32_t shadowColour,
               uint32_t shadowOpacity, int32_t lineSpacing, uint32_t flags, int32_t charSpacing);
  bool DrawInfoText(const char* textId, CZanPicture* picture, int32_t* left, int32_t* top,
                    int32_t* right, int32_t* bottom, const char* fontName, int32_t sizeX,
                    int32_t sizeY, uint32_t colour, uint32_t opacity, int32_t shadowX,
                    int32_t shadowY, uint32_t shadowColour, uint32_t shadowOpacity,
                    int32_t lineSpacing, uint32_t flags, int32_t charSpacing);
  bool MeasureInfoText(const char* textId, int32_t* left, int32_t* top, int32_t* right,
                       int32_t* bottom, const char* fontName, int32_t sizeX, int32_t sizeY,
                       uint32_t colour, uint32_t opacity, int32_t shadowX, int32_t shadowY,
                       uint32_t shadowColour, uint32_t shadowOpacity, int32_t lineSpacing,
                       uint32_t flags, int32_t charSpacing);

  const std::list<ZanFont>& GetFonts() const { return m_Fonts; }
  ZanFont* GetDefaultFont() const { return m_pDefaultFont; }
  // The database whose "text" records the info-text calls read; null when there is none.
  CZanInfo* GetInfo() const { return m_pInfo; }
  bool IsInitialised() const { return m_bInitialised; }
  int32_t GetLineCount() const { return m_nLineCount; }
  const ZanTextRect& GetLastRect() const { return m_LastRect; }
  void SetLog(ZanLogFile* log) { m_pLog = log; }

private:
  struct DrawCall;
  struct LinePlace;

  void LoadFontRecord(const ZanInfoRecord& record, bool bLoadDefaultFonts);
  const char* InfoText(const char* textId) const;
  bool DrawCodes(DrawCall& call);
  static bool LayOut(DrawCall& call, ZanFontFace& face, ZanTextLayout& layout);
  bool Place(DrawCall& call, ZanFontFace& face, const std::vector<ZanTextLine>& lines,
             std::vector<LinePlace>& places);
  static LinePlace PlaceLine(const DrawCall& call, const ZanTextBox& box, int64_t blockY,
                             int64_t k);
  void DrawLines(const DrawCall& call, ZanFontFace& face, const std::vector<ZanTextLine>& lines,
                 const std::vector<LinePlace>& places);

  std::list<ZanFont> m_Fonts;
  CZanInfo* m_pInfo = nullptr;
  CZanRez* m_pRez = nullptr;
  ZanFont* m_pDefaultFont = nullptr;
  std::string m_sFontsFolder;
  bool m_bHasFontsFolder = false;
  bool m_bInitialised = false;
  int32_t m_nLineCount = 0;
  ZanTextRect m_LastRect;
  ZanLogFile* m_pLog = nullptr;
};

// The engine's one text system, and the pointer through which the texture manager and the
// game's texture printing reach it (the game may point it elsewhere).
extern CZanText g_ZanText;
extern CZanText* g_pZanText;
