#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/znm/ZnmContext.h"

class CZanCollectionList;
class CZanPicture;
class CZanRez;
class CZanText;

// Image scripts: a text of commands that composes one picture from image files, nested scripts,
// fills, colour and alpha operations, filters and texts. Script rows run from the top; the
// picture stores its rows from the bottom, so every command converts.
namespace ZanZnm {

// Result codes of RunScript; 0 or more is the number of commands run.
constexpr int32_t kErrFormat = -1;
constexpr int32_t kErrVersion = -2;
constexpr int32_t kErrLateStart = -3;
constexpr int32_t kErrNoStart = -4;
constexpr int32_t kErrStartSize = -5;
constexpr int32_t kErrStartImage = -6;
constexpr int32_t kErrUnknown = -7;

// Lines, tokens and found names are held in buffers of this many characters.
constexpr size_t kLineCapacity = 1024;
// Files of at most this size read at the outermost level share one buffer of the run.
constexpr size_t kSharedBufferSize = 65536;

int32_t RunScript(CZanRez* rez, const uint8_t* data, size_t size, CZanPicture* canvas,
                  uint32_t imageType, uint32_t bpp, CZanText* text, ZnmUsedNames* usedNames,
                  int32_t depth);

// Reading the text. pos is an index into the data or the line and moves past what was read.
bool SkipLine(const uint8_t* data, size_t size, size_t* pos);
// One command line (NUL-terminated, at most kLineCapacity - 1 characters) into line.
bool ReadLine(const uint8_t* data, size_t size, size_t* pos, char* line);
// One token of the line into token (room for kLineCapacity characters).
bool ReadToken(const char* line, size_t* pos, char* token);

// The argument readers: false when the line holds nothing more or the argument is malformed;
// the tokens read are consumed either way.
bool ReadInt(const char* line, size_t* pos, int32_t* value);
bool ReadByte(const char* line, size_t* pos, uint8_t* value);
bool ReadBool(const char* line, size_t* pos, bool* value);
bool ReadRgb(const char* line, size_t* pos, int32_t* red, int32_t* green, int32_t* blue);
bool ReadRgbBytes(const char* line, size_t* pos, uint8_t* red, uint8_t* green, uint8_t* blue);
// x1 y1 x2 y2, put in order and held to 0..maxX and 0..maxY; it may end empty (x1 > x2).
bool ReadRect(const char* line, size_t* pos, int32_t maxX, int32_t maxY, int32_t* x1, int32_t* y1,
              int32_t* x2, int32_t* y2);
bool ReadOverflow(const char* line, size_t* pos, int32_t* value);
bool ReadInterpolation(const char* line, size_t* pos, int32_t* value);

// The integer of a token as atoi reads it, held to the 32-bit range.
int32_t ParseInt(const char* token);

// Files that commands name.
bool LoadFile(CZanRez* rez, const char* name, uint8_t** buffer, int32_t* size, char* foundName);
// name with its type replaced by ".*" into out (kLineCapacity); false when there is no retry.
bool MakeAnyTypeName(const char* name, char* out);
uint32_t ImageTypeFromName(const char* name);
bool IsZnmName(const char* name);
void NoteUsedText(ZnmUsedNames* usedNames, const char* name);
void NoteUsedFile(ZnmUsedNames* usedNames, const char* name);

// Every command: the canvas, the line, the position after the keyword and the run's settings.
using Command = bool (*)(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                         const ZnmContext& ctx);

bool CmdStartSize(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                  const ZnmContext& ctx);
bool CmdStartImage(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                   const ZnmContext& ctx);
bool CmdDraw(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
             const ZnmContext& ctx);
bool CmdDrawTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                  const ZnmContext& ctx);
bool CmdDrawAltMask(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                    const ZnmContext& ctx);

bool CmdFill(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdSetIfColorAndOnEdge(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                            const ZnmContext&);
bool CmdSetIfColorAndNearColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                               const ZnmContext&);
bool CmdFlipInRegion(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                     const ZnmContext&);
bool CmdMirrorInRegion(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                       const ZnmContext&);
bool CmdSetIfColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdSetIfNotColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                      const ZnmContext&);
bool CmdRecolorRange(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                     const ZnmContext&);
bool CmdTranslate(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);

bool CmdCreateMask(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdFillMask(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdSetMaskIfColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                       const ZnmContext&);
bool CmdComputeMaskFromColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                             const ZnmContext&);
bool CmdMakeTransparent(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                        const ZnmContext&);
bool CmdOutline(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);

bool CmdRotateLeft(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdRotateRight(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdRotate180(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdFlip(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdMirror(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdResample(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdResamplePercent(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                        const ZnmContext&);
bool CmdRotate(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdLight(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdGamma(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdGrayscale(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);
bool CmdFilter3(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&);

bool CmdText(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
             const ZnmContext& ctx);
bool CmdTextAllImg(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                   const ZnmContext& ctx);
bool CmdTextTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                  const ZnmContext& ctx);
bool CmdTextAllImgTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                        const ZnmContext& ctx);
bool CmdTextRaw(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                const ZnmContext& ctx);
bool CmdTextAllImgRaw(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                      const ZnmContext& ctx);

// Draws a picture file placed in the rectangle by the placement flags (1 top, 2 bottom, 4 left,
// 8 right; neither of a pair: centred), moved by the offsets.
bool DrawPictureAligned(const char* name, CZanRez* rez, const ZnmContext& ctx, CZanPicture* canvas,
                        int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t flags,
                        int32_t offsetX, int32_t offsetY, bool copyAlpha);

// Sets g_bCrudeZnms from the command-line tokens; the reset clears it for tests.
void InitCrudeZnms(CZanCollectionList* tokens);
void ResetCrudeZnms();

}  // namespace ZanZnm
