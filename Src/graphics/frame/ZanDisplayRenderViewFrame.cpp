/*
 * Lets a game draw in its own work coordinates while the result is fitted to the real output. Init
 * computes a layout, builds border strips and normally creates two view-sized surfaces, one to
 * draw in and one for a snapshot. BeginDrawing picks the target, the draw calls shift their
 * positions by the origin and pass them on, and EndDrawing composes the work surface, scaled, onto
 * the device view. Without a work surface the same calls go straight to the device view. Clips are
 * stored in view coordinates, while SetClip and GetClip speak in work coordinates. Drawing needs a
 * successful Init first, and Term undoes it.
 */
#include "graphics/frame/ZanDisplayRenderViewFrame.h"

#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/frame/ZanDrawReport.h"
#include "graphics/tex/ZanTex.h"

ZAN_DEFINE_CLASS_NAME(CZanDisplayRenderViewFrame, "CZanDisplayRenderViewFrame")

namespace {

RECT Offset(const RECT& r, int x, int y) {
  return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

ZanLogFile* LogOf(CZanDisplayMgrD3DWin* mgr) { return mgr != nullptr ? mgr->m_pLog : nullptr; }

// Describes a texture draw for the report. A null texture counts as 0 by 0 and a null centre as
// (0, 0), so a caller can pass its arguments on untested.
ZanDrawReport::DrawnQuad TexQuad(CZanTex* tex, float x, float y, float scaleX, float scaleY,
                                 float rotation, const ZanRenderPoint* center, const RECT* source) {
  return {tex, tex != nullptr ? tex->GetXSizeInt() : 0, tex != nullptr ? tex->GetYSizeInt() : 0,
          x, y, scaleX, scaleY, rotation, center != nullptr ? *center : ZanRenderPoint{0, 0},
          source};
}

// Counterpart of TexQuad for surfaces: the texture slot stays null and the size comes from the
// surface.
ZanDrawReport::DrawnQuad SurfQuad(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                  float scaleX, float scaleY, float rotation,
                                  const ZanRenderPoint* center, const RECT* source) {
  return {nullptr, surf != nullptr ? surf->GetWidth() : 0, surf != nullptr ? surf->GetHeight() : 0,
          x, y, scaleX, scaleY, rotation, center != nullptr ? *center : ZanRenderPoint{0, 0},
          source};
}

}  // namespace

// m_pDisplayMgrLog keeps the manager given here. Init replaces m_pDisplayMgr alone, so logging
// continues through the constructor's manager.
CZanDisplayRenderViewFrame::CZanDisplayRenderViewFrame(CZanDisplayMgrD3DWin* mgr)
    : m_pDisplayMgrLog(mgr), m_pDisplayMgr(mgr) {
  m_pTransitionFunc = &m_DefaultTransitionFunc;
}

// Term returns at once when the frame is not initialised, so the strips are cleared separately.
CZanDisplayRenderViewFrame::~CZanDisplayRenderViewFrame() {
  Term();
  ClearStrips();
}

bool CZanDisplayRenderViewFrame::ReInit(const CZanDisplayRenderViewFrameInit* init) {
  if (init == nullptr) {
    return false;
  }
  // Init releases the kept record first, and the caller may have handed that very record.
  CZanDisplayRenderViewFrameInit copy;
  copy.m_pDisplayMgr = init->m_pDisplayMgr;
  copy.m_nWorkSizeX = init->m_nWorkSizeX;
  copy.m_nWorkSizeY = init->m_nWorkSizeY;
  copy.m_nOutputSizeX = init->m_nOutputSizeX;
  copy.m_nOutputSizeY = init->m_nOutputSizeY;
  copy.m_pBackFrame = init->m_pBackFrame;
  copy.m_MaxArea = init->m_MaxArea;
  copy.m_WorkPlacement = init->m_WorkPlacement;
  copy.m_nInitFlags = init->m_nInitFlags;
  copy.m_KeepArea = init->m_KeepArea;
  copy.m_fToleranceX = init->m_fToleranceX;
  copy.m_fToleranceY = init->m_fToleranceY;
  using Init = CZanDisplayRenderViewFrameInit;
  // The arguments come from the local copy, which outlives the call, whereas m_pInit is reset by
  // Term at the start of Init.
  return this->Init(copy.m_pDisplayMgr, copy.m_nWorkSizeX, copy.m_nWorkSizeY,
                    copy.m_nOutputSizeX, copy.m_nOutputSizeY, copy.m_pBackFrame,
                    Init::Get(copy.m_MaxArea), Init::Get(copy.m_WorkPlacement),
                    copy.m_nInitFlags, Init::Get(copy.m_KeepArea), copy.m_fToleranceX,
                    copy.m_fToleranceY);
}

// Builds everything from scratch and returns false if the layout, the strips or a surface fails.
// After a failure m_bInit is false, so BeginDrawing refuses to start.
bool CZanDisplayRenderViewFrame::Init(CZanDisplayMgrD3DWin* mgr, int workWidth, int workHeight,
                                      int outputWidth, int outputHeight, CZanTex* backFrame,
                                      const RECT* maxArea, const RECT* workPlacement,
                                      uint32_t initFlags, const RECT* keepArea, float toleranceX,
                                      float toleranceY) {
  // Must come before m_pDisplayMgr is replaced: Term hands the old surfaces back through that
  // pointer, and they belong to the manager that made them.
  Term();
  m_pTransitionFunc = &m_DefaultTransitionFunc;
  m_pDisplayMgr = mgr;
  m_nOutputWidth = outputWidth;
  m_nOutputHeight = outputHeight;
  m_pBackFrame = backFrame;
  m_bDrawing = false;
  m_bPresentOnly = false;
  m_bTransitionActive = false;
  m_bHoldPresentation = false;
  m_pCurrentTarget = nullptr;
  const int backWidth = backFrame != nullptr ? backFrame->GetXSizeInt() : 0;
  const int backHeight = backFrame != nullptr ? backFrame->GetYSizeInt() : 0;
  if (ZanLogFile* log = LogOf(m_pDisplayMgrLog)) {
    log->Printf("CZanDisplayRenderViewFrame::Init nWorkSizeX=%i nWorkSizeY=%i nOutputSizeX=%i "
                "nOutputSizeY=%i nBackFrameSizeX=%i nBackFrameSizeY=%i nInitFlags=%i\n",
                workWidth, workHeight, outputWidth, outputHeight, backWidth, backHeight,
                static_cast<int>(initFlags));
  }
  const ZanFrameLayoutInput in{workWidth, workHeight, outputWidth, outputHeight, backWidth,
                               backHeight, maxArea, workPlacement, keepArea, initFlags,
                               toleranceX, toleranceY};
  if (!ZanLayoutRenderViewFrame(in, &m_Layout)) {
    return false;
  }
  // The view size has to be in place before MakeSurfaces runs, because MakeSurface reads it from
  // the members.
  m_rcDefaultClip = m_Layout.workInView;
  m_rcKeepAreaInWork = m_Layout.keepAreaInWork;
  m_rcVisibleBackFrame = m_Layout.visibleBackFrame;
  m_nViewWidth = m_Layout.viewWidth;
  m_nViewHeight = m_Layout.viewHeight;
  m_nWorkWidth = workWidth;
  m_nWorkHeight = workHeight;
  if (!BuildBorderStrips() || !MakeSurfaces(initFlags)) {
    // Cleaned up by hand, since Term does nothing while m_bInit is still false.
    ReleaseSurfaces();
    ClearStrips();
    return false;
  }
  m_rcClip = m_rcDefaultClip;
  // The arguments are recorded after everything has succeeded, so a record exists just for a
  // working set-up and can be given to ReInit.
  m_pInit = std::make_unique<CZanDisplayRenderViewFrameInit>();
  CZanDisplayRenderViewFrameInit& kept = *m_pInit;
  kept.m_pDisplayMgr = mgr;
  kept.m_nWorkSizeX = workWidth;
  kept.m_nWorkSizeY = workHeight;
  kept.m_nOutputSizeX = outputWidth;
  kept.m_nOutputSizeY = outputHeight;
  kept.m_pBackFrame = backFrame;
  kept.SetRects(maxArea, workPlacement, keepArea);
  kept.m_nInitFlags = initFlags;
  kept.m_fToleranceX = toleranceX;
  kept.m_fToleranceY = toleranceY;
  m_bInit = true;
  return true;
}

// Leaving out the work surface leaves out the snapshot too, so a snapshot surface implies a work
// surface. A null m_pWorkSurface with a true result is the valid direct-drawing mode. If the
// second surface fails, the first stays in its member for Init to release.
bool CZanDisplayRenderViewFrame::MakeSurfaces(uint32_t initFlags) {
  if ((initFlags & kZanFrameNoWorkSurface) != 0) {
    return true;
  }
  m_pWorkSurface = MakeSurface(0xff000000);
  if (m_pWorkSurface == nullptr) {
    return false;
  }
  if ((initFlags & kZanFrameNoSnapshot) != 0) {
    return true;
  }
  m_pSnapshotSurface = MakeSurface(0xffffffff);
  return m_pSnapshotSurface != nullptr;
}

// Creates a view-sized surface and fills it with one colour, so its first use does not show
// undefined pixels. The fill needs its own BeginDrawing and EndDrawing pair; if that cannot start,
// the surface goes back to the manager and null is returned.
CZanDisplayRenderSurfD3DWin* CZanDisplayRenderViewFrame::MakeSurface(uint32_t fillColor) {
  if (m_pDisplayMgr == nullptr) {
    return nullptr;
  }
  CZanDisplayRenderSurfD3DWin* surf =
      m_pDisplayMgr->CreateRenderSurface(m_nViewWidth, m_nViewHeight, 1);
  if (surf == nullptr) {
    return nullptr;
  }
  if (!surf->BeginDrawing(false)) {
    m_pDisplayMgr->ReleaseRenderSurface(surf);
    return nullptr;
  }
  surf->FillRect(0, 0, static_cast<float>(m_nViewWidth), static_cast<float>(m_nViewHeight),
                 fillColor);
  surf->EndDrawing();
  return surf;
}

void CZanDisplayRenderViewFrame::ReleaseSurfaces() {
  // The surfaces go back to the manager that made them, whose list holds them.
  for (CZanDisplayRenderSurfD3DWin** surf : {&m_pWorkSurface, &m_pSnapshotSurface}) {
    if (*surf != nullptr && m_pDisplayMgr != nullptr) {
      m_pDisplayMgr->ReleaseRenderSurface(*surf);
    }
    *surf = nullptr;
  }
}

// Safe to repeat: m_bInit is cleared at the end, so a second call returns at once.
void CZanDisplayRenderViewFrame::Term() {
  if (!m_bInit) {
    return;
  }
  // The target is ended directly, because this class's EndDrawing would also compose and present
  // the unfinished frame. It has to happen before the surfaces are released, as the target may be
  // the work surface.
  if (m_bDrawing && m_pCurrentTarget != nullptr) {
    m_pCurrentTarget->EndDrawing();
  }
  m_bDrawing = false;
  m_pCurrentTarget = nullptr;
  if (m_bTransitionActive) {
    EndTransition();
  }
  ReleaseSurfaces();
  ClearStrips();
  m_pInit.reset();
  m_bInit = false;
}

// Returns false when a drawing is already open, so pairs cannot be nested. m_bDrawing is set only
// after the target has started, which means a failed call needs no EndDrawing.
bool CZanDisplayRenderViewFrame::BeginDrawing(bool clear) {
  if (m_bDrawing || !m_bInit || m_pDisplayMgr == nullptr) {
    return false;
  }
  ZanLogFile* log = LogOf(m_pDisplayMgrLog);
  if (m_pWorkSurface == nullptr) {
    CZanDisplayRenderViewD3DWin* view = m_pDisplayMgr->GetRenderView();
    if (view == nullptr || !view->BeginDrawing(clear)) {
      if (log != nullptr) {
        log->Printf("CZanDisplayRenderViewFrame::BeginDrawing Failed! (no work screen)\n");
      }
      return false;
    }
    m_pCurrentTarget = view;
    // Here the clip left in m_rcClip is carried over into the new drawing, whereas the work
    // surface path below goes back to the default clip.
    view->SetClip(&m_rcClip);
    m_bDrawing = true;
    return true;
  }
  if (!m_pWorkSurface->BeginDrawing(clear)) {
    if (log != nullptr) {
      log->Printf("CZanDisplayRenderViewFrame::BeginDrawing Failed! (valid work screen)\n");
    }
    return false;
  }
  // The target must be set before the clip calls, because ApplyClip does nothing without one.
  m_pCurrentTarget = m_pWorkSurface;
  if (!m_bPresentOnly) {
    // The clip is widened to the whole view so that strips outside the work area are not cut off.
    SetClipToView();
    DrawStrips();
  }
  m_bDrawing = true;
  // Null selects m_rcDefaultClip, which replaces the wide clip used for the strips.
  SetClip(nullptr);
  return true;
}

void CZanDisplayRenderViewFrame::EndDrawing() {
  if (!m_bDrawing) {
    return;
  }
  // The state is reset before anything can fail below, so the next BeginDrawing is accepted
  // whichever way this method returns.
  m_bDrawing = false;
  CZanDisplayRenderBase* target = m_pCurrentTarget;
  m_pCurrentTarget = nullptr;
  target->EndDrawing();
  // There is nothing to compose when drawing went straight to the device view, whose own
  // EndDrawing presents, or when presentation is held. m_nPresentCount stays as it is in both
  // cases.
  if (m_pWorkSurface == nullptr || m_bHoldPresentation) {
    ZanDrawReport::Dropped();
    EndTransitionIfDue();
    return;
  }
  Composition comp;
  // Kept in a local so that the choice to clear the device view below matches this test, whatever
  // Progress does to the member.
  const bool transition = m_bTransitionActive;
  if (transition) {
    Progress(&comp);
  }
  CZanDisplayRenderViewD3DWin* view = m_pDisplayMgr->GetRenderView();
  // A clear is requested during a transition, when the offsets in comp can move the picture and
  // uncover parts of the output.
  if (view == nullptr || !view->BeginDrawing(transition)) {
    ZanDrawReport::Dropped();
    return;
  }
  Compose(view, comp);
  view->EndDrawing();
  ++m_nPresentCount;
  ZanDrawReport::Presented(m_Layout, m_nOutputWidth, m_nOutputHeight);
}

// Places the surfaces by their centres: the middle of the surface is put on the output centre of
// the layout, plus an offset, and scaled about that point. The halves are whole numbers, so a
// width of 801 gives a centre of 400. The order of the three draws decides what lies on top.
void CZanDisplayRenderViewFrame::Compose(CZanDisplayRenderViewD3DWin* view,
                                         const Composition& comp) {
  const ZanRenderPoint centre{static_cast<float>(m_pWorkSurface->GetWidth() / 2),
                              static_cast<float>(m_pWorkSurface->GetHeight() / 2)};
  const auto draw = [&](CZanDisplayRenderSurfD3DWin* surf, float dx, float dy, uint32_t color) {
    view->DrawSurfEx(surf, static_cast<float>(m_Layout.outputCenterX) + dx,
                     static_cast<float>(m_Layout.outputCenterY) + dy, m_Layout.scaleX,
                     m_Layout.scaleY, 0.0f, &centre, color, nullptr);
  };
  // Goes underneath the main picture, at the same offset but in plain opaque white, so comp.color
  // does not tint it.
  if (comp.snapshotFirst) {
    draw(m_pSnapshotSurface, comp.offsetX, comp.offsetY, 0xffffffff);
  }
  draw(comp.snapshotInstead ? m_pSnapshotSurface : m_pWorkSurface, comp.offsetX, comp.offsetY,
       comp.color);
  // This copy has its own offset, so the two pictures can move independently. It is skipped when
  // Init was told to make no snapshot.
  if (comp.snapshotAfter && m_pSnapshotSurface != nullptr) {
    draw(m_pSnapshotSurface, comp.snapshotX, comp.snapshotY, comp.color);
  }
}

// Ignored outside a drawing and while m_bPresentOnly is set. The report receives the shifted
// position, the one the target got, because m_rcClip is also in target coordinates.
void CZanDisplayRenderViewFrame::DrawTexEx(CZanTex* tex, float x, float y, float scaleX,
                                           float scaleY, float rotation,
                                           const ZanRenderPoint* center, uint32_t argb,
                                           const RECT* source) {
  if (m_bDrawing && !m_bPresentOnly) {
    m_pCurrentTarget->DrawTexEx(tex, x + OriginX(), y + OriginY(), scaleX, scaleY, rotation,
                                center, argb, source);
    ZanDrawReport::NoteDraw(
        TexQuad(tex, x + OriginX(), y + OriginY(), scaleX, scaleY, rotation, center, source),
        m_rcClip);
  }
}

void CZanDisplayRenderViewFrame::DrawTex(CZanTex* tex, float x, float y,
                                         const ZanRenderPoint* center, uint32_t argb,
                                         const RECT* source) {
  if (m_bDrawing && !m_bPresentOnly) {
    m_pCurrentTarget->DrawTex(tex, x + OriginX(), y + OriginY(), center, argb, source);
    // A plain draw is reported as scale 1 and rotation 0, so the report can treat it like
    // DrawTexEx.
    ZanDrawReport::NoteDraw(TexQuad(tex, x + OriginX(), y + OriginY(), 1, 1, 0, center, source),
                            m_rcClip);
  }
}

// Follows the same guard and origin shift as DrawTexEx; surf is a source here, not the target.
void CZanDisplayRenderViewFrame::DrawSurfEx(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                            float scaleX, float scaleY, float rotation,
                                            const ZanRenderPoint* center, uint32_t argb,
                                            const RECT* source) {
  if (m_bDrawing && !m_bPresentOnly) {
    m_pCurrentTarget->DrawSurfEx(surf, x + OriginX(), y + OriginY(), scaleX, scaleY, rotation,
                                 center, argb, source);
    ZanDrawReport::NoteDraw(
        SurfQuad(surf, x + OriginX(), y + OriginY(), scaleX, scaleY, rotation, center, source),
        m_rcClip);
  }
}

void CZanDisplayRenderViewFrame::DrawSurf(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                          const ZanRenderPoint* center, uint32_t argb,
                                          const RECT* source) {
  if (m_bDrawing && !m_bPresentOnly) {
    m_pCurrentTarget->DrawSurf(surf, x + OriginX(), y + OriginY(), center, argb, source);
    ZanDrawReport::NoteDraw(SurfQuad(surf, x + OriginX(), y + OriginY(), 1, 1, 0, center, source),
                            m_rcClip);
  }
}

// Depends on the target alone, so m_bPresentOnly does not suppress it, and it adds nothing to the
// report. With no work surface the target is the device view, whose DrawPoint and DrawLine have
// empty bodies.
void CZanDisplayRenderViewFrame::DrawPoint(float x, float y, uint32_t argb) {
  if (m_pCurrentTarget != nullptr) {
    m_pCurrentTarget->DrawPoint(x + OriginX(), y + OriginY(), argb);
  }
}

void CZanDisplayRenderViewFrame::DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) {
  if (m_pCurrentTarget != nullptr) {
    m_pCurrentTarget->DrawLine(x1 + OriginX(), y1 + OriginY(), x2 + OriginX(), y2 + OriginY(),
                               argb);
  }
}

