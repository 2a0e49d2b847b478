/*
 * Gives a sprite an off-screen surface that its logic fills in a render pass and that is later
 * drawn at the sprite's place. Render acts only in the sprite's own pass and picks the normal or
 * the state-saving variant, both of which call the logic with a different state. Draw shows the
 * surface only while m_bRendered is set, a flag that Render clears on each call before the logic
 * runs.
 */
#include "app/kel/RenderSprite.h"

#include "app/kel/KelScreen.h"
#include "app/kel/Page.h"
#include "app/kel/ZanKel.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"

ZAN_DEFINE_CLASS_NAME(CRenderSprite, "CRenderSprite")

CRenderSprite::~CRenderSprite() { CRenderSprite::Free(); }

// m_nCountedPass remembers which pass was raised, so a later change of m_nPass cannot unbalance
// the counts: a sprite counted into pass 1 and then moved to m_nPass 3 still takes its one off
// pass 1. If that pass no longer exists, the sprite just forgets it; a pass not found on the way
// in leaves the sprite uncounted.
void CRenderSprite::CountIntoPass(bool in) {
  if (m_pKel == nullptr || in == (m_nCountedPass >= 0)) {
    return;
  }
  KelRenderPass* pass = m_pKel->GetRenderPass(in ? m_nPass : m_nCountedPass);
  if (pass != nullptr) {
    pass->m_nSpriteCount += in ? 1 : -1;
    m_nCountedPass = in ? m_nPass : -1;
  } else if (!in) {
    m_nCountedPass = -1;
  }
}

void CRenderSprite::ReleaseSurface() {
  if (m_pSurface == nullptr) {
    return;
  }
  if (m_pKel != nullptr && m_pKel->m_pDisplayMgr != nullptr) {
    m_pKel->m_pDisplayMgr->ReleaseRenderSurface(m_pSurface);
  }
  m_pSurface = nullptr;
}

void CRenderSprite::Free() {
  CDynamic::Free();
  ReleaseSurface();
  CountIntoPass(false);
}

bool CRenderSprite::Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) {
  if (!CDynamic::Init(x, y, layer, logicTemplate)) {
    return false;
  }
  CountIntoPass(true);
  return true;
}

bool CRenderSprite::CreateSurface(int32_t width, int32_t height) {
  if (m_pSurface != nullptr && m_pSurface->GetWidth() == width &&
      m_pSurface->GetHeight() == height && m_pSurface->GetFormat() == 2) {
    return true;
  }
  // The old surface goes before the new one is requested, so a failure leaves the sprite with
  // none.
  ReleaseSurface();
  if (m_pKel == nullptr || m_pKel->m_pDisplayMgr == nullptr) {
    return false;
  }
  m_pSurface = m_pKel->m_pDisplayMgr->CreateRenderSurface(width, height, 2);
  return m_pSurface != nullptr;
}

void CRenderSprite::CallLogicWithState(int32_t state) {
  if (m_pLogic == nullptr || m_pLogic->m_pfnLogic == nullptr) {
    return;
  }
  const int32_t old = m_pLogic->m_nState;
  m_pLogic->m_nState = state;
  m_pLogic->Call(this);
  // The logic may drop or replace m_pLogic during the call, so the pointer is tested again before
  // the old state is put back.
  if (m_pLogic != nullptr) {
    m_pLogic->m_nState = old;
  }
}

bool CRenderSprite::Render() {
  m_bRendered = false;
  if (IsHidden() || m_pKel == nullptr || m_nPass != m_pKel->m_nCurRenderPass) {
    return true;
  }
  const KelRenderPass* pass = m_pKel->GetRenderPass(m_nPass);
  if (pass != nullptr && pass->m_bSaveDeviceState) {
    RenderSaved();
  } else {
    RenderNormal();
  }
  return true;
}

void CRenderSprite::Draw(CPage* target) {
  if (!IsHidden() && m_bRendered) {
    DrawSurface(target);
  }
}

bool CRenderSprite::OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b) {
  if (stream == nullptr) {
    return false;
  }
  // The extra data precedes the base's data both ways, so a restore reads in the order the save
  // wrote.
  if ((type == kEventSave && !SaveExtra(stream)) || (type == kEventRestore && !LoadExtra(stream))) {
    return false;
  }
  return CDynamic::OnEvent(stream, type, a, b);
}

void CRenderSprite::DrawSurface(CPage* target) {
  if (m_pSurface == nullptr || !PassesVisibility()) {
    return;
  }
  const int32_t width = m_pSurface->GetWidth();
  const int32_t height = m_pSurface->GetHeight();
  int32_t x = 0;
  int32_t y = 0;
  if ((m_dwVisualFlags & kFloatPlacement) != 0) {
    x = KelTruncate(m_fX + m_fCenterX);
    y = KelTruncate(m_fY + m_fCenterY);
  } else {
    x = KelClamp32(int64_t{m_nX} + 2 * int64_t{m_nOffsetX});
    y = KelClamp32(int64_t{m_nY} + 2 * int64_t{m_nOffsetY});
  }
  // The corners are inclusive: a centre x of 100 and a width of 50 give left 75 and right 124. The
  // sums run in 64 bits and are clamped, so extreme positions cannot overflow.
  const int32_t left = KelClamp32(int64_t{x} - width / 2);
  const int32_t top = KelClamp32(int64_t{y} - height / 2);
  const RECT drawn{left, top, KelClamp32(int64_t{left} + width - 1),
                   KelClamp32(int64_t{top} + height - 1)};
  const RECT clamped = ClampDrawn(drawn, target);
  // Only the screen page is painted here; for another target the record is still written. A false
  // result leaves the previous record as it was.
  if (target != nullptr && target->m_nId == CPage::kScreenPageId &&
      !DrawUnderScreenClip(KelScreenTarget(m_pKel), [&] { DrawOnScreen(x, y, width, height); })) {
    return;
  }
  WriteRecord(left, top, clamped);
}

void CRenderSprite::DrawOnScreen(int32_t x, int32_t y, int32_t width, int32_t height) {
  CZanDisplayRenderBase* screen = KelScreenTarget(m_pKel);
  if (screen == nullptr) {
    return;
  }
  float px = static_cast<float>(x);
  float py = static_cast<float>(y);
  ZanRenderPoint centre{m_fCenterX + static_cast<float>(width / 2),
                        m_fCenterY + static_cast<float>(height / 2)};
  // Float placement ignores the truncated x and y and keeps the half pixel of odd sizes: a width
  // of 25 has its centre at 12.5, against 12 with integer placement.
  if ((m_dwVisualFlags & kFloatPlacement) != 0) {
    px = m_fX;
    py = m_fY;
    centre = {static_cast<float>(width) * 0.5f + m_fCenterX,
              static_cast<float>(height) * 0.5f + m_fCenterY};
  }
  screen->DrawSurfEx(m_pSurface, px, py, m_fScaleX, m_fScaleY, m_fRotation, &centre,
                     ScreenColour(), nullptr);
}
