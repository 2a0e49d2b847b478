#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// A rectangle of pixels behind one small interface, whatever holds them: rows top to bottom,
// GetPitch pixels (not bytes) from one row to the next. The image operations take this base and
// use nothing else, so they work on texture views and heap images alike. Operations that are
// asked of an image without pixels answer 0, false or null.
class CZanImageBase : public CZanObject {
public:
  CZanImageBase() = default;
  CZanImageBase(const CZanImageBase&) = delete;
  CZanImageBase& operator=(const CZanImageBase&) = delete;
  ~CZanImageBase() override = default;

  ZAN_DECLARE_CLASS_NAME();

  virtual bool IsValid() = 0;
  virtual int32_t GetWidth() = 0;
  virtual int32_t GetHeight() = 0;
  // True when the image then holds pixels of that size.
  virtual bool Resize(int32_t width, int32_t height) = 0;
  virtual void Free() = 0;
  virtual int32_t GetPitch() = 0;
  virtual int32_t GetPixelCount() = 0;
  virtual int32_t GetBitsPerPixel() = 0;
  virtual bool Lock() = 0;
  virtual void Unlock() = 0;
  virtual bool HasAlpha() = 0;
  virtual void* GetBits() = 0;

  // How rotating operations read their angle: degrees when set, radians when clear.
  bool m_bAngleInDegrees = false;
};
