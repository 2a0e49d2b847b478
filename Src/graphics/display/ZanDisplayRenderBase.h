#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "platform/win32/WinMessages.h"

class CZanTex;
class CZanDisplayRenderSurfD3DWin;

// A point in target pixels (sprite centres).
struct ZanRenderPoint {
  float x;
  float y;
};

// The drawing interface of the device view and the render surfaces. Clip and fill rectangles
// are inclusive; source rectangles of textures are right and bottom exclusive, as the device
// takes them. Colours are ARGB words that modulate what is drawn (0xffffffff leaves it as is);
// the top byte is the opacity.
class CZanDisplayRenderBase : public CZanObject {
public:
  virtual bool BeginDrawing(bool clear) = 0;
  virtual void EndDrawing() = 0;
  // The centre of the picture lands on (x, y); scaling and rotation (radians) happen about it.
  virtual void DrawTexEx(CZanTex* tex, float x, float y, float scaleX, float scaleY,
                         float rotation, const ZanRenderPoint* center, uint32_t argb,
                         const RECT* source) = 0;
  virtual void DrawTex(CZanTex* tex, float x, float y, const ZanRenderPoint* center,
                       uint32_t argb, const RECT* source) = 0;
  virtual void DrawSurfEx(CZanDisplayRenderSurfD3DWin* surf, float x, float y, float scaleX,
                          float scaleY, float rotation, const ZanRenderPoint* center,
                          uint32_t argb, const RECT* source) = 0;
  virtual void DrawSurf(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                        const ZanRenderPoint* center, uint32_t argb, const RECT* source) = 0;
  virtual void DrawPoint(float x, float y, uint32_t argb) = 0;
  virtual void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) = 0;
  virtual void FillRect(float left, float top, float right, float bottom, uint32_t argb) = 0;
  // Null means the whole area.
  virtual bool SetClip(const RECT* rect) = 0;
  virtual const RECT& GetClip() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual bool IsFullScreen() const = 0;
  virtual bool SaveDeviceState() = 0;
  virtual bool RestoreDeviceState() = 0;
};
