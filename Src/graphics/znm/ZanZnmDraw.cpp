#include <cstring>

#include "graphics/znm/ZanZnm.h"
#include "graphics/znm/ZnmFiles.h"
#include "graphics/znm/ZnmPlace.h"

namespace {

// Loads the named file, reads its optional source rectangle (only when every optional argument
// before it was read: once one fails, the rest keep their defaults) and draws it at (x, y) by the
// pixel rule f (as ZnmDrawPicture calls it); the name is recorded when something was drawn.
template <class F>
bool DrawFile(CZanRez* rez, CZanPicture* canvas, const char* line, size_t* pos,
              const ZnmContext& ctx, const char* name, int32_t x, int32_t y, ZnmFileKind kind,
              bool copyAlpha, bool readSource, F f) {
  CZanPicture picture;
  if (!ZnmLoadPicture(rez, name, ctx, kind, true, &picture)) {
    return false;
  }
  ZnmRect src = ZnmWhole(picture);
  if (readSource) {
    ZnmReadRectOr(line, pos, picture, &src);
  }
  if (!ZnmDrawPicture(*canvas, picture, picture, x, y, src, copyAlpha, f)) {
    return false;
  }
  ZanZnm::NoteUsedFile(ctx.pUsedNames, name);
  return true;
}

// The file name and target point every drawing command starts with.
bool ReadTarget(const char* line, size_t* pos, char* name, int32_t* x, int32_t* y) {
  return ZanZnm::ReadToken(line, pos, name) && ZanZnm::ReadInt(line, pos, x) &&
         ZanZnm::ReadInt(line, pos, y);
}

}  // namespace

namespace ZanZnm {

bool CmdStartSize(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                  const ZnmContext& ctx) {
  int32_t width = 0;
  int32_t height = 0;
  if (!ReadInt(line, &pos, &width) || !ReadInt(line, &pos, &height) || width < 0 || height < 0) {
    return false;
  }
  // Like a size of 0, a size past the limits leaves no pixels to work on; the script goes on.
  // Canvases keep 24-bit colour (there are no palettes) whatever depth the run asks for.
  canvas->Destroy();
  if (ZnmSizeAllowed(uint64_t(width), uint64_t(height))) {
    canvas->Create(uint32_t(width), uint32_t(height), CZanPicture::kBpp, ctx.nImageType);
  }
  return true;
}

bool CmdStartImage(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                   const ZnmContext& ctx) {
  char name[kLineCapacity];
  CZanPicture picture;
  if (!ReadToken(line, &pos, name) ||
      !ZnmLoadPicture(rez, name, ctx, ZnmFileKind::Any, true, &picture)) {
    return false;
  }
  canvas->Destroy();
  if (picture.IsValid() && ZnmSizeAllowed(picture.GetWidth(), picture.GetHeight()) &&
      canvas->Create(picture.GetWidth(), picture.GetHeight(), CZanPicture::kBpp, ctx.nImageType) &&
      (!picture.AlphaIsValid() || canvas->AlphaCreate())) {
    for (uint32_t row = 0; row < picture.GetHeight(); ++row) {
      std::memcpy(canvas->GetRow(row), picture.GetRow(row), picture.GetRowBytes());
      if (picture.AlphaIsValid()) {
        std::memcpy(canvas->GetAlphaRow(row), picture.GetAlphaRow(row), picture.GetWidth());
      }
    }
  }
  NoteUsedFile(ctx.pUsedNames, name);
  return true;
}

bool CmdDraw(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
             const ZnmContext& ctx) {
  char name[kLineCapacity];
  int32_t x = 0;
  int32_t y = 0;
  bool copyAlpha = false;
  bool keepLarger = false;
  bool blend = false;
  if (!ReadTarget(line, &pos, name, &x, &y)) {
    return false;
  }
  const bool readSource = ReadBool(line, &pos, &copyAlpha) && ReadBool(line, &pos, &keepLarger) &&
                          ReadBool(line, &pos, &blend);
  return DrawFile(rez, canvas, line, &pos, ctx, name, x, y, ZnmFileKind::Any, copyAlpha, readSource,
                  [&](uint8_t* d, const uint8_t* s, uint8_t a, uint8_t* da, bool has) {
                    if (da != nullptr && (!keepLarger || *da < a)) {
                      *da = a;
                    }
                    if (da != nullptr ? blend : has) {
                      ZnmBlendInto(d, s, a);
                    } else {
                      std::memcpy(d, s, 3);
                    }
                  });
}

bool CmdDrawTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                  const ZnmContext& ctx) {
  char name[kLineCapacity];
  int32_t x = 0;
  int32_t y = 0;
  ZnmRgb key;
  bool copyAlpha = false;
  if (!ReadTarget(line, &pos, name, &x, &y) || !ZnmReadRgb(line, &pos, &key)) {
    return false;
  }
  const bool readSource = ReadBool(line, &pos, &copyAlpha);
  return DrawFile(rez, canvas, line, &pos, ctx, name, x, y, ZnmFileKind::Image, copyAlpha,
                  readSource,
                  [&](uint8_t* d, const uint8_t* s, uint8_t a, uint8_t* da, bool has) {
                    // Key pixels keep the canvas colour but still take the alpha.
                    if (da != nullptr) {
                      *da = a;
                    }
                    if (!(ZnmGet(s) == key)) {
                      ZnmCopyOrBlend(d, s, a, nullptr, has && da == nullptr);
                    }
                  });
}

bool CmdDrawAltMask(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                    const ZnmContext& ctx) {
  char colourName[kLineCapacity];
  char maskName[kLineCapacity];
  int32_t x = 0;
  int32_t y = 0;
  bool copyAlpha = false;
  if (!ReadToken(line, &pos, colourName) || !ReadTarget(line, &pos, maskName, &x, &y)) {
    return false;
  }
  const bool readSource = ReadBool(line, &pos, &copyAlpha);
  CZanPicture colour;
  CZanPicture mask;
  if (!ZnmLoadPicture(rez, colourName, ctx, ZnmFileKind::Image, true, &colour) ||
      !ZnmLoadPicture(rez, maskName, ctx, ZnmFileKind::Image, false, &mask) ||
      colour.GetWidth() != mask.GetWidth() || colour.GetHeight() != mask.GetHeight()) {
    return false;
  }
  ZnmRect src = ZnmWhole(colour);
  if (readSource) {
    ZnmReadRectOr(line, &pos, colour, &src);
  }
  if (!ZnmDrawPicture(*canvas, colour, mask, x, y, src, copyAlpha, ZnmCopyOrBlend)) {
    return false;
  }
  NoteUsedFile(ctx.pUsedNames, colourName);
  NoteUsedFile(ctx.pUsedNames, maskName);
  return true;
}

}  // namespace ZanZnm
