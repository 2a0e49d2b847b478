#pragma once

#include <cstdint>

#include "app/kel/KelObj.h"

class CZanRezItem;
class CZanTex;

// A surface the library draws onto: the view page stands for the window's picture, the virtual
// pages hold a texture. Page 1 is the screen page (its visuals go straight to the render-view
// frame), page 2 the background page that tiles are painted into.
class CPage : public CKelObj {
public:
  static constexpr int32_t kScreenPageId = 1;
  static constexpr int32_t kBackgroundPageId = 2;

  using CKelObj::CKelObj;

  ZAN_DECLARE_CLASS_NAME();

  // The texture a software draw copies into; null when the page has none.
  virtual CZanTex* GetTex() { return nullptr; }

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nDepth = 0;
};

class CViewPage : public CPage {
public:
  CViewPage(CZanKel* kel, int32_t id) : CPage(kel, id) {}
  ~CViewPage() override { m_nWidth = 0; }

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_nWidth > 0 && CKelObj::IsValid(); }
  void Free() override { m_nWidth = 0; }
  int32_t TypeId() override { return kTypeViewPage; }

  virtual bool Set(int32_t width, int32_t height, int32_t depth);
};

class CVirtPage : public CPage {
public:
  CVirtPage(CZanKel* kel, int32_t id) : CPage(kel, id) {}
  ~CVirtPage() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pTex != nullptr && m_nWidth > 0 && CKelObj::IsValid(); }
  void Free() override;
  int32_t TypeId() override { return kTypeVirtPage; }
  CZanTex* GetTex() override { return m_pTex; }

  // Size only, no texture; false for a width or height below 1.
  virtual bool SetSize(int32_t width, int32_t height, int32_t depth);
  // SetSize that also wants a depth of 8, 16, 24 or 32.
  virtual bool SetSizeChecked(int32_t width, int32_t height, int32_t depth);
  // The size and a new empty texture; a width or height below 1 records 4001 (page 1) or 4002.
  virtual bool Create(int32_t width, int32_t height, int32_t depth, uint32_t flags);
  // A new texture from the item or file; the recorded size stays as it was.
  virtual bool LoadFromRezItem(CZanRezItem* item);
  virtual bool LoadFromFile(const char* path);

  int32_t m_nLeft = 0;
  int32_t m_nTop = 0;
  int32_t m_nVisibleWidth = 0;
  int32_t m_nVisibleHeight = 0;
  CZanTex* m_pTex = nullptr;

private:
  void ReleaseTex();
};