// Opposite edges move by the same amount, so the size is kept. Like DrawPoint, it tests just the
// target.
void CZanDisplayRenderViewFrame::FillRect(float left, float top, float right, float bottom,
                                          uint32_t argb) {
  if (m_pCurrentTarget != nullptr) {
    m_pCurrentTarget->FillRect(left + OriginX(), top + OriginY(), right + OriginX(),
                               bottom + OriginY(), argb);
  }
}

// Without a target the rectangle is merely remembered. A direct drawing picks it up at the next
// BeginDrawing; a work surface drawing replaces it with the default clip.
void CZanDisplayRenderViewFrame::ApplyClip() {
  if (m_pCurrentTarget != nullptr) {
    m_pCurrentTarget->SetClip(&m_rcClip);
  }
}

// Takes work coordinates and stores view coordinates. With a work origin of (80, 60), {0, 0, 99,
// 49} is stored as {80, 60, 179, 109}. Null restores the default clip, which is already in view
// coordinates and is not shifted.
bool CZanDisplayRenderViewFrame::SetClip(const RECT* rect) {
  m_rcClip = rect != nullptr ? Offset(*rect, GetWorkOriginX(), GetWorkOriginY()) : m_rcDefaultClip;
  ApplyClip();
  return true;
}

// Reverses the shift made by SetClip, so {80, 60, 179, 109} with origin (80, 60) comes back as {0,
// 0, 99, 49}. The reference points to a member that the next call overwrites, so copy the value to
// keep it. A clip wider than the work area can have negative edges.
const RECT& CZanDisplayRenderViewFrame::GetClip() const {
  m_rcReturnedClip = Offset(m_rcClip, -GetWorkOriginX(), -GetWorkOriginY());
  return m_rcReturnedClip;
}

