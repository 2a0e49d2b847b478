/*
 * Turns the stored layout into four border strips and paints them onto the current target.
 * BuildBorderStrips works in two coordinate systems: back-frame coordinates choose what CutStrip
 * copies, view coordinates say where it lands. DrawStrips only replays the stored results, so a
 * new layout or back frame needs the strips built again first.
 */
#include <algorithm>
#include <utility>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanHeldTex.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"

// The border strips are cut from the back frame once per layout and drawn as textures each
// frame; where the view passes the back frame's edge they are filled with transparent black.

void CZanDisplayRenderViewFrame::ClearStrips() {
  for (BorderStrip& strip : m_Strips) {
    // The texture is released before the reset, which overwrites the strip's pointer to it and
    // also clears m_bValid.
    ZanReleaseHeldTex(strip.m_pTex);
    strip = BorderStrip{};
  }
}

void CZanDisplayRenderViewFrame::CutStrip(BorderStrip& strip, const RECT& source,
                                          const RECT& bounds, int x, int y) {
  // A work area placed off the view would ask for more than can be seen; only that part is cut.
  const RECT cut{std::max(source.left, bounds.left), std::max(source.top, bounds.top),
                 std::min(source.right, bounds.right), std::min(source.bottom, bounds.bottom)};
  // Sides are inclusive, so a source outside the bounds gives a size below 1 and no texture: 0 to
  // 99 against bounds from 150 gives 99 - 150 + 1 = -50.
  const int width = Width(cut);
  const int height = Height(cut);
  CZanTexMgr* texMgr = m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetTexMgr() : nullptr;
  if (width < 1 || height < 1 || texMgr == nullptr || !texMgr->m_bInit) {
    return;
  }
  CZanTex* tex = texMgr->CreateSolidTex(width, height, 0, 1, 0);
  if (tex == nullptr) {
    return;
  }
  // The reference is taken before the copy, so that a failed copy and ClearStrips give it back the
  // same way.
  tex->AddRef();
  if (!tex->CopyRect(m_pBackFrame, &cut, 0, 0)) {
    ZanReleaseHeldTex(tex);
    return;
  }
  strip.m_pTex = tex;
  // The position moves with the clipped corner: a source left of -20 cut at 0 is drawn 20 pixels
  // to the right of x.
  strip.m_fX = static_cast<float>(x + cut.left - source.left);
  strip.m_fY = static_cast<float>(y + cut.top - source.top);
}

