/*
 * Extends the base loading with fallbacks for timing and image, and skips updates without an image
 * set.
 */
#include "presentation/deder/DederAniStar.h"

#include "app/kel/ImageSet.h"
#include "foundation/info/ZanInfoRecord.h"
#include "foundation/util/ZanRandom.h"

bool CDederAniStar::Load(const char* typeName, const ZanInfoRecord& record) {
  if (!CDederBase::Load(typeName, record)) {
    return false;
  }
  if (record.GetInt("AniSpeed", 0) == 0) {
    // Both fields are needed: Animate counts the timer down and refills it from m_nFrameTime,
    // where 0 would switch animation off.
    m_nFrameTimer = m_nFrameTime = 150 + ZanRand() % 151;
  }
  if (m_pImageSet == nullptr) {
    m_pImageSet = DederFindImageSet("GAME_DEDER_STAR01");
    m_nFrame = m_pImageSet != nullptr ? m_pImageSet->m_nMinIndex : 0;
  }
  return true;
}

void CDederAniStar::Update() {
  if (m_pImageSet != nullptr) {
    CDederBase::Update();
  }
}
