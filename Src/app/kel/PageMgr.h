#pragma once

#include <memory>

#include "app/kel/Page.h"

// The three pages of a root: the view page and the two virtual pages.
class CPageMgr : public CKelObj {
public:
  explicit CPageMgr(CZanKel* kel) : CKelObj(kel, 0) {}
  ~CPageMgr() override = default;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pViewPage && m_pPage1 && m_pPage2; }
  void Free() override;
  int32_t TypeId() override { return kTypePageMgr; }

  // Pages of the root's size; errors 2001 to 2003 (or the pages' own 4001, 4002) go to the root.
  virtual bool Init(int32_t width, int32_t height, int32_t depth, uint32_t flags);
  using CKelObj::Init;
  // False before the first Init; else Free and Init again.
  virtual bool Reinit(int32_t width, int32_t height, int32_t depth, uint32_t flags);

  std::unique_ptr<CViewPage> m_pViewPage;
  std::unique_ptr<CVirtPage> m_pPage1;
  std::unique_ptr<CVirtPage> m_pPage2;
};
