/*
 * Creates the view page and the two virtual pages as one set. Init allocates all three objects
 * before it sizes any of them and stops at the first that fails, passing that page's error code to
 * the root.
 */
#include "app/kel/PageMgr.h"

#include "app/kel/ZanKel.h"

ZAN_DEFINE_CLASS_NAME(CPageMgr, "CPageMgr")

void CPageMgr::Free() {
  m_pViewPage.reset();
  m_pPage1.reset();
  m_pPage2.reset();
}

bool CPageMgr::Init(int32_t width, int32_t height, int32_t depth, uint32_t flags) {
  m_pViewPage = std::make_unique<CViewPage>(m_pKel, 0);
  m_pPage1 = std::make_unique<CVirtPage>(m_pKel, CPage::kScreenPageId);
  m_pPage2 = std::make_unique<CVirtPage>(m_pKel, CPage::kBackgroundPageId);
  auto fail = [this](uint32_t code) {
    if (m_pKel != nullptr) {
      m_pKel->RecordError(code);
    }
    return false;
  };
  if (!m_pViewPage->Set(width, height, depth)) {
    return fail(CZanKel::kErrorViewPage);
  }
  // In a window the virtual pages take the depth the view page ended up with instead of the
  // requested one.
  if ((flags & CZanKel::kFlagWindowed) != 0) {
    depth = m_pViewPage->m_nDepth;
  }
  if (!m_pPage1->Create(width, height, depth, 0)) {
    return fail(CZanKel::kErrorPage1);
  }
  // The background page object exists but stays uncreated here, so IsValid, which tests only the
  // pointers, still holds.
  if ((flags & CZanKel::kFlagOnePage) != 0) {
    return true;
  }
  if (!m_pPage2->Create(width, height, depth, 0)) {
    return fail(CZanKel::kErrorPage2);
  }
  return true;
}

bool CPageMgr::Reinit(int32_t width, int32_t height, int32_t depth, uint32_t flags) {
  if (!m_pViewPage) {
    return false;
  }
  Free();
  return Init(width, height, depth, flags);
}
