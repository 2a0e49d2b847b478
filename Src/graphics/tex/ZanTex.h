#pragma once

#include <cstdint>

#include "foundation/collection/ZanCollectionList.h"
#include "platform/win32/WinMessages.h"

class CZanPicture;
class CZanTexLock;
class CZanTexMgr;
class CZanTexLoaderSourceBase;

// The engine's texture: a 32-bit ARGB picture drawn through the render views and read and
// changed by the software operations below, which work through LockRect and UnlockRect.
// Rectangles given to the operations are inclusive; null means the whole texture.
class CZanTex : public CZanObject {
public:
  static constexpr int kFormatX8R8G8B8 = 1;
  static constexpr int kFormatA8R8G8B8 = 2;
  // Creation flag: the texture does not own its source.
  static constexpr uint32_t kFlagSourceNotOwned = 2;

  CZanTex() = default;
  CZanTex(const CZanTex&) = delete;
  CZanTex& operator=(const CZanTex&) = delete;
  ~CZanTex() override;

  ZAN_DECLARE_CLASS_NAME();

  // Copies the source rectangle to (x, y): d = (s & srcMask) | (d & dstMask); with maxAlpha the
  // larger alpha of the two wins.
  virtual bool CopyRect(CZanTex* src, const RECT* srcRect, int x, int y,
                        uint32_t srcMask = 0xffffffff, uint32_t dstMask = 0,
                        bool maxAlpha = false);
  // Blends the source over this texture, keeping this texture's alpha; the colour's red, green
  // and blue bytes are per-channel strengths (0xffffff: full).
  virtual bool BlitRect(CZanTex* src, const RECT* srcRect, int x, int y, uint32_t color);
  virtual bool FillRegion(uint32_t argb, uint32_t mask, const RECT* rect);
  // Whether some pixel p has (p & mask) == (argb & mask).
  virtual bool CheckRect(uint32_t argb, uint32_t mask, const RECT* rect);
  // Raises each pixel's alpha to the source's.
  virtual bool CombineMaskRect(CZanTex* src, const RECT* srcRect, int x, int y);
  // Alpha becomes the mean of red, green and blue.
  virtual bool CreateMaskFromColors(const RECT* rect);
  virtual uint32_t GetPixel(int x, int y);
  virtual bool SetPixel(int x, int y, uint32_t argb, uint32_t mask);
  // Fills the rectangle of the two corners like FillRegion with colour a and mask b.
  virtual bool FillRegionXY(int x1, int y1, int x2, int y2, uint32_t a, uint32_t b);
  virtual bool HasAlpha() { return m_nFormat == kFormatA8R8G8B8; }

  virtual bool Exists() = 0;
  virtual bool LockRect(CZanTexLock* lock, int mode, const RECT* rect) = 0;
  virtual bool UnlockRect(CZanTexLock* lock) = 0;
  virtual bool AddDirtyRect(const RECT* rect) = 0;
  virtual bool Create(int width, int height, int format, uint32_t flags) = 0;
  virtual bool CopyFromImage(CZanPicture* image) = 0;
  virtual bool ReleaseTexture() = 0;
  virtual void SetFormat(int format) = 0;
  virtual void Unload() = 0;
  virtual bool Reload() = 0;

  // The clipped inclusive form of rect (null: the whole texture); false when nothing is left.
  bool CreateRect(const RECT* rect, RECT* out);
  // Equal-sized source and destination rectangles of a copy from src's srcRect to (x, y).
  bool CreateRects(CZanTex* src, const RECT* srcRect, int x, int y, RECT* srcOut, RECT* dstOut);

  int GetXSizeInt() const { return m_nXSize; }
  int GetYSizeInt() const { return m_nYSize; }
  float GetXSize() const { return m_fXSize; }
  float GetYSize() const { return m_fYSize; }
  int GetFormat() const { return m_nFormat; }
  uint32_t GetCreateFlags() const { return m_nFlags; }
  CZanTexLoaderSourceBase* GetSource() const { return m_pSource; }
  // Takes over the source's reference (unless the flags say the source is not owned); a source
  // it owned before is released.
  void SetSource(CZanTexLoaderSourceBase* source);

  CZanTexMgr* m_pMgr = nullptr;
  CZanCollectionList::CElem* m_pMgrElem = nullptr;

protected:
  // Writes the failure text to the owning manager's log, kept as its last message.
  void LogFail(const char* text) const;
  void KeepSize(int width, int height, int format, uint32_t flags);

  int m_nXSize = 0;
  int m_nYSize = 0;
  float m_fXSize = 0;
  float m_fYSize = 0;
  int m_nFormat = 0;
  uint32_t m_nFlags = 0;
  CZanTexLoaderSourceBase* m_pSource = nullptr;

private:
  struct PairTexts {
    const char* clip;
    const char* srcLock;
    const char* dstLock;
  };
  // Clips and locks both textures, runs op on each pixel pair, unlocks.
  template <class Op>
  bool ForEachPair(CZanTex* src, const RECT* srcRect, int x, int y, const PairTexts& texts, Op op);
  // Clips and locks this texture, runs op on each pixel until it answers true; the answer.
  template <class Op>
  bool ForEachPixel(const RECT* rect, int mode, const char* clipText, const char* lockText,
                    bool* found, Op op);
};
