#pragma once

#include <cstdint>

#include "app/kel/KelObj.h"
#include "platform/win32/WinMessages.h"

class CPage;
class CVisual;
class CZanRezItem;
class CZanTex;
class CZanTexLoader;
class CZanTexMgr;

// A picture of the library: a texture with its size, hot spot and draw offset. The image owns
// its texture and gives it back to the texture manager of its root's display manager.
class CImage : public CKelObj {
public:
  CImage(CZanKel* kel, int32_t id) : CKelObj(kel, id) {}
  ~CImage() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_nWidth > 0; }
  void Free() override;
  int32_t TypeId() override { return kTypeImage; }

  // Format 2 (with alpha) when alpha is exactly 1, else format 1.
  virtual bool CreateEmpty(int32_t width, int32_t height, uint8_t alpha);
  virtual bool CreateFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                uint8_t flag);
  virtual bool CreateFromRezItem(CZanRezItem* item, uint8_t flag);
  virtual bool CreateFromFile(const char* path, uint8_t flag);
  // Forgets the texture without giving it back.
  virtual int32_t Detach();
  // Textures live in managed memory and survive a device loss: nothing to restore.
  virtual bool RestoreFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                 uint8_t flag) {
    return true;
  }
  virtual bool RestoreFromFile(const char* path, uint8_t flag) { return path != nullptr; }
  virtual bool RestoreFromRezItem(CZanRezItem* item, uint8_t flag) { return true; }
  virtual bool ReloadFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                uint8_t flag);
  virtual bool ReloadFromFile(const char* path, uint8_t flag);
  virtual bool ReloadFromRezItem(CZanRezItem* item, uint8_t flag);
  // Draws the image for the visual onto the page and records what was drawn in the visual.
  virtual void Draw(CVisual* visual, CPage* page);

  // A frame copied over this one of the same size.
  bool CopyFrom(CImage* source);
  // The source stamped onto this image with its hot spot at (x, y).
  bool BlitFrom(CImage* source, int32_t x, int32_t y);

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nHotSpotX = 0;
  int32_t m_nHotSpotY = 0;
  int32_t m_nDrawOffsetX = 0;
  int32_t m_nDrawOffsetY = 0;
  CZanTex* m_pTex = nullptr;

private:
  CZanTexMgr* TexMgr() const;
  bool Attach(CZanTex* tex);
  void DrawOnScreen(CVisual* visual, int32_t x, int32_t y, const RECT& clamped);
  void BlitOntoPage(CVisual* visual, CPage* page, const RECT& source, const RECT& clamped);
};
