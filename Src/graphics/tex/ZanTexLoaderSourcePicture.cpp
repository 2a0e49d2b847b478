/*
 * Fills a texture from a decoded picture: the format is settled first, since Create needs it, and
 * pixels are copied only once Create has succeeded. An unowned picture must outlive the last Fill.
 */
#include "graphics/tex/ZanTexLoaderSourcePicture.h"

#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTex.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourcePicture, "CZanTexLoaderSourcePicture")

CZanTexLoaderSourcePicture::~CZanTexLoaderSourcePicture() {
  if (m_bOwnsImage) {
    delete m_pImage;
  }
}

bool CZanTexLoaderSourcePicture::Fill(CZanTex* tex) {
  if (tex == nullptr || m_pImage == nullptr || !m_pImage->IsValid() || tex->m_pMgr == nullptr) {
    return false;
  }
  // A second Fill reuses the format chosen here, even if the picture's alpha has changed since.
  if (m_nFormat == 0 || m_nFormat == -1) {
    m_nFormat = m_pImage->AlphaIsValid() ? CZanTex::kFormatA8R8G8B8 : CZanTex::kFormatX8R8G8B8;
  }
  return tex->Create(static_cast<int>(m_pImage->GetWidth()),
                     static_cast<int>(m_pImage->GetHeight()), m_nFormat, m_nFlags) &&
         tex->CopyFromImage(m_pImage);
}