// The layout gives this rectangle in view coordinates, so no origin is added.
bool CZanDisplayRenderViewFrame::SetClipToBackFrame() {
  m_rcClip = m_rcVisibleBackFrame;
  ApplyClip();
  return true;
}

bool CZanDisplayRenderViewFrame::SetClipToView() {
  // Right and bottom name the last pixel inside: a view of 800 by 600 gives {0, 0, 799, 599}.
  m_rcClip = RECT{0, 0, m_nViewWidth - 1, m_nViewHeight - 1};
  ApplyClip();
  return true;
}

// Uses the layout's work area itself, so the result does not depend on SetDefaultClip, unlike
// SetClip with null.
bool CZanDisplayRenderViewFrame::SetClipToWork() {
  m_rcClip = m_Layout.workInView;
  ApplyClip();
  return true;
}

// Changes what a later SetClip with null selects, including the one in BeginDrawing; the current
// clip is left alone. Null goes back to the work area, and so does a successful Init.
bool CZanDisplayRenderViewFrame::SetDefaultClip(const RECT* rect) {
  m_rcDefaultClip =
      rect != nullptr ? Offset(*rect, GetWorkOriginX(), GetWorkOriginY()) : m_Layout.workInView;
  return true;
}

bool CZanDisplayRenderViewFrame::SetDefaultClipToBackFrame() {
  m_rcDefaultClip = m_rcVisibleBackFrame;
  return true;
}