bool CZanDisplayRenderViewFrame::BuildBorderStrips() {
  ClearStrips();
  for (BorderStrip& strip : m_Strips) {
    strip.m_pOwner = this;
    strip.m_bValid = true;
  }
  const ZanFrameLayout& l = m_Layout;
  const RECT& v = l.view;
  const RECT& p = l.workPlacement;
  const RECT& w = l.workInView;
  const RECT& vis = l.visibleBackFrame;
  // With equal sizes the strips stay valid but hold neither texture nor fill, so DrawStrips paints
  // nothing.
  if (Width(v) == Width(p) && Height(v) == Height(p)) {
    return true;
  }
  const int cw = l.viewWidth;
  const int ch = l.viewHeight;
  const auto fill = [](BorderStrip& strip, const RECT& rect) {
    strip.m_bFill = true;
    strip.m_rcFill = rect;
  };
  if (m_pBackFrame == nullptr) {
    // The side fills take the full height and the other two only the work width, so the corners
    // are filled once.
    fill(m_Strips[kStripLeft], {0, 0, w.left - 1, ch - 1});
    fill(m_Strips[kStripRight], {w.right + 1, 0, cw - 1, ch - 1});
    fill(m_Strips[kStripTop], {w.left, 0, w.right, w.top - 1});
    fill(m_Strips[kStripBottom], {w.left, w.bottom + 1, w.right, ch - 1});
    return true;
  }
  const int bw = m_pBackFrame->GetXSizeInt();
  const int bh = m_pBackFrame->GetYSizeInt();
  // The visible part is stored relative to the view; adding the view's corner gives back-frame
  // coordinates again. With a view left of -50 and a visible left of 50, the cut starts at column
  // 0.
  const RECT vb{vis.left + v.left, vis.top + v.top, vis.right + v.left, vis.bottom + v.top};
  const auto at = [](int x, int y) { return std::pair{x, y}; };
  if (v.left < 0) {
    fill(m_Strips[kStripLeft], {0, 0, vis.left - 1, ch - 1});
  }
  // One strip can carry both a fill and a texture. In the same example, with the work area placed
  // at 100, the fill covers view columns 0 to 49 and back-frame columns 0 to 99 are drawn from
  // view column 50.
  if (v.left < p.left) {
    const auto [x, y] = at(vis.left, vis.top);
    CutStrip(m_Strips[kStripLeft], {vb.left, vb.top, p.left - 1, vb.bottom}, vb, x, y);
  }
  if (v.right >= bw) {
    fill(m_Strips[kStripRight], {vis.right + 1, 0, cw - 1, ch - 1});
  }
  if (p.right < v.right) {
    const auto [x, y] = at(w.right + 1, vis.top);
    CutStrip(m_Strips[kStripRight], {p.right + 1, vb.top, vb.right, vb.bottom}, vb, x, y);
  }
  // With both side strips the top and bottom strips span only the work width.
  const bool sides =
      m_Strips[kStripLeft].m_pTex != nullptr && m_Strips[kStripRight].m_pTex != nullptr;
  if (v.top < 0) {
    fill(m_Strips[kStripTop], {0, 0, vis.right, vis.top - 1});
  }
  if (v.top < p.top) {
    const auto [x, y] = sides ? at(w.left, vis.top) : at(vis.left, vis.top);
    // Without both side textures the strip spans the whole visible width, so a corner that no side
    // strip covers still gets its picture.
    const RECT source = sides ? RECT{p.left, vb.top, p.right, p.top - 1}
                              : RECT{vb.left, vb.top, vb.right, p.top - 1};
    CutStrip(m_Strips[kStripTop], source, vb, x, y);
  }
  if (v.bottom >= bh) {
    fill(m_Strips[kStripBottom], {0, vis.bottom + 1, vis.right, ch - 1});
  }
  if (p.bottom < v.bottom) {
    const auto [x, y] = sides ? at(w.left, w.bottom + 1) : at(vis.left, w.bottom + 1);
    const RECT source = sides ? RECT{p.left, p.bottom + 1, p.right, vb.bottom}
                              : RECT{vb.left, p.bottom + 1, vb.right, vb.bottom};
    CutStrip(m_Strips[kStripBottom], source, vb, x, y);
  }
  return true;
}

bool CZanDisplayRenderViewFrame::SetBackFrame(CZanTex* tex) {
  if (m_pBackFrame == nullptr) {
    return tex == nullptr;
  }
  // The layout depends on the back frame's size and not on its picture, so an equal size lets the
  // strips be cut again without a new layout.
  if (tex == nullptr || tex->GetXSizeInt() != m_pBackFrame->GetXSizeInt() ||
      tex->GetYSizeInt() != m_pBackFrame->GetYSizeInt()) {
    return false;
  }
  m_pBackFrame = tex;
  return BuildBorderStrips();
}

void CZanDisplayRenderViewFrame::DrawStrips() {
  for (const BorderStrip& strip : m_Strips) {
    if (!strip.m_bValid) {
      continue;
    }
    if (strip.m_pTex != nullptr) {
      // Strip positions are already view coordinates, so no work origin is added here.
      m_pCurrentTarget->DrawTex(strip.m_pTex, strip.m_fX, strip.m_fY, nullptr, 0xffffffff,
                                nullptr);
    }
    if (strip.m_bFill) {
      const RECT& r = strip.m_rcFill;
      m_pCurrentTarget->FillRect(static_cast<float>(r.left), static_cast<float>(r.top),
                                 static_cast<float>(r.right), static_cast<float>(r.bottom),
                                 strip.m_nFillColor);
    }
  }
}
