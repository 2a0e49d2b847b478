#pragma once

#include "graphics/image/ZanImageRGBA32Base.h"
#include "graphics/tex/ZanTexLock.h"

class CZanTex;

// A 32-bit view of a texture, reached by locking it. Views are short-lived and normally look at
// a texture someone else owns; they give a texture back only when they own it, which is the case
// only for a texture that their own Resize made. A view without a texture answers 0 or false.
class CZanImageRGBA32Video : public CZanImageRGBA32Base {
public:
  explicit CZanImageRGBA32Video(CZanTex* tex);
  CZanImageRGBA32Video(const CZanImageRGBA32Video&) = delete;
  CZanImageRGBA32Video& operator=(const CZanImageRGBA32Video&) = delete;
  ~CZanImageRGBA32Video() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pTex != nullptr; }
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  // A new empty A8R8G8B8 texture of that size from the display's texture manager, owned by the
  // view; the old one is given back when the view owned it.
  bool Resize(int32_t width, int32_t height) override;
  void Free() override;
  // Pitch in pixels; an unlocked view locks for the question and unlocks again.
  int32_t GetPitch() override;
  int32_t GetPixelCount() override;
  bool Lock() override;
  void Unlock() override;
  bool HasAlpha() override;
  // The pixels, leaving the view locked.
  void* GetBits() override;

  // The whole texture in one fill.
  bool Fill(uint32_t argb);

  CZanTex* m_pTex = nullptr;
  CZanTexLock m_Lock;
  bool m_bLocked = false;
  bool m_bOwnsTex = false;

private:
  // Unlocks, gives the texture back when owned and forgets it.
  void DropTex();
};
