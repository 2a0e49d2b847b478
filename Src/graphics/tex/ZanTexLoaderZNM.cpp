#include "graphics/tex/ZanTexLoaderZNM.h"

#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTexMgr.h"
#include "graphics/znm/ZanZnm.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderZNM, "CZanTexLoaderZNM")

namespace {

// The type tag and depth every texture script starts with.
constexpr uint32_t kScriptImageType = 9;

}  // namespace

bool CZanTexLoaderZNM::Decode(CZanPicture** image, const uint8_t* data, uint32_t size) {
  if (!m_bInit || m_pMgr == nullptr || image == nullptr || *image == nullptr || data == nullptr ||
      size == 0 || m_pMgr->m_pRez == nullptr || m_pMgr->m_pText == nullptr) {
    return false;
  }
  // The script's own result is not consulted: a script that leaves pixels made a picture.
  ZanZnm::RunScript(m_pMgr->m_pRez, data, size, *image, kScriptImageType, CZanPicture::kBpp,
                    m_pMgr->m_pText, nullptr, 0);
  return (*image)->IsValid();
}