bool CZanDisplayRenderViewFrame::SetDefaultClipToView() {
  m_rcDefaultClip = RECT{0, 0, m_nViewWidth - 1, m_nViewHeight - 1};
  return true;
}

// Reports the device view's mode, and false when there is no manager or view.
bool CZanDisplayRenderViewFrame::IsFullScreen() const {
  const CZanDisplayRenderViewD3DWin* view =
      m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetRenderView() : nullptr;
  return view != nullptr && view->IsFullScreen();
}

// Passes the change to the device view. This method does not recompute m_Layout or the output
// size, which are set by Init.
bool CZanDisplayRenderViewFrame::Change(bool fullScreen, int width, int height) {
  CZanDisplayRenderViewD3DWin* view =
      m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetRenderView() : nullptr;
  return view != nullptr && view->Change(fullScreen, width, height);
}

// Copies the finished work surface into the snapshot, one to one, since both have the view's size.
// Refused during a drawing, when the work surface may be incomplete. m_pWorkSurface needs no test
// because MakeSurfaces creates a snapshot only after it.
bool CZanDisplayRenderViewFrame::SnapshotScreen() {
  if (m_bDrawing || m_pSnapshotSurface == nullptr || !m_pSnapshotSurface->BeginDrawing(false)) {
    return false;
  }
  const ZanRenderPoint origin{0.0f, 0.0f};
  m_pSnapshotSurface->DrawSurf(m_pWorkSurface, 0, 0, &origin, 0xffffffff, nullptr);
  m_pSnapshotSurface->EndDrawing();
  return true;
}

bool CZanDisplayRenderViewFrame::DrawSnapshot() {
  // The snapshot goes into whatever the frame is drawing into, at the view's corner.
  if (!m_bDrawing || m_pSnapshotSurface == nullptr) {
    return false;
  }
  // The clip stays at the whole view afterwards, so a caller that goes on drawing must set its own
  // clip again.
  SetClipToView();
  const ZanRenderPoint origin{0.0f, 0.0f};
  // No origin is added, because the snapshot covers the whole view, borders included.
  m_pCurrentTarget->DrawSurf(m_pSnapshotSurface, 0, 0, &origin, 0xffffffff, nullptr);
  return true;
}

// Without a back frame the work size stands in, as if the frame were exactly as large as the work
// area.
int CZanDisplayRenderViewFrame::GetBackFrameWidth() const {
  return m_pBackFrame != nullptr ? m_pBackFrame->GetXSizeInt() : m_nWorkWidth;
}

int CZanDisplayRenderViewFrame::GetBackFrameHeight() const {
  return m_pBackFrame != nullptr ? m_pBackFrame->GetYSizeInt() : m_nWorkHeight;
}
